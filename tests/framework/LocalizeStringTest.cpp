/*
 * Small string tables are written to a temporary folder, loaded through the shared
 * vlt::LocalizeString, and checked for the text a key yields. The fixture points engine::FileUtils
 * at that folder, loadFile() writes localize_ja.txt there and calls load(), and get() asks the
 * same instance. The instance lives on between loads, so some tests load twice and look at what
 * the second pass changed or left alone. The search path has to be set before load() runs.
 */
#include "framework/LocalizeString.h"

#include "engine/FileUtils.h"
#include "support/FreshGameState.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LocalizeStringTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({mFolder.path()}); }
    // FileUtils is shared as well, so the search path into this test's folder is dropped while the
    // folder member still exists.
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }

    void loadFile(const std::string& bytes) {
        mFolder.write("localize_ja.txt", bytes);
        vlt::LocalizeString::getInstance()->load();
    }
    static std::string get(const std::string& key) {
        return vlt::LocalizeString::getInstance()->get(key);
    }

    TemporaryFolder mFolder;
};

TEST_F(LocalizeStringTest, ReadsEntryLines) {
    const struct {
        const char* line;
        const char* key;
        const char* text;
    } cases[] = {
        {"\"menu/ok\" = \"OK\";", "menu/ok", "OK"},
        {"\"ok\" = \"はい\";", "ok", "はい"},
        {"\"menu/shop/extend_box/title\" = \"ボックス拡張\";", "menu/shop/extend_box/title",
         "ボックス拡張"},
        {"\"eq\" = \"a=b=c\";", "eq", "a=b=c"},                  // only the first '=' divides
        {"\"semi\" = \"wait;\";", "semi", "wait"},               // its own ';' goes too
        {"\"quoted\" = \"say \"hi\"\";", "quoted", "say \"hi"},  // and its closing quote
        {"\"br\" = \"a<br>b\";", "br", "a<br>b"},
        {"\"tab\" = \"\ta\t\";", "tab", "\ta\t"},  // tabs are not trimmed
        {"\"tight\"= \"x\";", "tight", "x"},       // the quote before '=' drops
        {"  \"spaced\" =   \"y\"  ;  ", "spaced", "y"},
        {"\"empty\" = \"\";", "empty", ""},
        {"\"color\" = \"<color=255,10,10>赤</color>\";", "color", "<color=255,10,10>赤</color>"},
    };
    // All cases share one file, which also shows that odd quoting or spacing on one line does not
    // spill into the next.
    std::string file;
    for (const auto& c : cases)
        file += std::string(c.line) + "\n";
    loadFile(file);
    for (const auto& c : cases)
        EXPECT_EQ(get(c.key), c.text) << c.line;
}

TEST_F(LocalizeStringTest, LinesWithoutEqualsAddNothing) {
    loadFile("just text\n\n\"a\" = \"1\";\n\"b\" \"2\";\n");
    EXPECT_EQ(get("a"), "1");
    // An absent key reads as empty text, so this result means the line was skipped for want of a
    // '='.
    EXPECT_EQ(get("b"), "");
    EXPECT_EQ(get("just text"), "");
}

TEST_F(LocalizeStringTest, LaterLineOfTheSameKeyWins) {
    loadFile("\"k\" = \"first\";\n\"k\" = \"second\";\n");
    EXPECT_EQ(get("k"), "second");
}

TEST_F(LocalizeStringTest, ReloadReplacesItsKeysAndKeepsTheOthers) {
    loadFile("\"kept\" = \"old\";\n\"changed\" = \"old\";\n");
    // The last entry has no line feed after it and must still be read. "kept" does not occur here,
    // so it has to survive from the first load.
    loadFile("\"changed\" = \"new\";\n\"added\" = \"new\";");
    EXPECT_EQ(get("kept"), "old");
    EXPECT_EQ(get("changed"), "new");
    EXPECT_EQ(get("added"), "new");
}

TEST_F(LocalizeStringTest, MissingKeyYieldsEmptyTextEveryTime) {
    loadFile("\"a\" = \"1\";\n");
    EXPECT_EQ(get("nothing"), "");
    EXPECT_EQ(get("nothing"), "");
    EXPECT_EQ(get("a"), "1");
}

TEST_F(LocalizeStringTest, MissingFileAddsNothingAndKeepsWhatWasLoaded) {
    loadFile("\"a\" = \"1\";\n");
    // Nothing was written under this name, so load() finds no file to read.
    engine::FileUtils::getInstance()->setSearchPaths({mFolder.file("none")});
    vlt::LocalizeString::getInstance()->load();
    EXPECT_EQ(get("a"), "1");
}

TEST_F(LocalizeStringTest, SameTableOnEveryCall) {
    EXPECT_EQ(vlt::LocalizeString::getInstance(), vlt::LocalizeString::getInstance());
}

// What the harness does before each test: a table loaded by one test is gone at the next, also
// when a whole executable runs in one process, and the table stays where callers found it.
TEST_F(LocalizeStringTest, ATestStartsWithTheEmptyTableOfANewProcess) {
    loadFile("\"a\" = \"1\";\n");
    // Taken before the restore, so that the last check can tell a table emptied in place from one
    // replaced by a new object.
    vlt::LocalizeString* const table = vlt::LocalizeString::getInstance();
    testing_support::FreshGameState::restore();
    EXPECT_EQ(get("a"), "");
    EXPECT_EQ(vlt::LocalizeString::getInstance(), table);
}

}  // namespace
