#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/MasterFiles.h"
#include "framework/TextKeys.h"
#include "tools/game-server/AnswerTemplates.h"

namespace {

const std::string kAssets = std::string(HOLLOWICK_CONTENT) + "/assets/";

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The keys of a text table in the form the game reads: one "key" = "text"; line per text.
std::set<std::string> keysOf(const std::string& table) {
    std::set<std::string> keys;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('"');
        const size_t close = line.find("\" = \"");
        if (open == 0 && close != std::string::npos)
            keys.insert(line.substr(1, close - 1));
    }
    return keys;
}

TEST(ContentTest, TheTextTableHoldsEveryKeyTheGameAsksFor) {
    const std::set<std::string> keys = keysOf(readFile(kAssets + "localize_ja.txt"));
    for (const char* key : TextKeys::kAll)
        EXPECT_EQ(keys.count(key), 1u) << "missing text key " << key;
}

TEST(ContentTest, EveryMasterFileIsPresentWithAHeaderRow) {
    for (const char* name : MasterFiles::kAll) {
        const std::string text = readFile(kAssets + name);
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
