#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// Master-table tests: master files are written to a temporary folder that is the only search
// path. There is no frame loop: drain() plays the end of a frame, and TearDown drains what is left.
class MasterTableTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({mFolder.path()}); }
    void TearDown() override {
        drain();
        engine::FileUtils::getInstance()->reset();
    }

    void writeFile(const std::string& name, const std::string& text) { mFolder.write(name, text); }
    // Writes the lines joined by LF, with a final LF.
    void writeLines(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        writeFile(name, text);
    }
    static void drain() { engine::AutoreleasePool::getInstance()->clear(); }

    TemporaryFolder mFolder;
};
