#include "ui/WindowBase.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "framework/MultiLineLabel.h"
#include "support/UiTest.h"
#include "ui/CommonWindowButton.h"
#include "ui/LastPlayWindowButton.h"
#include "ui/MyButton2.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Size;
using engine::Vec2;
using Labels = std::vector<std::string>;

class TestWindow : public WindowBase {
public:
    static TestWindow* create(engine::Node* content, const Labels& labels, float z,
                              const Callback& callback, int32_t option = 0,
                              const std::string& frame = "mui000101_11.png") {
        auto* window = new TestWindow();
        return engine::finishCreate(
            window, window->init(content, labels, z, callback, frame, engine::Rect(16, 16, 8, 8),
                                 CommonWindowButton::create, option));
    }
    static TestWindow* create(const std::string& title, const std::string& text,
                              const Labels& labels, float z, const Callback& callback) {
        auto* window = new TestWindow();
        return engine::finishCreate(
            window, window->init(title, text, labels, z, callback, "mui000101_11.png",
                                 engine::Rect(16, 16, 8, 8), CommonWindowButton::create, 0));
    }
    static TestWindow* createWithSounds(const Labels& labels, const Labels& sounds,
                                        const Callback& callback) {
        auto* window = new TestWindow();
        return engine::finishCreate(
            window,
            window->init(block(Size(300, 100)), labels, sounds, 1001, callback, "mui000101_11.png",
                         engine::Rect(16, 16, 8, 8), CommonWindowButton::create, 0));
    }

    static engine::Node* block(const Size& size) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(size);
        return node;
    }
};

class WindowBaseTest : public testing_support::UiTest {
protected:
    // Puts the window in the middle of the screen and lets it pop in.
    void showAndOpen(WindowBase* window) {
        window->setPosition(320, 480);
        layer->addChild(window);
        window->open();
        runSeconds(0.1f);
    }
};

struct SizeCase {
    float contentWidth;
    float expectedWidth;
};

void PrintTo(const SizeCase& sizeCase, std::ostream* out) {
    *out << sizeCase.contentWidth;
}

class WindowSizeTest : public WindowBaseTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, WidthIsClampedColumnPlusMarginHeightColumnPlusMargin) {
    TestWindow* window = TestWindow::create(TestWindow::block(Size(GetParam().contentWidth, 200)),
                                            {}, 1001, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), Size(GetParam().expectedWidth, 260));
    // The column sits at the window's centre, nothing scales it.
    engine::Node* column = window->getChildren().at(0);
    EXPECT_EQ(column->getPosition(), Vec2(GetParam().expectedWidth / 2, 130));
    EXPECT_FLOAT_EQ(column->getScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, WindowSizeTest,
                         testing::Values(SizeCase{400, 552}, SizeCase{550, 610}, SizeCase{600, 630},
                                         SizeCase{700, 630}));

TEST_F(WindowBaseTest, TwoButtonsSitCentredInARow30PointsUnderTheContent) {
    std::vector<int> pressed;
    TestWindow* window =
        TestWindow::create(TestWindow::block(Size(400, 100)), {"yes", "no"}, 1001,
                           [&](WindowBase*, int index) { pressed.push_back(index); });
    ASSERT_EQ(window->getButtonCount(), 2);
    // Column: content 100, gap 30, row 64.
    EXPECT_EQ(window->getContentSize(), Size(552, 254));
    WindowButtonBase* yes = window->getButton(0);
    WindowButtonBase* no = window->getButton(1);
    EXPECT_EQ(yes->getContentSize(), Size(168, 64));
    const Vec2 yesCentre = window->convertToNodeSpace(centreOf(yes));
    const Vec2 noCentre = window->convertToNodeSpace(centreOf(no));
    EXPECT_FLOAT_EQ(noCentre.x - yesCentre.x, 168 + 30);
    EXPECT_FLOAT_EQ((yesCentre.x + noCentre.x) / 2, 276);
    EXPECT_FLOAT_EQ(yesCentre.y, 30 + 32);
    EXPECT_EQ(yes->getChildByName("WindowButtonBase/label")->getContentSize().width, 3 * 10)
        << "label size 20";

    showAndOpen(window);
    tapNode(no);
    tapNode(yes);
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
}

TEST_F(WindowBaseTest, WithoutLabelsThereIsNoRowAndNoGap) {
    TestWindow* window = TestWindow::create(TestWindow::block(Size(400, 100)), {}, 1001, nullptr);
    EXPECT_EQ(window->getButtonCount(), 0);
    EXPECT_EQ(window->getContentSize().height, 160);
}

TEST_F(WindowBaseTest, TitleAndTextMakeTheContentAndAnEmptyTitleLeavesOnlyTheText) {
    TestWindow* titled = TestWindow::create("Title", "line 1<br>line 2", {"ok"}, 1001, nullptr);
    TestWindow* untitled = TestWindow::create("", "line 1<br>line 2", {"ok"}, 1001, nullptr);
    auto* text = findNode<vlt::MultiLineLabel>("WindowBase/group/label", titled);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(findNode("WindowBase/group/label", untitled), nullptr);
    // Title 30 + gap 30 on top of the text.
    EXPECT_FLOAT_EQ(titled->getContentSize().height - untitled->getContentSize().height, 60);
    engine::Node* untitledContent = findNode("WindowBase/group/label", untitled)->getParent();
    EXPECT_EQ(untitledContent->getChildrenCount(), 1u);
    engine::Node* titledContent = text->getParent();
    ASSERT_EQ(titledContent->getChildrenCount(), 3u);
    auto* title = dynamic_cast<engine::Label*>(titledContent->getChildren().at(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Title");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30);
    EXPECT_FLOAT_EQ(title->getGlobalZOrder(), 1001.2f);
}

struct LevelCase {
    float z;
    float frame;
    float content;
    float button;
    float label;
};

void PrintTo(const LevelCase& levels, std::ostream* out) {
    *out << levels.z;
}

class WindowLevelTest : public WindowBaseTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(WindowLevelTest, FrameContentButtonsAndLabelsStackAboveTheLevel) {
    engine::Node* content = TestWindow::block(Size(300, 100));
    TestWindow* window = TestWindow::create(content, {"ok"}, GetParam().z, nullptr);
    EXPECT_FLOAT_EQ(window->getGlobalZOrder(), GetParam().frame);
    EXPECT_FLOAT_EQ(content->getGlobalZOrder(), GetParam().content);
    WindowButtonBase* button = window->getButton(0);
    EXPECT_FLOAT_EQ(button->getGlobalZOrder(), GetParam().button);
    EXPECT_FLOAT_EQ(button->getChildByName("WindowButtonBase/button")->getGlobalZOrder(),
                    GetParam().button);
    EXPECT_FLOAT_EQ(button->getChildByName("WindowButtonBase/label")->getGlobalZOrder(),
                    GetParam().label);
    EXPECT_FLOAT_EQ(window->getChildByName("WindowBase/disabler")->getGlobalZOrder(), GetParam().z);
}

INSTANTIATE_TEST_SUITE_P(Levels, WindowLevelTest,
                         testing::Values(LevelCase{0, 0, 0, 0.3f, 1000.4f},
                                         LevelCase{1001, 1001.1f, 1001.2f, 1001.4f, 2001.5f}));

TEST_F(WindowBaseTest, StartHiddenOptionMasksBit8) {
    for (int32_t option : {0, 1, 2, 8, 9, 10}) {
        TestWindow* window =
            TestWindow::create(TestWindow::block(Size(300, 100)), {}, 1001, nullptr, option);
        const bool hidden = (option & 8) != 0;
        EXPECT_EQ(window->getOpacity(), hidden ? 0 : 255) << option;
        EXPECT_FLOAT_EQ(window->getScale(), hidden ? 0 : 1) << option;
        EXPECT_EQ(window->getOption(), option);
    }
}

TEST_F(WindowBaseTest, MissingFrameFailsTheWindow) {
    EXPECT_EQ(TestWindow::create(TestWindow::block(Size(300, 100)), {"ok"}, 1001, nullptr, 0,
                                 "missing.png"),
              nullptr);
}

TEST_F(WindowBaseTest, ButtonsAreDeadDuringThePopInThenCallbackRunsBeforeTheSound) {
    int presses = 0;
    std::vector<std::string> soundsAtCallback;
    TestWindow* window =
        TestWindow::create(TestWindow::block(Size(300, 100)), {"ok"}, 1001, [&](WindowBase*, int) {
            ++presses;
            soundsAtCallback = soundsPlayed();
        });
    std::vector<bool> atOpenCallback;
    window->setOpenCallBack([&](WindowBase* opened) {
        atOpenCallback = {opened->getAnimationFlag(), opened->getButton(0)->getTouchable()};
    });
    window->setPosition(320, 480);
    layer->addChild(window);
    window->open();
    EXPECT_TRUE(window->getAnimationFlag());
    runFrames(5);
    tapNode(window->getButton(0));
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(soundsPlayed().empty());
    runFrames(1);
    EXPECT_FALSE(window->getAnimationFlag());
    EXPECT_EQ(atOpenCallback, (std::vector<bool>{false, false}));
    tapNode(window->getButton(0));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(soundsAtCallback.empty());
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"mn_m00.ogg"}));
}

TEST_F(WindowBaseTest, EachButtonPlaysItsOwnSound) {
    TestWindow* window = TestWindow::createWithSounds({"a", "b"}, {"mn_m01", "mn_m02"}, nullptr);
    showAndOpen(window);
    tapNode(window->getButton(1));
    tapNode(window->getButton(0));
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"mn_m02.ogg", "mn_m01.ogg"}));
}

TEST_F(WindowBaseTest, DisabledButtonIsGreyAndDeadUntilEnabledAgain) {
    int presses = 0;
    TestWindow* window = TestWindow::create(TestWindow::block(Size(300, 100)), {"ok"}, 1001,
                                            [&](WindowBase*, int) { ++presses; });
    showAndOpen(window);
    WindowButtonBase* button = window->getButton(0);
    button->setEnabled(false);
    EXPECT_EQ(button->getChildByName("WindowButtonBase/label")->getDisplayedColor(),
              engine::Color3B(127, 127, 127));
    tapNode(button);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(soundsPlayed().empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getDisplayedColor(), engine::Color3B::WHITE);
    tapNode(button);
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowBaseTest, CloseFadesAndSquashesThenHidesThenReportsDone) {
    int presses = 0;
    TestWindow* window = TestWindow::create(TestWindow::block(Size(300, 100)), {"ok"}, 1001,
                                            [&](WindowBase*, int) { ++presses; });
    showAndOpen(window);
    std::vector<WindowBase*> done;
    window->close([&](WindowBase* closed) {
        done.push_back(closed);
        EXPECT_FALSE(closed->isVisible());
        EXPECT_FALSE(closed->getAnimationFlag());
    });
    EXPECT_TRUE(window->getAnimationFlag());
    tapNode(window->getButton(0));
    EXPECT_EQ(presses, 0);
    runSeconds(0.1f);
    EXPECT_FLOAT_EQ(window->getScaleX(), 1);
    EXPECT_FLOAT_EQ(window->getScaleY(), 0.7f);
    EXPECT_GT(window->getOpacity(), 0);
    EXPECT_TRUE(done.empty());
    runFrames(2);
    EXPECT_EQ(done, (std::vector<WindowBase*>{window}));
    EXPECT_EQ(window->getOpacity(), 0);
}

TEST_F(WindowBaseTest, WindowAreaSwallowsTapsThatNoButtonTakes) {
    int below = 0;
    MyButton2* under = MyButton2::create();
    under->setScale9Enabled(true);
    under->setContentSize(Size(640, 960));
    under->setPosition(320, 480);
    under->addClickEventListener([&](engine::Ref*) { ++below; });
    layer->addChild(under);
    TestWindow* window = TestWindow::create(TestWindow::block(Size(300, 100)), {}, 1001, nullptr);
    showAndOpen(window);
    tap(Vec2(320, 480));
    EXPECT_EQ(below, 0);
    tap(Vec2(20, 20));
    EXPECT_EQ(below, 1);
}

TEST_F(WindowBaseTest, LastPlayButtonIsLargeWithItsLabelJustAbove) {
    int clicks = 0;
    LastPlayWindowButton* button = LastPlayWindowButton::create("play", 1001.2f, [&] { ++clicks; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(312, 82));
    EXPECT_FLOAT_EQ(button->getGlobalZOrder(), 1001.2f);
    auto* label = dynamic_cast<engine::Label*>(button->getChildByName("WindowButtonBase/label"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 1001.3f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(button->getChildByName("WindowButtonBase/button")->getContentSize(), Size(184, 80));
    button->setPosition(320, 480);
    layer->addChild(button);
    tapNode(button);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
