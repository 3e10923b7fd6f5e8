#include "scenes/TitleSceneTest.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "tools/scenario-player/ScenarioPlayer.h"
#include "ui/CommonWindow.h"
#include "ui/GZOrderManager.h"

namespace {

// The title screen, which starts at a touch anywhere off its buttons, played from the prompt.
class ScenarioPlayerTitleTest : public TitleSceneTest {
protected:
    void SetUp() override {
        TitleSceneTest::SetUp();
        out = open_memstream(&outText, &outSize);
    }
    void TearDown() override {
        player.reset();
        std::fclose(out);
        std::free(outText);
        TitleSceneTest::TearDown();
    }

    // What the prompt printed for input, up to the end of the input, or up to what it printed
    // last when it printed until.
    std::string prompt(const std::string& input, const std::string& until = "") {
        typed.str(input);
        player = std::make_unique<ScenarioPlayer>(typed, out);
        EXPECT_TRUE(runUntil(
            [this, &until] {
                player->afterFrame();
                std::fflush(out);
                return player->isFinished() ||
                       (!until.empty() &&
                        std::string(outText, outSize).find(until) != std::string::npos);
            },
            "the end of the prompt's input"));
        std::fflush(out);
        return std::string(outText, outSize);
    }

    FILE* out = nullptr;
    char* outText = nullptr;
    size_t outSize = 0;
    std::istringstream typed;
    std::unique_ptr<ScenarioPlayer> player;
};

// The list gives the title's touch to start by a name a tap takes, at a point off its buttons.
TEST_F(ScenarioPlayerTitleTest, TheTouchToStartIsListedAndTapped) {
    openTitle();
    // The prompt then waits for the login's answer, which this server keeps.
    const std::string output = prompt("list\ntap anywhere\n", "scenario: tapped");
    EXPECT_NE(output.find("\n  anywhere "), std::string::npos) << output;
    EXPECT_NE(output.find("scenario: tapped \"anywhere\""), std::string::npos) << output;
    EXPECT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "the login"));
}

// A window standing on the scene by itself (a retry window of the menu's kind) covers the title
// as a queued one does: its buttons are listed, the touch anywhere is not.
TEST_F(ScenarioPlayerTitleTest, NoTouchAnywhereIsListedWhileAWindowOutsideTheQueueCoversIt) {
    openTitle();
    const float level = GZOrderManager::getInstance().pushBack();
    CommonWindow* window = CommonWindow::create("", "通信に失敗しました<br>リトライします",
                                                {"はい", "いいえ"}, level, [](WindowBase*, int) {});
    ASSERT_NE(window, nullptr);
    window->setName("menu_retry_window");
    window->setPosition(engine::Vec2(320, 568));
    sceneBase<TitleScene>()->addChild(window);
    const std::string output = prompt("list\ntap? anywhere\n");
    EXPECT_NE(output.find("\n  はい "), std::string::npos) << output;
    EXPECT_EQ(output.find("\n  anywhere "), std::string::npos) << output;
    EXPECT_EQ(output.find("scenario: tapped \"anywhere\""), std::string::npos) << output;
    EXPECT_EQ(server->pendingCount(), 0U) << "the touch behind the window started the login";
    window->removeFromParent();
    GZOrderManager::getInstance().popBack();
}

}  // namespace

namespace {

// The transfer dialog covers the title as a window does: the screen names it with its texts, the
// list gives its buttons and no touch anywhere, and the title's own buttons under it are refused.
TEST_F(ScenarioPlayerTitleTest, TheTransferDialogIsAWindowOverTheTitle) {
    openTitle();
    const std::string output =
        prompt("tap データ引き継ぎ\nscreen\nlist\ntap? anywhere\ntap データ引き継ぎ\n");
    for (const char* said : {"> TitleScene / TitleScene_Title | window firstWindow: データの引き継ぎ, ",
                             "  はい   ", "\n  いいえ ",
                             "(1 control lies under window firstWindow, which takes its touches)",
                             "not done: tap データ引き継ぎ (it lies under window firstWindow, which "
                             "takes the touch)"})
        EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
    for (const char* hidden : {"\n  anywhere ", "\n  transferButton "})
        EXPECT_EQ(output.find(hidden), std::string::npos) << hidden << "\n" << output;
    EXPECT_EQ(server->pendingCount(), 0U) << "the touch behind the dialog started the login";
}

}  // namespace
