#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A test whose master files live in a scratch folder that the engine's file utilities search.
// There is no frame loop: drain() plays the end of a frame, and TearDown drains what is left.
class MasterFolderFixture : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({mFolder.path()}); }
    void TearDown() override {
        drain();
        engine::FileUtils::getInstance()->reset();
    }

    // Writes the lines joined by LF, with a final LF.
    void write(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        mFolder.write(name, text);
    }
    static void drain() { engine::AutoreleasePool::getInstance()->clear(); }

    ScratchFolder mFolder;
};
