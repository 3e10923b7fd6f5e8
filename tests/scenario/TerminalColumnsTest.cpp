#include "tools/scenario-player/TerminalColumns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalColumnsTest, WideCharactersTakeTwoColumnsAndAnyOtherOne) {
    struct Case {
        const char* what;
        std::string text;
        size_t columns;
    };
    const Case cases[] = {
        {"nothing", "", 0},
        {"ASCII", "MyButton2#2", 11},
        {"hiragana and kanji", "はい削除", 8},
        {"halfwidth katakana", "ﾊｲ", 2},
        {"accented letters", "Café crème", 10},
        {"fullwidth letters", "ＯＫ", 4},
        {"hangul", "한국", 4},
        {"ideographic space and punctuation", "　、", 4},
        {"the line-break mark", "⏎", 1},
        {"a wide emoji", "🎮", 2},
        {"an emoji of text width", "☺", 1},
        {"a CJK ideograph beyond the first plane", "𠀋", 2},
        {"a stray byte", "\xff", 1},
        {"a sequence cut short", "\xe3\x81", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terminalColumns(c.text), c.columns) << c.what;
}

TEST(TerminalColumnsTest, PaddingFillsUpToTheColumnsAndNeverCuts) {
    EXPECT_EQ(paddedToColumns("はい", 6), "はい  ");
    EXPECT_EQ(paddedToColumns("ﾊｲ", 6), "ﾊｲ    ");
    EXPECT_EQ(paddedToColumns("ステージ", 6), "ステージ");
}

}  // namespace
