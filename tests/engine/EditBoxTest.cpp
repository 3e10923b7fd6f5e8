/*
 * Drives a text input box through its simulated keyboard and checks the events its delegate hears
 * and the text it keeps. The fixture puts one box in a running scene with a delegate that records
 * each call in order. Tests open the keyboard by a tap or directly, then type and press return
 * through getImpl(). One test lets the delegate remove the box in the middle of a call.
 */
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Size;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using engine::ui::Scale9Sprite;

namespace {

class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox* box) override {
        events.push_back("ended");
        // As a window that closes itself when editing ends.
        if (removeOnEnd) box->removeFromParent();
    }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        events.push_back("changed:" + text);
    }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }

    std::vector<std::string> events;
    bool removeOnEnd = false;
};

class EditBoxTest : public testing_support::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The background is looked up by frame name, so the sheet has to be loaded before the box
        // is created.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
        editBox = EditBox::create(
            Size(450, 40), Scale9Sprite::createWithSpriteFrameName("panel.png", engine::Rect(9, 9, 22, 22)));
        ASSERT_NE(editBox, nullptr);
        editBox->setDelegate(&delegate);
        editBox->setPosition(320, 480);
        auto* scene = engine::Scene::create();
        scene->addChild(editBox);
        runScene(scene);
    }

    RecordingDelegate delegate;
    // Not an owning pointer: the scene keeps the box alive, so it must not be used once the
    // delegate has removed the box.
    EditBox* editBox = nullptr;
};

}  // namespace

TEST_F(EditBoxTest, SizedWithItsBackground) {
    EXPECT_EQ(editBox->getContentSize(), Size(450, 40));
    EXPECT_EQ(editBox->getBackgroundSprite()->getContentSize(), Size(450, 40));
    // The cast picks the overload that takes a sprite. A missing background gives no box at all,
    // and so does an unknown frame name below.
    EXPECT_EQ(EditBox::create(Size(450, 40), static_cast<Scale9Sprite*>(nullptr)), nullptr);
    EXPECT_EQ(EditBox::create(Size(450, 40), "nothing.png", EditBox::TextureResType::PLIST),
              nullptr);
}

TEST_F(EditBoxTest, TapOpensTheKeyboardAndReturnEndsEditing) {
    tapNode(editBox);
    EXPECT_TRUE(editBox->getImpl()->isKeyboardOpen());
    editBox->getImpl()->typeText("abc");
    editBox->getImpl()->pressReturn();
    EXPECT_FALSE(editBox->getImpl()->isKeyboardOpen());
    // Text typed in one go is reported once, and the end of editing is reported before the return
    // key.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"began", "changed:abc", "ended", "return"}));
    EXPECT_EQ(editBox->getText(), "abc");
}

// The scene holds the only reference to the box, so removing it in the delegate frees it unless
// the box holds itself through the call.
TEST_F(EditBoxTest, DelegateMayRemoveTheBoxWhenEditingEnds) {
    delegate.removeOnEnd = true;
    editBox->openKeyboard();
    editBox->getImpl()->pressReturn();
    // "return" is still delivered after the removal in "ended", so the box goes on working past
    // the point where its scene let go of it.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"began", "ended", "return"}));
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u);  // the camera alone
}

TEST_F(EditBoxTest, TypingStopsAtTheMaximumLengthInCharacters) {
    editBox->setMaxLength(3);
    editBox->openKeyboard();
    editBox->getImpl()->typeText("あい");
    // Two characters are in and the limit is 3, so just the first of these three fits. Each takes
    // three bytes in UTF-8, so a limit counted in bytes would have stopped after one.
    editBox->getImpl()->typeText("うえお");
    EXPECT_EQ(editBox->getText(), "あいう");
    // A negative length lifts the limit.
    editBox->setMaxLength(-1);
    editBox->getImpl()->typeText("xyz");
    EXPECT_EQ(editBox->getText(), "あいうxyz");
}

TEST_F(EditBoxTest, ClosingAClosedKeyboardDoesNothing) {
    // The keyboard was never opened, so there is no editing to end and no "ended" event; typing is
    // ignored as well.
    editBox->getImpl()->closeKeyboard();
    editBox->getImpl()->typeText("ignored");
    EXPECT_TRUE(delegate.events.empty());
    EXPECT_EQ(editBox->getText(), "");
}

TEST_F(EditBoxTest, PlaceholderFontIsSeparateFromTheTextFont) {
    editBox->setPlaceholderFont("scmarugo.ttf", 30);
    EXPECT_EQ(editBox->getPlaceholderFontName(), "scmarugo.ttf");
    EXPECT_EQ(editBox->getPlaceholderFontSize(), 30);
    EXPECT_EQ(editBox->getFontName(), EditBox::DEFAULT_FONT_NAME);
    EXPECT_EQ(editBox->getFontSize(), EditBox::DEFAULT_FONT_SIZE);
}
