/*
 * Shows one picture-book character and lets the player switch between its details and comment
 * windows or zoom into the picture. init builds the page and picks the opening view from the
 * entry's state. After that a button press or page touch takes a snapshot with currentView, has
 * buttonActionFor or touchActionFor choose an action from it, and carries that out. The picture's
 * running actions serve as the lock against overlapping zooms. The enlarge button hangs on the
 * scene and not on the contents node, so leaving the page has to remove it explicitly.
 */
#include "menu/chara_view/MenuStateTemplate_PictureBookCharaDetails.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaCommentWindow.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"
#include "ui/MyButton2.h"

namespace {

constexpr int kSeen = 1;
constexpr int kObtained = 2;
constexpr float kZoomTime = 1.0f / 30;
constexpr float kZoomScale = 1.2f;
// About half of 255, the full opacity that restore fades back to.
constexpr uint8_t kDimmedFrameOpacity = 127;
// The hit rectangle of the page starts this far under the comment window's bottom.
constexpr float kTouchOffset = -200;
constexpr const char* kLabelName = "label";

}  // namespace

MenuStateTemplate_PictureBookCharaDetails::Opening
MenuStateTemplate_PictureBookCharaDetails::openingFor(int state, bool hasPicture) {
    if (state == kSeen)
        return {false, true, 1, false};
    // State 0, an ID missing from the book, also lands here and opens with the details window.
    return {true, false, 0, hasPicture};
}

MenuStateTemplate_PictureBookCharaDetails::ButtonAction
MenuStateTemplate_PictureBookCharaDetails::buttonActionFor(const View& view) {
    if (!view.pictureIdle)
        return ButtonAction::None;
    // enlarge hides both windows, so one still showing means that the page is at normal size.
    if (view.commentVisible || view.detailsVisible)
        return ButtonAction::Enlarge;
    return ButtonAction::Restore;
}

MenuStateTemplate_PictureBookCharaDetails::TouchAction
MenuStateTemplate_PictureBookCharaDetails::touchActionFor(int state, const View& view) {
    if (state != kObtained)
        return TouchAction::None;
    if (view.normalView) {
        if (view.detailsVisible)
            return TouchAction::ShowComment;
        if (view.commentVisible)
            return TouchAction::ShowDetails;
        return TouchAction::None;
    }
    // The label alone is not enough: enlarge changes it before the zoom has run, and the picture's
    // running action then keeps a touch from starting a second one.
    if (view.labelReadsRestore && view.pictureIdle)
        return TouchAction::Restore;
    return TouchAction::None;
}

bool MenuStateTemplate_PictureBookCharaDetails::init(MenuScene* scene,
                                                     const std::vector<std::string>& labels,
                                                     const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    mIsNormalView = true;

    const int charaID = scene->getSelectedCharaIndex();
    // base keeps the plain master data, while shown is its copy raised to the maximum level; build
    // takes both.
    CharaData* base = CharaData::create(charaID);
    CharaDataLoader::load({charaID}, [base](int32_t, const MasterTsvRow& row) { base->load(row); });
    CharaData* shown = CharaData::create(1);
    shown->copyFrom(base);
    // The level follows from the exp, so updateLv has to come after setExp.
    shown->setExp(shown->getRequireExp(shown->getMaxLv()));
    shown->updateLv();

    const int state = entryState();
    MenuCharaDetailsPage::Style style;
    style.pictureBook = true;
    // There is no picture to ask about before build, but commentMode does not depend on
    // hasPicture, so either value would do here.
    style.commentMode = openingFor(state, true).commentMode;
    mParts = MenuCharaDetailsPage::build(scene, shown, base, labels, onButton, style);
    mButtonsNode = mParts.buttons;

    const Opening opening = openingFor(state, mParts.picture != nullptr);
    if (mParts.details != nullptr)
        mParts.details->setVisible(opening.detailsVisible);
    if (mParts.comment != nullptr) {
        mParts.comment->setVisible(opening.commentVisible);
        // The listener may outlive the page. The weak pointer no longer locks once the page object
        // is freed, and the flag reads false once destroy has run, so in both cases this is not
        // touched.
        std::weak_ptr<bool> alive = mAlive;
        MenuCharaDetailsPage::listenForTouches(
            mParts.comment, [this, alive](const engine::Vec2& locationInView) {
                if (const std::shared_ptr<bool> live = alive.lock(); live && *live)
                    onPageTouched(locationInView);
            });
    }
    if (MyButton2* button = createEnlargeButton(opening)) {
        button->setName(kEnlargeButtonName);
        scene->addChild(button);
    }
    return true;
}

MyButton2* MenuStateTemplate_PictureBookCharaDetails::createEnlargeButton(const Opening& opening) {
    MyButton2* button = MyButton2::create();
    if (button == nullptr)
        return nullptr;
    button->loadTextureNormal("mui000101_02.png", engine::ui::Widget::TextureResType::PLIST);
    button->setScale9Enabled(true);
    button->setCapInsets(engine::Rect(17, 17, 6, 6));
    button->setContentSize(engine::Size(148, 62));
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    const engine::Size visible = GameManager::getInstance().getSize();
    // The anchor is the top right corner, so the button ends 10 from the right edge and 8 from the
    // top.
    button->setPosition(visible.width - 10, visible.height - 8);
    button->setZoomScale(0);
    button->setCascadeOpacityEnabled(true);
    engine::Label* label = engine::Label::createWithTTF(kEnlargeLabel, "scmarugo.ttf", 24);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(74, 31);
    label->setName(kLabelName);
    button->addChild(label);
    button->setVisible(opening.buttonVisible);
    std::weak_ptr<bool> alive = mAlive;
    button->addClickEventListener([this, alive](engine::Ref*) {
        if (const std::shared_ptr<bool> live = alive.lock(); live && *live)
            onButtonPressed();
    });
    return button;
}

int MenuStateTemplate_PictureBookCharaDetails::entryState() const {
    const std::map<int32_t, int32_t> book = UserData::getInstance().getPictureBookData();
    const auto entry = book.find(mMenuScene->getSelectedCharaIndex());
    return entry != book.end() ? entry->second : 0;
}

engine::Node* MenuStateTemplate_PictureBookCharaDetails::enlargeLabel() const {
    // Looked up by name on each call, so that no pointer to the button is left dangling after
    // removeEnlargeButton.
    engine::Node* button = mMenuScene->getChildByName(kEnlargeButtonName);
    return button != nullptr ? button->getChildByName(kLabelName) : nullptr;
}

void MenuStateTemplate_PictureBookCharaDetails::setLabel(const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(enlargeLabel()))
        label->setString(text);
}

MenuStateTemplate_PictureBookCharaDetails::View
MenuStateTemplate_PictureBookCharaDetails::currentView() const {
    const auto* label = dynamic_cast<const engine::Label*>(enlargeLabel());
    View view;
    view.detailsVisible = mParts.details != nullptr && mParts.details->isVisible();
    view.commentVisible = mParts.comment != nullptr && mParts.comment->isVisible();
    view.normalView = mIsNormalView;
    view.labelReadsRestore = label != nullptr && label->getString() == kRestoreLabel;
    // Without a picture there is nothing to zoom.
    view.pictureIdle =
        mParts.picture != nullptr && mParts.picture->getNumberOfRunningActions() == 0;
    return view;
}

void MenuStateTemplate_PictureBookCharaDetails::onButtonPressed() {
    // The press sounds even while the zoom is still running and nothing else happens.
    SoundManager::getInstance().playEffect("mn_m00");
    switch (buttonActionFor(currentView())) {
        case ButtonAction::Enlarge:
            enlarge();
            break;
        case ButtonAction::Restore:
            restore();
            break;
        case ButtonAction::None:
            break;
    }
}

void MenuStateTemplate_PictureBookCharaDetails::onPageTouched(const engine::Vec2& locationInView) {
    if (!MenuCharaDetailsPage::hits(mMenuScene, mParts.body, mParts.comment, kTouchOffset,
                                    locationInView))
        return;
    // Chosen before the sound is played, so that an ignored touch stays silent.
    const TouchAction action = touchActionFor(entryState(), currentView());
    if (action == TouchAction::None)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    switch (action) {
        // Chosen while the details window is visible, and touches are listened for on the comment
        // window, so both pointers are set here.
        case TouchAction::ShowComment:
            mParts.details->setVisible(false);
            mParts.comment->setVisible(true);
            break;
        case TouchAction::ShowDetails:
            mParts.details->setVisible(true);
            mParts.comment->setVisible(false);
            break;
        case TouchAction::Restore:
            restore();
            break;
        case TouchAction::None:
            break;
    }
}

// Reached only with an idle picture, which currentView reports as false when there is none, so
// mParts.picture is used without a check. The same holds for restore.
void MenuStateTemplate_PictureBookCharaDetails::enlarge() {
    mIsNormalView = false;
    setLabel(kRestoreLabel);
    for (engine::Node* node :
         {mParts.overlay, static_cast<engine::Node*>(mParts.comment),
          static_cast<engine::Node*>(mParts.details),
          mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag)}) {
        if (node != nullptr)
            node->setVisible(false);
    }
    engine::Sprite* picture = mParts.picture;
    engine::Node* frame = mParts.frame;
    // Swapping the anchor from bottom middle to middle would move the picture down by half its
    // height, so y goes up by the same amount. A picture 800 high at y 100 covers 100 to 900
    // before and after the swap; the zoom to 1.2 then grows around the centre at 500 and covers 20
    // to 980.
    picture->runAction(engine::Sequence::create(
        engine::CallFunc::create([picture] {
            picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            picture->setPositionY(picture->getPositionY() + picture->getContentSize().height / 2);
        }),
        engine::Spawn::create(
            engine::ScaleTo::create(kZoomTime, kZoomScale), engine::CallFunc::create([frame] {
                // The sequence runs on the picture, so the fade has to be started on the frame
                // itself.
                if (frame != nullptr)
                    frame->runAction(engine::FadeTo::create(kZoomTime, kDimmedFrameOpacity));
            }))));
}

void MenuStateTemplate_PictureBookCharaDetails::restore() {
    mIsNormalView = true;
    setLabel(kEnlargeLabel);
    if (mParts.overlay != nullptr)
        mParts.overlay->setVisible(true);
    // An obtained entry returns to the details window even if the comment was open before the
    // zoom.
    if (entryState() == kObtained) {
        if (mParts.details != nullptr)
            mParts.details->setVisible(true);
        if (mParts.comment != nullptr)
            mParts.comment->setVisible(false);
    }
    if (engine::Node* title =
            mMenuScene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag))
        title->setVisible(true);
    engine::Sprite* picture = mParts.picture;
    engine::Node* frame = mParts.frame;
    const float base = MenuCharaDetailsPage::pictureBookBase(mMenuScene);
    // The steps of enlarge in reverse: the picture shrinks around its centre and gets its bottom
    // anchor back after that, with y set outright to the page's base instead of taking off the
    // half height.
    picture->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kZoomTime, 1.0f),
                              engine::CallFunc::create([frame] {
                                  if (frame != nullptr)
                                      frame->runAction(engine::FadeTo::create(kZoomTime, 255));
                              })),
        engine::CallFunc::create([picture, base] {
            picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            picture->setPosition(picture->getPositionX(), base);
        })));
}

void MenuStateTemplate_PictureBookCharaDetails::removeEnlargeButton() {
    mMenuScene->removeChildByName(kEnlargeButtonName);
}

// Clearing the flag silences callbacks that are still attached while the object itself lives on.
void MenuStateTemplate_PictureBookCharaDetails::destroy() {
    removeEnlargeButton();
    *mAlive = false;
}

void MenuStateTemplate_PictureBookCharaDetails::goBack() {
    // If a sort window was open, this press is used up by closing it, and the page keeps its
    // button.
    if (mMenuScene->closeSortWindow())
        return;
    removeEnlargeButton();
    MenuStateBase::goBack();
}
