/*
 * Holds the game's text table against the text keys that the game's sources look up, so that a
 * missing, empty or placeholder text fails here. The sources are gathered from the folders named
 * in the build file and scanned for lookups; keys made at run time are filled in from a hand-kept
 * list of the places where they are written. The resulting map of wanted keys is then compared
 * with the entries parsed from the table. The remaining tests run the scanner itself on small
 * sources written out below, as the comparison can be no better than the scan. Most checks are
 * non-fatal, so one run reports many faults together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "TextKeyScan.h"

namespace {

// Ends in a slash, so that paths relative to the root can be appended as they stand.
const std::string kRoot = std::string(HOLLOWICK_CONTENT) + "/../";
const std::string kTable = std::string(HOLLOWICK_CONTENT) + "/assets/localize_ja.txt";

// The sources of the game library: its folders as the build lists them.
std::vector<TextKeyScan::Source> gameSources() {
    // The folder list is taken from the build, so a folder added there is scanned without a change
    // here. The match needs one space after GAME_FOLDERS and runs to the first ')', so the list
    // may span several lines but no folder name or comment in it may hold a ')'.
    const std::string build = readFile(kRoot + "CMakeLists.txt");
    std::smatch folders;
    // The match points into build, which therefore has to be a named string that outlives it. On a
    // failed search folders[1] reads as empty, the loop below has nothing to visit, and the size
    // check at the end fails too.
    EXPECT_TRUE(std::regex_search(build, folders, std::regex(R"(set\(GAME_FOLDERS ([^)]*)\))")))
        << "the build names no game folders";
    std::vector<TextKeyScan::Source> sources;
    std::istringstream names(folders[1].str());
    for (std::string folder; names >> folder;) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot + folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            // Relative to the root, because these paths come back in the lookups and are compared
            // with the paths written in kBuiltKeys, such as "menu/MenuSceneDialogs.cpp".
            const std::string path = std::filesystem::relative(entry.path(), kRoot).string();
            sources.push_back({path, readFile(entry.path().string())});
        }
    }
    // A floor rather than an exact count: it lets files come and go, but stops a run over a nearly
    // empty set of sources, which would want few keys and so miss gaps in the table.
    EXPECT_GT(sources.size(), 100u) << "the game's sources were not found under " << kRoot;
    return sources;
}

// Lookups whose key is made at run time; their keys are the key-shaped literals of the statement
// or function that starts with anchor in keysIn. A "%d" in a key stands for 0 to numbers - 1.
struct BuiltKeys {
    // Compared for equality with the path of an unread lookup, as is argument with its text;
    // rewriting the argument in the game's source means changing the row here as well.
    const char* path;
    const char* argument;
    // The file that holds the literals, relative to the root. It may differ from path: the keys of
    // "answer->messageKey" stand in ResultRules.cpp.
    const char* keysIn;
    const char* anchor;
    // Matters just for keys with a "%d"; with 0, such a key would yield nothing.
    int numbers;
};

// Rows may share a path and argument when the keys stand in several places, as "list.titleKey"
// does for open and received missions; the keys of all matching rows are joined. A row that no
// unread lookup matches fails the test, so remove it together with its lookup.
const BuiltKeys kBuiltKeys[] = {
    {"battle/BattleSceneState.cpp", "lesson.title", "battle/BattleSceneState.cpp",
     "kTutorialLessons[] =", 0},
    {"battle/BattleSceneState.cpp", "lesson.message", "battle/BattleSceneState.cpp",
     "kTutorialLessons[] =", 0},
    {"menu/chara_view/MenuCharaCustomSortWindow.cpp", "headers[column]",
     "menu/chara_view/MenuCharaCustomSortWindow.cpp", "headers[2] =", 0},
    {"menu/chara_view/MenuCharaDetailsWindow.cpp", "tribeTextKey(chara.getTribe())",
     "menu/chara_view/MenuCharaDetailsWindow.cpp", "MenuCharaDetailsWindow::tribeTextKey(", 0},
    {"menu/chara_view/MenuCharaSortData.cpp", "info.label", "menu/chara_view/MenuCharaSortData.cpp",
     "kTypes[kLastType + 1] =", 0},
    {"menu/gacha_shop/MenuState_Gacha_ScrollView.cpp", "titleKey",
     "menu/gacha_shop/MenuState_Gacha_ScrollView.cpp", "if (category ==", 0},
    {"menu/gacha_shop/MenuState_Shop.cpp", "entry.labelKey", "menu/gacha_shop/MenuState_Shop.cpp",
     "kEntries[] =", 0},
    {"menu/quest/MenuState_Result_Guest.cpp", "answer->messageKey", "menu/quest/ResultRules.cpp",
     "ResultRules::friendRequestAnswer(", 0},
    {"menu/quest/MenuState_Result_RankUp.cpp", "line.key", "menu/quest/ResultRules.cpp",
     "ResultRules::gainLines(", 0},
    {"menu/home/HomeRules.cpp", "key", "menu/home/HomeRules.cpp", "const char* key =", 0},
    {"menu/MenuSceneDialogs.cpp", "ways[i].key", "menu/MenuSceneDialogs.cpp", "ways[] =", 0},
    {"menu/MenuStateBase_TopMenu.cpp", "key", "menu/MenuStateBase_TopMenu.cpp",
     "campaignTypeKey(int eventType)", 0},
    {"menu/home/HomeScreenParts.cpp", "list.titleKey", "menu/home/MenuState_Home_Mission.cpp",
     "kOpenMissions{", 0},
    {"menu/home/HomeScreenParts.cpp", "list.titleKey",
     "menu/home/MenuState_Home_Mission_Achieved.cpp", "kReceivedMissions{", 0},
    {"menu/home/HomeScreenParts.cpp", "list.switchKey", "menu/home/MenuState_Home_Mission.cpp",
     "kOpenMissions{", 0},
    {"menu/home/HomeScreenParts.cpp", "list.switchKey",
     "menu/home/MenuState_Home_Mission_Achieved.cpp", "kReceivedMissions{", 0},
    {"menu/social/MenuState_Friend.cpp", "notice->titleKey", "menu/social/FriendRules.cpp",
     "FriendRules::noticeOf(", 0},
    {"menu/social/MenuState_Friend.cpp", "notice->textKey", "menu/social/FriendRules.cpp",
     "FriendRules::noticeOf(", 0},
    {"scenes/TutorialScene_Welcome.cpp", "kMessages[i].key", "scenes/TutorialScene_Welcome.cpp",
     "kMessages[] =", 0},
    // One message and one line of speech per partner page.
    {"scenes/TutorialScene_PartnerSelect.cpp",
     "formatted(\"tutorial/partner_select/chara_%d/message\", index)",
     "scenes/TutorialScene_PartnerSelect.cpp",
     "formatted(\"tutorial/partner_select/chara_%d/message\"", 3},
    {"scenes/TutorialScene_PartnerSelect.cpp",
     "formatted(\"tutorial/partner_select/chara_%d/serif\", index)",
     "scenes/TutorialScene_PartnerSelect.cpp",
     "formatted(\"tutorial/partner_select/chara_%d/serif\"", 3},
};

// Reads the literals at the anchor and expands the first "%d" of each. With numbers 3,
// "tutorial/partner_select/chara_%d/message" becomes the keys with chara_0, chara_1 and chara_2; a
// key without "%d" is taken once, whatever numbers says.
std::vector<std::string> builtKeys(const BuiltKeys& built) {
    std::vector<std::string> keys;
    for (const std::string& key :
         TextKeyScan::keyLiteralsOf(readFile(kRoot + built.keysIn), built.anchor)) {
        const size_t number = key.find("%d");
        if (number == std::string::npos) {
            keys.push_back(key);
            continue;
        }
        // The + 2 steps over the two characters of "%d" to reach the rest of the key.
        for (int n = 0; n < built.numbers; ++n)
            keys.push_back(key.substr(0, number) + std::to_string(n) + key.substr(number + 2));
    }
    return keys;
}

// Every key the game looks up, with the place of its first lookup and, for a format pattern,
// the number of values passed.
struct WantedKey {
    std::string place;
    // Stays -1 when the text is not a format pattern; 0 is a pattern that is passed no values.
    int formatArguments = -1;
};

// Joins the keys the scan read by itself with those listed in kBuiltKeys, and checks in both
// directions: each unread lookup needs a row, and each row needs a lookup.
std::map<std::string, WantedKey> wantedKeys() {
    const TextKeyScan::Result scan = TextKeyScan::scan(gameSources());
    for (const std::string& place : scan.unfollowed)
        ADD_FAILURE() << "the text table is used in a way the scan cannot follow at " << place;
    std::map<std::string, WantedKey> wanted;
    // Runs parallel to kBuiltKeys: entry b is set once a lookup has matched row b.
    std::vector<bool> builtUsed(std::size(kBuiltKeys), false);
    for (const TextKeyScan::Lookup& lookup : scan.lookups) {
        const std::string place = lookup.path + ":" + std::to_string(lookup.line);
        std::vector<std::string> keys = lookup.keys;
        if (!lookup.read) {
            bool listed = false;
            // Goes on after a match, as further rows may add keys for the same lookup. Stopping at
            // the first would drop the keys of the second mission list and report its row as
            // unused.
            for (size_t b = 0; b < std::size(kBuiltKeys); ++b) {
                if (lookup.path != kBuiltKeys[b].path || lookup.argument != kBuiltKeys[b].argument)
                    continue;
                listed = true;
                builtUsed[b] = true;
                const std::vector<std::string> built = builtKeys(kBuiltKeys[b]);
                // Without this check, a row whose anchor leads to no keys would quietly want
                // nothing from the table.
                EXPECT_FALSE(built.empty()) << "no keys are written at " << kBuiltKeys[b].anchor;
                keys.insert(keys.end(), built.begin(), built.end());
            }
            EXPECT_TRUE(listed) << "the key of the lookup of `" << lookup.argument << "` at "
                                << place << " is made at run time: list where its keys stand";
        }
        // emplace leaves a key that is already present alone, so the place and the number of
        // values both come from the first lookup in the scan's order.
        for (const std::string& key : keys)
            wanted.emplace(key, WantedKey{place, lookup.formatArguments});
    }
    for (size_t b = 0; b < std::size(kBuiltKeys); ++b)
        EXPECT_TRUE(builtUsed[b]) << "no lookup of `" << kBuiltKeys[b].argument << "` is left in "
                                  << kBuiltKeys[b].path;
    return wanted;
}

// The entries of the text table; a line that load() would read otherwise than it stands fails.
std::map<std::string, std::string> tableEntries() {
    std::map<std::string, std::string> entries;
    std::istringstream lines(readFile(kTable));
    int number = 0;
    // The raw string needs its own delimiter because the pattern itself contains )" and would end
    // a plain one early. A key may hold neither a quote nor '=', a text no quote, and exactly one
    // blank stands on each side of the '='.
    const std::regex form(R"re("([^"=]+)" = "([^"]*)";)re");
    for (std::string line; std::getline(lines, line);) {
        // Counted before empty lines are skipped, so that the reported number is the line's place
        // in the file.
        ++number;
        if (line.empty())
            continue;
        std::smatch parts;
        // The whole line has to match, so a blank after the ';' is a failure too. The line is then
        // left out of the entries, and its key may be reported as lacking as well.
        if (!std::regex_match(line, parts, form)) {
            ADD_FAILURE() << "line " << number << " is not of the form \"key\" = \"text\";";
            continue;
        }
        // Emptiness is tested first because back() must not be called on an empty string. A text
        // such as "a; b" passes, as its ';' is inside; " a" fails, as its first blank is at 0.
        // Quotes need no test, since the pattern admits none.
        const std::string text = parts[2];
        // The table's reader trims blanks, quotes and ';' from both ends of a text.
        EXPECT_TRUE(text.empty() ||
                    (text.find_first_of(" ;") != 0 && text.back() != ' ' && text.back() != ';'))
            << "line " << number << ": the game reads its text without the blank or ';' at an end";
        // The first entry of a repeated key is the one that stays in the map.
        EXPECT_TRUE(entries.emplace(parts[1], parts[2]).second)
            << "line " << number << " repeats the key " << parts[1];
    }
    return entries;
}

TEST(TextTableTest, HoldsAReadableTextForEveryKeyTheGameLooksUp) {
    const std::map<std::string, std::string> entries = tableEntries();
    const std::map<std::string, WantedKey> wanted = wantedKeys();
    // Goes by the wanted keys, so a table entry that no lookup wants is not reported.
    for (const auto& [key, use] : wanted) {
        const auto entry = entries.find(key);
        if (entry == entries.end()) {
            ADD_FAILURE() << "the text table lacks " << key << " (looked up at " << use.place
                          << ")";
            continue;
        }
        // The key, or its words: "menu form", "menu friend friend_list" or "menu friend friend
        // list".
        std::string words = key;
        // For a key with no '/' or '_', all three forms are the key itself: the text "ok" fails
        // for the key "ok", while "OK" passes, as the comparison minds case.
        std::replace(words.begin(), words.end(), '/', ' ');
        std::string allWords = words;
        std::replace(allWords.begin(), allWords.end(), '_', ' ');
        const std::string& text = entry->second;
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_TRUE(text != key && text != words && text != allWords)
            << key << " reads as its key: " << text;
        // Includes 0, so a pattern that is passed no values must hold no conversions.
        if (use.formatArguments >= 0) {
            EXPECT_EQ(TextKeyScan::conversionCount(text), use.formatArguments)
                << key << " is the pattern of " << use.formatArguments << " values at " << use.place
                << ": " << text;
        }
    }
}

// The Chara tab lists the power-up campaigns under the button whose label is the power-up title.
TEST(TextTableTest, ThePowerUpButtonReadsAsThePowerUpTitle) {
    const std::map<std::string, std::string> entries = tableEntries();
    const auto button = entries.find("menu/powerup");
    const auto title = entries.find("menu/powerup/title");
    // Fatal, unlike the checks above: the next line dereferences both iterators.
    ASSERT_TRUE(button != entries.end() && title != entries.end());
    EXPECT_EQ(button->second, title->second);
}

// Small sources in each form a lookup takes, and the keys the scan reads from them.
struct ScanCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* source;
    // Written in sorted order, since the test sorts what it collects before comparing.
    std::vector<std::string> keys;
    // The arguments reported as unread, in the order of the lookups; these are not sorted.
    std::vector<std::string> unread;
    // The largest count among the lookups of the source, or -1 if none of them is a pattern.
    int formatArguments;
};

// The forwarder rows expect nothing unread, so the get(key) inside a forwarder must not be
// reported itself. In ForwarderOfAForwarder the key passes through two functions and kPrefix
// stands after its use: "menu/x/" and "really" give "menu/x/really". KeyMadeAtRunTime also holds a
// get() in a comment, which must not count as a lookup.
const ScanCase kScanCases[] = {
    {"Direct",
     R"(void f() { vlt::LocalizeString::getInstance()->get("menu/a"); })",
     {"menu/a"},
     {},
     -1},
    {"HeldTable",
     R"(void f() { vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
                   label(texts->get("ok")); })",
     {"ok"},
     {},
     -1},
    {"Forwarder",
     R"(namespace { std::string text(const std::string& key) {
            return vlt::LocalizeString::getInstance()->get(key); } }
        void f() { show(text("yes"), text(flag ? "a/b" : "a/c")); })",
     {"a/b", "a/c", "yes"},
     {},
     -1},
    {"ForwarderWithPrefix",
     R"(constexpr const char* kPrefix = "menu/friend/";
        std::string text(const std::string& key) {
            return vlt::LocalizeString::getInstance()->get(kPrefix + key); }
        void f() { text("remove"); })",
     {"menu/friend/remove"},
     {},
     -1},
    {"ForwarderOfAForwarder",
     R"(std::string text(const std::string& key) {
            return vlt::LocalizeString::getInstance()->get(key); }
        void Notice::confirm(Scene* scene, const std::string& textKey) { show(text(textKey)); }
        void g() { Notice::confirm(scene, std::string(kPrefix) + "really"); }
        constexpr const char* kPrefix = "menu/x/";)",
     {"menu/x/really"},
     {},
     -1},
    {"ListOfKeys",
     R"(void Grid::addMarker(Node* icon, const std::vector<const char*>& keys) {
            for (size_t k = 0; k < keys.size(); ++k)
                vlt::LocalizeString::getInstance()->get(keys[k]); }
        void Grid::mark(Node* icon) { addMarker(icon, {"state/cost", "state/over"}); })",
     {"state/cost", "state/over"},
     {},
     -1},
    {"ForwarderInANamespace",
     R"(namespace parts {
        std::string text(const std::string& key) {
            return vlt::LocalizeString::getInstance()->get(key); } }
        void f() { parts::text("home/a"); }
        using parts::text;
        void g() { text("home/b"); })",
     {"home/a", "home/b"},
     {},
     -1},
    {"PrefixHeldInALocalConstant",
     R"(constexpr const char* kKey = "box/bulk";
        void f() {
            const std::string prefix = std::string(kKey) + "/";
            vlt::LocalizeString::getInstance()->get(prefix + "head"); })",
     {"box/bulk/head"},
     {},
     -1},
    {"FormatPattern",
     R"(void f() { vlt::StringUtils::format(vlt::LocalizeString::getInstance()->get("n"), {a, b}); })",
     {"n"},
     {},
     2},
    {"KeyMadeAtRunTime",
     R"(void f(const Entry& entry) {
            // get("commented/out")
            vlt::LocalizeString::getInstance()->get(entry.labelKey); })",
     {},
     {"entry.labelKey"},
     -1},
};

// Empty, as it serves just to carry the case. Its tests run under the suite name
// Forms/TextKeyScanTest, which keeps them apart from the plain test of the same name at the end.
class TextKeyScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(TextKeyScanTest, ReadsTheKeysOfEachFormOfLookup) {
    const ScanCase& scanCase = GetParam();
    const TextKeyScan::Result result = TextKeyScan::scan({{"a.cpp", scanCase.source}});
    std::vector<std::string> keys;
    std::vector<std::string> unread;
    int formatArguments = -1;
    for (const TextKeyScan::Lookup& lookup : result.lookups) {
        keys.insert(keys.end(), lookup.keys.begin(), lookup.keys.end());
        if (!lookup.read)
            unread.push_back(lookup.argument);
        // Starting from -1, the maximum keeps the count of a pattern even if other lookups in the
        // source report -1.
        formatArguments = std::max(formatArguments, lookup.formatArguments);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, scanCase.keys);
    EXPECT_EQ(unread, scanCase.unread);
    EXPECT_EQ(formatArguments, scanCase.formatArguments);
    EXPECT_TRUE(result.unfollowed.empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, TextKeyScanTest, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             // Names each instance after its case, such as Direct, where the
                             // default would be its index.
                             return std::string(info.param.name);
                         });

// Here the table is passed straight to another function, which is neither a lookup nor the holding
// of it in a variable. Lines count from 1 and the call is on the second, hence "a.cpp:2".
TEST(TextKeyScanTest, ReportsATableItCannotFollow) {
    const TextKeyScan::Result result = TextKeyScan::scan(
        {{"a.cpp", "void f() {\n    keep(vlt::LocalizeString::getInstance());\n}\n"}});
    EXPECT_EQ(result.unfollowed, std::vector<std::string>{"a.cpp:2"});
}

}  // namespace
