/*
 * Opens MainteScene in its different modes and checks the notice window. Mode 0 leads to the Top
 * local scene and mode 1 to the Emergency one, each with its own first line; another mode gives a
 * scene with neither window nor local scene. From the window, one button opens the maintenance
 * page and the other returns to the title.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BootSceneTest.h"
#include "app/WebPageSettings.h"
#include "engine/Application.h"
#include "framework/LocalizeString.h"
#include "scenes/MainteScene.h"
#include "scenes/MainteScene_Emergency.h"
#include "scenes/MainteScene_Top.h"
#include "scenes/TitleScene.h"

namespace {

using Texts = std::vector<std::string>;

struct NoticeCase {
    const char* name;
    // Selects the local scene as well as the wording of the window.
    int mode;
    const char* firstLine;
    friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
};

class MainteSceneTest : public BootSceneTest, public testing::WithParamInterface<NoticeCase> {
protected:
    // Strings and page base have to be in place before the scene is created, since the window's
    // texts and the page address are built from them.
    void SetUp() override {
        BootSceneTest::SetUp();
        vlt::LocalizeString::getInstance()->load();
        WebPageSettings::getInstance().setStaticContentBase("https://static.test");
    }
};

TEST_P(MainteSceneTest, NoticeLinksToThePageAndLeadsBackToTheTitle) {
    runScene(MainteScene::createScene(GetParam().mode));
    ASSERT_TRUE(runUntil([] { return shownWindow() != nullptr; }, "the notice"));
    EXPECT_EQ(shownWindowTexts(),
              (Texts{"運営より",
                     std::string(GetParam().firstLine) +
                         "\n\n恐れ入りますが、メンテナンス終了後に\nアプリを再起動してください。",
                     "詳細へ", "タイトルへ"}));
    if (GetParam().mode == 0) {
        EXPECT_NE(localScene<MainteScene_Top>(), nullptr);
    } else {
        EXPECT_NE(localScene<MainteScene_Emergency>(), nullptr);
    }

    // Two presses show that the button does not close the window and that each press opens the
    // page again, hence the same address twice below.
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(tapWindowButton("詳細へ"));
    EXPECT_NE(shownWindow(), nullptr);
    EXPECT_EQ(engine::Application::getOpenedURLs(),
              (Texts{"https://static.test/maintenance/index.html",
                     "https://static.test/maintenance/index.html"}));

    ASSERT_TRUE(tapWindowButton("タイトルへ"));
    ASSERT_TRUE(runUntilScene<TitleScene>("the title scene"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MainteSceneTest,
    testing::Values(NoticeCase{"Maintenance", 0, "ただいまメンテナンス中です"},
                    NoticeCase{"Emergency", 1, "ただいま緊急メンテナンス中です"}),
    [](const testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(BootSceneTest, MaintenanceSceneOfAnotherModeShowsNothing) {
    runScene(MainteScene::createScene(2));
    // Two seconds leave time for a late window to appear before its absence is checked.
    runSeconds(2);
    EXPECT_NE(sceneBase<MainteScene>(), nullptr);
    EXPECT_EQ(shownWindow(), nullptr);
    EXPECT_EQ(sceneBase<MainteScene>()->getLocalScene(), nullptr);
}

}  // namespace
