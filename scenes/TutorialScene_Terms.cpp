/*
 * Shows the terms page with its two web page buttons and the choice to agree or disagree. The
 * layout nests groups: a framed column of texts and page buttons above a row of answers. The
 * answer buttons only ask the scene to change sub-screen; the server hears of it in afterLoad,
 * which reports the step and the chosen partner unless the player is going back. Web pages open as
 * queued windows, and the title bar's back button waits until that queue is empty.
 */
#include "scenes/TutorialScene_Terms.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/WebPageSettings.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "json/Json.h"
#include "ui/BrowserWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyButton2.h"
#include "ui/WindowQueue.h"

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

engine::Node* spacer(float size) {
    return vlt::SpaceSprite::create(size);
}

// A framed button opening a web page, labelled with the page's name.
MyButton2* pageButton(const std::string& label, float width, const std::function<void()>& onClick) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui020101_01.png", engine::ui::Widget::TextureResType::PLIST);
    button->setCapInsets(engine::Rect(21, 21, 14, 30));
    button->setScale9Enabled(true);
    // No zoom when pressed, so the framed button and its label keep their size.
    button->setZoomScale(0);
    button->setContentSize(engine::Size(width, 72));
    button->setName(label);
    button->addClickEventListener([onClick](engine::Ref*) { onClick(); });
    engine::Label* title = engine::Label::createWithTTF(label, "scmarugo.ttf", 25);
    title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Half of the width and of the fixed height of 72, which centres the label on the button.
    title->setPosition(width / 2, 36);
    button->addChild(title);
    return button;
}

}  // namespace

TutorialScene_Terms* TutorialScene_Terms::create(TutorialScene* scene) {
    auto* localScene = new TutorialScene_Terms();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool TutorialScene_Terms::init(TutorialScene* scene) {
    return LocalSceneBase::init(scene);
}

void TutorialScene_Terms::initScene() {
    TutorialScene* scene = getScene();
    engine::Node* root = scene->getContentRoot();
    // Made before centreBelowTitle is used, so that the column is centred in the room under the
    // bar.
    scene->createAndAddTitleWindow(text("terms"), [this] { goBack(); });
    addSideDecorations();

    vlt::GroupSprite* outer = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    outer->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    outer->setPosition(centreBelowTitle());
    root->addChild(outer);

    vlt::GroupSprite* inner = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    inner->addSprite(engine::Label::createWithTTF(text("tutorial/terms/title"), "scmarugo.ttf", 25),
                     engine::Vec2::ZERO);
    inner->addSprite(spacer(40), engine::Vec2::ZERO);
    inner->addSprite(vlt::MultiLineLabel::create(text("tutorial/terms/message"), "scmarugo.ttf", 20,
                                                 30, engine::TextHAlignment::CENTER),
                     engine::Vec2::ZERO);
    inner->addSprite(spacer(20), engine::Vec2::ZERO);
    // The two buttons and the gap add up to 216 + 25 + 320 = 561 across.
    vlt::GroupSprite* pages = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    pages->addSprite(pageButton(text("terms"), 216, [this] { openTermsPage(); }),
                     engine::Vec2::ZERO);
    pages->addSprite(spacer(25), engine::Vec2::ZERO);
    pages->addSprite(pageButton(text("privacy_policy"), 320, [this] { openPrivacyPolicyPage(); }),
                     engine::Vec2::ZERO);
    inner->addSprite(pages, engine::Vec2::ZERO);
    // A missing frame costs the texts and page links, but the answers are still added below, so
    // the player can go on or back.
    if (MenuStandardWindow* window = MenuStandardWindow::create(inner)) {
        outer->addSprite(window, engine::Vec2::ZERO);
    } else {
        engine::log("TutorialScene_Terms: the frame is missing");
    }
    outer->addSprite(spacer(47), engine::Vec2::ZERO);

    vlt::GroupSprite* answers = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    for (MenuStandardButton* button :
         {MenuStandardButton::create(text("tutorial/terms/degree"), [this] { onDisagree(); }),
          MenuStandardButton::create(text("tutorial/terms/agree"), [this] { onAgree(); })}) {
        if (button == nullptr) {
            engine::log("TutorialScene_Terms: an answer button could not be made");
            continue;
        }
        // The gap goes in only before a button that follows another, so if one cannot be made the
        // remaining one stands alone without a stray gap.
        if (!answers->getChildren().empty())
            answers->addSprite(spacer(80), engine::Vec2::ZERO);
        answers->addSprite(button, engine::Vec2::ZERO);
    }
    outer->addSprite(answers, engine::Vec2::ZERO);
}

void TutorialScene_Terms::openTermsPage() {
    openPage("terms", kTermsPath);
}

void TutorialScene_Terms::openPrivacyPolicyPage() {
    openPage("privacy_policy", kPrivacyPolicyPath);
}

// Both pages come through here; titleKey is a text key, while path is turned into the full address
// by WebPageSettings. The drawing level is reserved before the window is created with it and
// returned if creation fails.
void TutorialScene_Terms::openPage(const std::string& titleKey, const std::string& path) {
    SoundManager::getInstance().playEffect("mn_m00");
    const float level = GZOrderManager::getInstance().pushBack();
    BrowserWindow* window = BrowserWindow::create(
        text(titleKey), WebPageSettings::getInstance().makerSitePage(path), {text("close")}, level,
        [](WindowBase*, int) { WindowQueue::getInstance().closeCurrentWindow(nullptr); });
    if (window == nullptr) {
        engine::log("TutorialScene_Terms: the page \"%s\" could not be shown", path.c_str());
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->setDisablerFlag(true);
    // The window's disabler is given the same level that was reserved for the window.
    window->setDisablerGlobalZOrder(level);
    const engine::Size size = GameManager::getInstance().getSize();
    // The window is added to the scene itself, not to the content root, so its centre comes from
    // the game's size rather than the root's.
    WindowQueue::getInstance().add(window, getScene(),
                                   engine::Vec2(size.width / 2, size.height / 2));
}

void TutorialScene_Terms::onDisagree() {
    // The 0 is none of the sub-screen numbers 1 to 4; going back relies on the history, onto which
    // the partner choice pushed this page.
    getScene()->changeLocalScene(QueueFlag::Back, 0);
}

void TutorialScene_Terms::onAgree() {
    // Reset rather than Push, so the welcome text does not have this page behind it to go back to.
    getScene()->changeLocalScene(QueueFlag::Reset, TutorialScene::kWelcomeScene);
}

void TutorialScene_Terms::goBack() {
    // Ignores the press while a web page window is still in the queue, so this sub-screen is not
    // left underneath it.
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    getScene()->changeLocalScene(QueueFlag::Back, 0);
    SoundManager::getInstance().playEffect("mn_m01");
}

void TutorialScene_Terms::afterLoad(QueueFlag flag, const std::function<void()>& continuation) {
    // Going back accepts nothing, so no step is sent and the change continues at once.
    if (flag == QueueFlag::Back) {
        continuation();
        return;
    }
    // The partner is sent as the page number counted from 1, not as the chara ID: the third page
    // has index 2 and is sent as 3, although its chara ID is 9.
    const json11::Json request = json11::Json::object{
        {"tutorial_step", 2}, {"select_character", getScene()->getSelectedCharaIndex() + 1}};
    // Unlike the partner choice, this does not look at the stored step first, so each time the
    // page is left other than by going back the request is sent with the current partner.
    sendTutorialStep(request, 2, nullptr, continuation);
}
