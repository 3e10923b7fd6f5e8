/*
 * Writes the Japanese texts and loads them before it enters the menu, so the screens built on
 * entry can already look them up.
 */
#include "MenuSharedPatternsTest.h"

#include "framework/LocalizeString.h"

namespace menu_scene_test {

void MenuSharedPatternsTest::SetUp() {
    MenuChromeTest::SetUp();
    writeMaster("localize_ja.txt",
                "\"ok\" = \"OK\";\n\"yes\" = \"はい\";\n\"no\" = \"いいえ\";\n"
                "\"error_arrart\" = \"エラー\";\n\"notice_key\" = \"お知らせ\";\n");
    vlt::LocalizeString::getInstance()->load();
    ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
}

}  // namespace menu_scene_test
