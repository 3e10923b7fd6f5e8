#include "tools/scenario-player/ScreenCovers.h"

#include <gtest/gtest.h>

#include <string>

#include "app/SceneBase.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "menu/MenuConfirmPanel.h"
#include "support/UiTest.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/CommonWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/WindowQueue.h"

namespace {

using screen_probe::ScreenCovers;

// A scene base with a button "behind" high on the screen, and the windows, panels and curtains
// the game puts over a screen.
class ScreenCoversTest : public testing_support::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        base = SceneBase::create();
        scene->addChild(base);
        behind = addButton(base, "behind", engine::Vec2(300, 900));
        runScene(scene);
    }

    static MenuStandardButton* addButton(engine::Node* parent, const std::string& label,
                                         const engine::Vec2& position) {
        MenuStandardButton* button = MenuStandardButton::create(label, [] {});
        button->setPosition(position);
        parent->addChild(button);
        return button;
    }
    // A column of a line and a button of that label, for a panel's content.
    static vlt::GroupSprite* column(const std::string& line, const std::string& label) {
        vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
        column->addSprite(engine::Label::createWithTTF(line, "scmarugo.ttf", 25),
                          engine::Vec2::ZERO);
        column->addSprite(MenuStandardButton::create(label, [] {}), engine::Vec2::ZERO);
        return column;
    }
    // A colour button over the whole screen, swallowing its touches, at local z.
    static vlt::ColorButton* addCurtain(engine::Node* parent, int z) {
        vlt::ColorButton* curtain =
            vlt::ColorButton::create(engine::Size(720, 1136), engine::Color3B::RED, 0);
        curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        curtain->setPosition(-40, 0);
        parent->addChild(curtain, z);
        return curtain;
    }
    // A queued window in the middle of the screen, with a curtain under it when curtained.
    AlertWindow* showAlert(const std::string& text, bool curtained) {
        const float level = GZOrderManager::getInstance().pushBack();
        AlertWindow* window = AlertWindow::create("", text, {"OK"}, level, [](WindowBase*, int) {
            WindowQueue::getInstance().closeCurrentWindow(nullptr);
        });
        if (curtained)
            window->enableGlayOut(level);
        WindowQueue::getInstance().add(window, base, engine::Vec2(320, 568));
        return window;
    }
    static std::string nameOfTop(const ScreenCovers& covers) {
        return covers.top() == nullptr ? "" : covers.top()->name;
    }
    static std::string coverOver(const engine::Node* node) {
        return ScreenCovers::ofRunningScene().coverOver(
            node, node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2,
                                                         node->getContentSize().height / 2)));
    }

    SceneBase* base = nullptr;
    MenuStandardButton* behind = nullptr;
};

TEST_F(ScreenCoversTest, NothingCoversAScreenWithoutWindowsOrCurtains) {
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    EXPECT_EQ(covers.top(), nullptr);
    EXPECT_FALSE(covers.isTopMoving());
    EXPECT_EQ(coverOver(behind), "");
}

// A window covers its own area with its shield, and the whole screen with the queue's curtain
// under it; neither is a control, and a window's own buttons lie under neither.
TEST_F(ScreenCoversTest, AWindowCoversItsAreaAndWithItsCurtainTheScreen) {
    MenuStandardButton* middle = addButton(base, "middle", engine::Vec2(320, 568));
    AlertWindow* plain = showAlert("お知らせ", false);
    runFrames(30);
    ScreenCovers covers = ScreenCovers::ofRunningScene();
    ASSERT_NE(covers.top(), nullptr);
    EXPECT_EQ(covers.top()->kind, ScreenCovers::Dialog::Kind::Window);
    EXPECT_EQ(nameOfTop(covers), "WindowBase");
    EXPECT_EQ(coverOver(middle), "window WindowBase");
    EXPECT_EQ(coverOver(behind), "");
    EXPECT_EQ(coverOver(plain->getButton(0)), "");
    engine::Node* shield = plain->getChildByName("WindowBase/disabler");
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(covers.isCurtain(shield));
    EXPECT_TRUE(covers.isCurtain(shield->getChildByName("ColorButton/button")));
    EXPECT_EQ(covers.dialogOf(shield), covers.top());
    EXPECT_FALSE(covers.isCurtain(plain->getButton(0)));

    WindowQueue::getInstance().closeCurrentWindow(nullptr);
    runFrames(30);
    AlertWindow* curtained = showAlert("お知らせ", true);
    runFrames(30);
    EXPECT_EQ(coverOver(behind), "window WindowBase");
    EXPECT_EQ(coverOver(curtained->getButton(0)), "");
}

// A window that opens is moving until it stands; the one on top counts, queued or standing on the
// scene by itself.
TEST_F(ScreenCoversTest, TheDialogOnTopIsTheOneDrawnHighestAndMovesWhileItOpens) {
    showAlert("お知らせ", false);
    EXPECT_TRUE(ScreenCovers::ofRunningScene().isTopMoving());
    runFrames(30);
    EXPECT_FALSE(ScreenCovers::ofRunningScene().isTopMoving());
    const float level = GZOrderManager::getInstance().pushBack();
    CommonWindow* retry = CommonWindow::create("", "リトライします", {"はい", "いいえ"}, level,
                                               [](WindowBase*, int) {});
    ASSERT_NE(retry, nullptr);
    retry->setName("menu_retry_window");
    retry->setPosition(engine::Vec2(320, 568));
    base->addChild(retry);
    EXPECT_EQ(nameOfTop(ScreenCovers::ofRunningScene()), "menu_retry_window");
    retry->removeFromParent();
    GZOrderManager::getInstance().popBack();
}

// A confirmation of the screen's own (the growth and sale panels) is a dialog that covers the
// rest of its screen but not the menu around it, moving while it grows.
TEST_F(ScreenCoversTest, AScreensOwnPanelCoversItsScreenButNotTheMenuAroundIt) {
    engine::Node* screen = engine::Node::create();
    base->addChild(screen);
    MenuStandardButton* material = addButton(screen, "material", engine::Vec2(320, 700));
    engine::Node* footer = engine::Node::create();
    base->addChild(footer);
    MenuStandardButton* tab = addButton(footer, "tab", engine::Vec2(320, 60));
    MenuAlertWindow* hidden = MenuAlertWindow::create(column("レアな素材", "はい"));
    hidden->setVisible(false);
    screen->addChild(hidden);
    EXPECT_EQ(ScreenCovers::ofRunningScene().top(), nullptr) << "a hidden panel is none";

    MenuAlertWindow* panel = MenuAlertWindow::create(column("強化を実行します。", "はい"));
    ASSERT_NE(panel, nullptr);
    panel->setPosition(360, 200);
    panel->setVisible(false);
    screen->addChild(panel);
    MenuConfirmPanel::open(panel);
    runFrames(2);
    ScreenCovers covers = ScreenCovers::ofRunningScene();
    ASSERT_NE(covers.top(), nullptr);
    EXPECT_EQ(covers.top()->kind, ScreenCovers::Dialog::Kind::Panel);
    EXPECT_EQ(nameOfTop(covers), "MenuAlertWindow");
    EXPECT_TRUE(covers.isTopMoving());
    runSeconds(0.3f);
    covers = ScreenCovers::ofRunningScene();
    EXPECT_FALSE(covers.isTopMoving());
    EXPECT_EQ(coverOver(material), "window MenuAlertWindow");
    EXPECT_EQ(coverOver(tab), "");
    EXPECT_EQ(coverOver(panel->getChildren().front()), "") << "its own parts";
}

// A frame a screen puts over a curtain of its own (the title's transfer dialogs) is a dialog, and
// the curtain covers the screen for it: neither the curtain nor its touch area is a control.
TEST_F(ScreenCoversTest, AFrameOverACurtainIsTheDialogTheCurtainGuards) {
    engine::Node* root = engine::Node::create();
    base->addChild(root);
    MenuStandardButton* transfer = addButton(root, "データ引き継ぎ", engine::Vec2(500, 300));
    vlt::ColorButton* blocker = addCurtain(root, 7);
    MenuStandardWindow* window = MenuStandardWindow::create(column("データの引き継ぎ", "はい"));
    ASSERT_NE(window, nullptr);
    window->setPosition(engine::Vec2(60, 400));
    root->addChild(window, 10, "firstWindow");
    // A frame under the curtain is none.
    MenuStandardWindow* under = MenuStandardWindow::create(column("下", "下のボタン"));
    root->addChild(under, 1);
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    ASSERT_NE(covers.top(), nullptr);
    EXPECT_EQ(covers.top()->kind, ScreenCovers::Dialog::Kind::Panel);
    EXPECT_EQ(nameOfTop(covers), "firstWindow");
    EXPECT_FALSE(covers.isTopMoving());
    EXPECT_TRUE(covers.isCurtain(blocker));
    EXPECT_TRUE(covers.isCurtain(blocker->getChildByName("ColorButton/button")));
    EXPECT_EQ(covers.dialogOf(blocker), covers.top());
    EXPECT_EQ(coverOver(transfer), "window firstWindow");
    EXPECT_EQ(coverOver(behind), "window firstWindow");
    EXPECT_EQ(coverOver(window->getChildren().front()), "");
}

// What a screen puts over a curtain of its own is one panel however its controls are framed: the
// battle's pause menu is its column (which gives its drawing level to its parts only), not one
// of the framed buttons in it.
TEST_F(ScreenCoversTest, TheNodeOverACurtainHoldingTheControlsIsThePanel) {
    addCurtain(base, 0)->setGlobalZOrder(133);
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setName("pause_menu");
    for (const char* label : {"リタイア", "バトルに戻る"}) {
        engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_11.png", engine::Rect(16, 16, 8, 8));
        ASSERT_NE(frame, nullptr);
        addButton(frame, label, engine::Vec2(100, 40));
        column->addSprite(frame, engine::Vec2::ZERO);
    }
    column->setGlobalZOrder(133.6f);
    base->addChild(column);
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    EXPECT_EQ(nameOfTop(covers), "pause_menu");
    EXPECT_EQ(coverOver(behind), "window pause_menu");
}

// A curtain no dialog stands above (the scene's touch blocker while a request is out) is named by
// itself; a colour button smaller than the screen is no curtain.
TEST_F(ScreenCoversTest, ACurtainThatGuardsNoDialogIsNamedByItself) {
    vlt::ColorButton* small =
        vlt::ColorButton::create(engine::Size(100, 100), engine::Color3B::WHITE, 0);
    small->setPosition(100, 100);
    base->addChild(small);
    base->createAndAddDisabler(false);
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    EXPECT_EQ(covers.top(), nullptr);
    EXPECT_FALSE(covers.isCurtain(small));
    EXPECT_TRUE(covers.isCurtain(base->getChildByName(SceneBase::kDisablerName)));
    EXPECT_EQ(coverOver(behind), "curtain SceneBase::Disabler::disabler");
    base->removeDisabler();
    EXPECT_EQ(coverOver(behind), "");
}

// A curtain over a curtain of the screen's own (the scene's touch blocker over the title's touch
// to start) is a curtain still, no panel: nothing shows on top.
TEST_F(ScreenCoversTest, ACurtainOverAnotherIsNoPanel) {
    addCurtain(base, -1);
    base->createAndAddDisabler(false);
    const ScreenCovers covers = ScreenCovers::ofRunningScene();
    EXPECT_EQ(nameOfTop(covers), "");
    EXPECT_EQ(coverOver(behind), "curtain SceneBase::Disabler::disabler");
}

}  // namespace
