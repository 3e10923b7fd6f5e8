/*
 * Checks that each master file of the sample content has a header line with a newline after it,
 * and that the server's answer templates load.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentFiles.h"
#include "data/MasterFiles.h"
#include "tools/game-server/AnswerTemplates.h"

namespace {

const std::string kAssets = std::string(HOLLOWICK_CONTENT) + "/assets/";

TEST(ContentTest, EveryMasterFileIsPresentWithAHeaderRow) {
    for (const char* name : MasterFiles::kAll) {
        const std::string text = readFile(kAssets + name);
        // Without a newline find() gives npos and the whole text counts as the header; a missing
        // file reads as empty and fails the next check.
        const std::string header = text.substr(0, text.find('\n'));
        EXPECT_FALSE(header.empty()) << "missing or empty master file " << name;
        EXPECT_NE(text.find('\n'), std::string::npos) << name << " has no row after its header";
    }
}

TEST(ContentTest, TheServerTemplatesRead) {
    game_server::AnswerTemplates templates;
    std::string error;
    ASSERT_TRUE(templates.load(std::string(HOLLOWICK_CONTENT) + "/server", error)) << error;
    for (const char* name : {"new_player", "launch", "login", "quests"})
        EXPECT_TRUE(templates.has(name)) << name;
    EXPECT_TRUE(templates.get("new_player")["user_info"].is_object());
}

}  // namespace
