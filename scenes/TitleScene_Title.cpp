/*
 * Lays out the title screen and turns its input into a login, a data repair, a data transfer or
 * quitting. initScene() reads the stored user ID and contact code and adds only the parts that
 * apply. A tap requests a scene change; afterLoad() then sends the login and hands over the
 * change's continuation, and destroy() releases the pictures. The quit and repair windows go
 * through the shared WindowQueue, and each takes a level from GZOrderManager that is returned if
 * the window cannot be made.
 */
#include "scenes/TitleScene_Title.h"

#include <string>

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/TextureManager.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/NumberSprite.h"
#include "framework/SpaceSprite.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/MyAdMob.h"
#include "scenes/DataTransferFlow.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuStandardButton.h"
#include "ui/MyButton2.h"
#include "ui/WindowQueue.h"

namespace {

// A pattern for one digit: 7 gives "ui011602_07.png". The dot picture has number 10, just after
// the digits.
constexpr const char* kDigitFrames = "ui011602_%02d.png";
constexpr const char* kDotFrame = "ui011602_10.png";
// A tap ending in this band at the top does not log in.
constexpr float kTopBand = 60;
// The index of "yes" in the button lists of both windows below; it must follow their order.
constexpr int kYesButton = 0;
// The largest repeat count, which the engine plays without end.
constexpr unsigned int kEndless = 4294967295u;

engine::Size screenSize() {
    return GameManager::getInstance().getSize();
}

// The rows at the bottom add this height to their position so that the ad banner does not cover
// them.
float bannerHeight() {
    const engine::Size size = screenSize();
    return MyAdMob::getInstance().getBannerSize(size.width, size.height).height;
}

// A picture of the title's sprite sheet; null, with a line in the log, when it is missing.
engine::Sprite* picture(const char* frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr)
        engine::log("TitleScene_Title: the picture \"%s\" is missing", frame);
    return sprite;
}

// A row of a label picture, a gap and numbers separated by dots, lined up at their bottoms.
vlt::GroupSprite* numberRow(const char* labelFrame, std::initializer_list<int> numbers,
                            int digitCount) {
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_BOTTOM);
    // A missing picture is left out and the rest of the row is still built.
    if (engine::Sprite* label = picture(labelFrame))
        row->addSprite(label, engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(10), engine::Vec2::ZERO);
    bool first = true;
    for (const int number : numbers) {
        // A dot precedes each number but the first, so {1, 5, 3} reads 1.5.3.
        if (!first) {
            if (engine::Sprite* dot = picture(kDotFrame))
                row->addSprite(dot, engine::Vec2::ZERO);
        }
        first = false;
        if (vlt::NumberSprite* digits = vlt::NumberSprite::create(number, kDigitFrames, digitCount))
            row->addSprite(digits, engine::Vec2::ZERO);
    }
    return row;
}

}  // namespace

TitleScene_Title* TitleScene_Title::create(TitleScene* scene) {
    auto* localScene = new TitleScene_Title();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool TitleScene_Title::init(TitleScene* scene) {
    return LocalSceneBase::init(scene);
}

void TitleScene_Title::initScene() {
    engine::Node* root = getScene()->getContentRoot();
    const engine::Size size = screenSize();
    const float rootHeight = root->getContentSize().height;
    // The x is a fixed 360, not taken from the screen width; only the y follows the root's height.
    const engine::Vec2 centre(360, rootHeight / 2);

    if (engine::Sprite* background = picture("mui090101_01.png")) {
        const float height = background->getContentSize().height;
        // Enlarges a picture that is too short and leaves a taller one as it is: 1280 in a root of
        // 1600 gives a scale of 1.25. The test for 0 prevents a division by zero.
        if (height > 0 && height < rootHeight)
            background->setScale(rootHeight / height);
        background->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        background->setPosition(centre);
        root->addChild(background);
    }
    if (engine::Sprite* blink = picture("mui090102_01.png")) {
        blink->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        blink->setPosition(centre.x, centre.y - 300);
        // One round takes 2.5 s: three steps of 2/3 s (fade out, stay hidden, fade in) and half a
        // second fully visible.
        blink->runAction(engine::Repeat::create(
            engine::Sequence::create(
                engine::FadeTo::create(2.0f / 3, 0), engine::DelayTime::create(2.0f / 3),
                engine::FadeTo::create(2.0f / 3, 255), engine::DelayTime::create(0.5f)),
            kEndless));
        root->addChild(blink);
    }
    addVersionRow(size.width, size.height);

    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    const int32_t userID = store.getIntegerForKey("user_id", 0);
    const std::string contactCode = store.getStringForKey("contact_code", "");
    // An ID of 0, also the default for a missing key, counts as no account, so there is nothing to
    // repair or show.
    if (userID != 0) {
        addRepairButton(size.width, size.height);
        addUserIDRow(userID, size.width, bannerHeight());
    }
    // Tested apart from the user ID, so a stored code is shown even when the ID is 0.
    if (!contactCode.empty())
        addContactCode(contactCode, size.width, bannerHeight());
    if (engine::Sprite* mark = picture("mui090103_01.png")) {
        mark->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        mark->setPosition(PointN(20, bannerHeight() + 20));
        root->addChild(mark);
    }
    setTransferButton();
}

void TitleScene_Title::addVersionRow(float, float height) {
    // The version shown is this literal and is read from nowhere else, so a new version has to be
    // entered here.
    vlt::GroupSprite* row = numberRow("ui011601_02.png", {1, 5, 3}, 0);
    row->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    row->setPosition(PointN(20, height - 20));
    getScene()->getContentRoot()->addChild(row);
}

void TitleScene_Title::addRepairButton(float width, float height) {
    MenuStandardButton* button =
        MenuStandardButton::create("データ修復", [this] { openRepairWindow(); });
    if (button == nullptr)
        return;
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    button->setPosition(PointN(width - 20, height - 20));
    getScene()->getContentRoot()->addChild(button);
    // Only the height changes, to 76, the same as the transfer button. With the top-right anchor
    // the button's top edge stays in place, and the label has to be centred again for the new
    // size.
    const engine::Size resized(button->getContentSize().width, 76);
    button->setContentSize(resized);
    if (engine::Node* label = button->getChildByName("label"))
        label->setPosition(resized.width / 2, resized.height / 2);
}

void TitleScene_Title::addUserIDRow(int32_t userID, float width, float bannerHeight) {
    // Splits the ID into millions, thousands and the rest: 12345678 becomes 12, 345 and 678. The
    // digit count of 3 applies to each group, so 1005 is passed as 0, 1 and 5.
    vlt::GroupSprite* row =
        numberRow("ui011601_03.png", {userID / 1000000, (userID / 1000) % 1000, userID % 1000}, 3);
    row->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    row->setPosition(PointN(width - 20, bannerHeight + 50));
    getScene()->getContentRoot()->addChild(row);
}

void TitleScene_Title::addContactCode(const std::string& contactCode, float width,
                                      float bannerHeight) {
    engine::Label* label =
        engine::Label::createWithTTF("お問い合わせコード " + contactCode, "scmarugo.ttf", 20);
    label->enableOutline(engine::Color4B::BLACK, 3);
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    // Placed 30 below the user ID row, which uses the same right edge.
    label->setPosition(PointN(width - 20, bannerHeight + 20));
    getScene()->getContentRoot()->addChild(label);
}

void TitleScene_Title::setTransferButton() {
    const engine::Size size = screenSize();
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_02.png", engine::ui::Widget::TextureResType::PLIST);
    button->setScale9Enabled(true);
    button->setCapInsets(engine::Rect(17, 17, 6, 6));
    button->setCascadeOpacityEnabled(true);
    button->setContentSize(engine::Size(224, 76));
    button->setZoomScale(0);
    button->setName("transferButton");
    button->setAnchorPoint(engine::Vec2::ANCHOR_TOP_RIGHT);
    // The right edge is 218 in from the screen's, against 20 for the repair button, which shares
    // this row.
    button->setPosition(PointN(size.width - 168 - 50, size.height - 20));
    // The click handler holds the scene and not this sub-screen, since the transfer needs nothing
    // else.
    TitleScene* scene = getScene();
    button->addClickEventListener([scene](engine::Ref*) {
        SoundManager::getInstance().playEffect("mn_m00");
        DataTransferFlow::start(scene);
    });
    engine::Label* label = engine::Label::createWithTTF("データ引き継ぎ", "scmarugo.ttf", 22);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Half of the button's 224 by 76, which puts the label in the middle.
    label->setPosition(112, 38);
    button->addChild(label);
    scene->getContentRoot()->addChild(button);
}

bool TitleScene_Title::onTouchBegan(engine::Touch*) {
    return true;
}

void TitleScene_Title::onTouchEnded(engine::Touch* touch) {
    // The y axis points up, so the band is the highest 60 units: on a screen 1280 high a touch
    // ending at y 1220 or lower logs in, and one at 1221 does not. This keeps touches near the top
    // buttons from starting a login.
    if (touch->getLocation().y <= screenSize().height - kTopBand) {
        SoundManager::getInstance().playEffect("mn_m08");
        // Only requests the change; the login itself is sent from afterLoad().
        getScene()->changeLocalScene(QueueFlag::Leave, 0);
    }
    MyAdMob::getInstance().hide();
}

void TitleScene_Title::afterLoad(QueueFlag, const std::function<void()>& continuation) {
    // The continuation travels with the request, so the change stays pending until the login calls
    // it. The false sets this apart from the data repair, which passes true.
    GameManager::getInstance().sendLoginAPI(getScene(), false, continuation);
}

void TitleScene_Title::destroy(QueueFlag) {
    // Gives back the group that TitleScene filled with the title's pictures before this screen was
    // built.
    TextureManager::getInstance().release(TitleScene::kTextureGroup);
}

void TitleScene_Title::goBack() {
    WindowQueue& queue = WindowQueue::getInstance();
    if (queue.getWindowCount() == 0) {
        openQuitWindow();
    } else if (queue.isCurrentWindowTouchable() &&
               queue.getCurrentWindowName() == kQuitWindowName) {
        queue.closeCurrentWindow(nullptr);
    }
    // Runs in each of the cases above, even when the quit window has just been opened.
    DataTransferFlow::closeAll(getScene()->getContentRoot());
}

void TitleScene_Title::openQuitWindow() {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "", texts->get("title/quit_message"), {texts->get("yes"), texts->get("no")}, level,
        [](WindowBase*, int index) {
            // The answer is acted on after the window has closed. The index is copied because the
            // inner callback runs once the outer one's arguments may be gone.
            WindowQueue::getInstance().closeCurrentWindow([index] {
                if (index == kYesButton)
                    engine::Director::getInstance()->end();
            });
        });
    if (window == nullptr) {
        engine::log("TitleScene_Title: the quit window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->setDisablerFlag(true);
    window->setDisablerGlobalZOrder(level);
    // goBack() recognises the window by this name; without it the back key could not close it.
    window->setName(kQuitWindowName);
    const engine::Size size = screenSize();
    WindowQueue::getInstance().add(window, getScene(),
                                   engine::Vec2(size.width / 2, size.height / 2));
}

void TitleScene_Title::openRepairWindow() {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    TitleScene* scene = getScene();
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "データ修復",
        "セーブデータの修復を行います。<br><br>"
        "<color=255,10,10>表示が何かおかしいと感じられた場合、</color><br>"
        "<color=255,10,10>データ修復をお試しいただくことで</color><br>"
        "<color=255,0,0>改善する場合がございます。</color><br><br>"
        "※プレイデータ等は削除されません。<br>※通信環境のいい場所で行ってください。<br><br>"
        "データ修復を実行しますか?",
        {texts->get("yes"), texts->get("no")}, level, [scene](WindowBase*, int index) {
            WindowQueue::getInstance().closeCurrentWindow([scene, index] {
                // "No" merely closes the window and leaves the ad banner visible.
                if (index != kYesButton)
                    return;
                // The repair is a login request with true and no continuation, so no sub-screen
                // change is waiting for it here.
                GameManager::getInstance().sendLoginAPI(scene, true, nullptr);
                MyAdMob::getInstance().hide();
            });
        });
    if (window == nullptr) {
        engine::log("TitleScene_Title: the data-repair window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->enableGlayOut(level);
    const engine::Size size = screenSize();
    WindowQueue::getInstance().add(window, scene, engine::Vec2(size.width / 2, size.height / 2));
}
