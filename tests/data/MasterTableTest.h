#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

// Master-table tests: master files are written to a scratch folder that is the only search path,
// and the autorelease pool is drained at the end, as the frame loop would.
class MasterTableTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({mFolder.path()}); }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::getInstance()->reset();
    }

    void writeFile(const std::string& name, const std::string& text) { mFolder.write(name, text); }

    ScratchFolder mFolder;
};
