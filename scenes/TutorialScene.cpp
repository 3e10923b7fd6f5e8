/*
 * Runs the tutorial's sub-screens on one content root. init() checks the data signature and loads
 * three picture sheets; when they are ready, openFirstLocalScene() picks the entry point from the
 * mode and, for an unfinished tutorial, from the saved step. setLocalScene() then swaps the
 * screens, and the sub-screens can put a shared title bar on the root, which disappears with the
 * next swap.
 */
#include "scenes/TutorialScene.h"

#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Scale9Sprite.h"
#include "scenes/TutorialScene_InputName.h"
#include "scenes/TutorialScene_PartnerSelect.h"
#include "scenes/TutorialScene_Terms.h"
#include "scenes/TutorialScene_Welcome.h"
#include "ui/LayoutPoints.h"
#include "ui/MyButton.h"

namespace {

constexpr int32_t kNewPlayer = 0;
constexpr int32_t kUnfinishedTutorial = 1;

}  // namespace

engine::Scene* TutorialScene::createScene(int32_t mode) {
    engine::Scene* scene = engine::Scene::create();
    if (TutorialScene* tutorial = TutorialScene::create(mode))
        scene->addChild(tutorial);
    return scene;
}

TutorialScene* TutorialScene::create(int32_t mode) {
    auto* tutorial = new TutorialScene();
    return engine::finishCreate(tutorial, tutorial->init(mode));
}

bool TutorialScene::init(int32_t mode) {
    // The signature is checked only after the base is ready, and a failure of either stops before
    // textures are requested.
    if (!SceneBase::init() || !GameManager::getInstance().verifyDataSignature())
        return false;
    mMode = mode;
    setName("TutorialScene");
    for (const char* name : {"mbg", "menu01", "tutorial01"}) {
        addRequiredTexture(std::string(name) + ".png", kTextureGroup);
        addRequiredPlist(std::string(name) + ".plist", kTextureGroup);
    }
    // The sub-screens and the title bar use frames from these sheets, so the root and the first
    // screen wait for the load.
    loadTextures([this] {
        createAndAddContentRoot();
        openFirstLocalScene();
    });
    return true;
}

void TutorialScene::openFirstLocalScene() {
    if (mMode == kNewPlayer) {
        changeLocalScene(QueueFlag::Reset, kInputNameScene);
    } else if (mMode == kUnfinishedTutorial) {
        const int32_t step = UserData::getInstance().getTutorialStep();
        // Steps 0 and 1 resume at the partner selection; a later step, such as 2, resumes at the
        // welcome screen.
        changeLocalScene(QueueFlag::Reset,
                         step == 0 || step == 1 ? kPartnerSelectScene : kWelcomeScene);
    } else {
        engine::log("TutorialScene: mode %d has no first sub-screen", static_cast<int>(mMode));
    }
}

void TutorialScene::setLocalScene(int32_t number) {
    SceneBase::setLocalScene(number);
    // Also removes the title bar, so a screen that wants one has to create it again.
    if (engine::Node* root = getContentRoot())
        root->removeAllChildren();
    LocalSceneBase* localScene = nullptr;
    switch (number) {
        case kInputNameScene:
            localScene = TutorialScene_InputName::create(this);
            break;
        case kPartnerSelectScene:
            localScene = TutorialScene_PartnerSelect::create(this);
            break;
        case kTermsScene:
            localScene = TutorialScene_Terms::create(this);
            break;
        case kWelcomeScene:
            localScene = TutorialScene_Welcome::create(this);
            break;
        default:
            // An unknown number, 0 included, leaves the root empty and builds nothing.
            return;
    }
    if (localScene != nullptr)
        mLocalScene = localScene;
}

// Needs the content root, so it works only after the textures have loaded; otherwise it logs and
// adds nothing. An empty onBack gives a bar without a back button.
void TutorialScene::createAndAddTitleWindow(const std::string& title,
                                            const std::function<void()>& onBack) {
    engine::Node* root = getContentRoot();
    engine::ui::Scale9Sprite* window = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_06.png", engine::Rect(0, 0, 11, 64));
    if (root == nullptr || window == nullptr) {
        engine::log("TutorialScene: the title bar \"%s\" could not be made", title.c_str());
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    window->setContentSize(engine::Size(512, 64));
    window->setName(kTitleWindowName);
    window->setPosition(PointF(0, 8));
    root->addChild(window, 1);

    const engine::Size size = window->getContentSize();
    float buttonRight = 0;
    if (MyButton* back = MyButton::createWithSpriteFrameName("mui000101_07.png", 88)) {
        back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        back->setPosition(56, size.height / 2);
        // Measured even when the button is not added below, so titles sit at the same place with
        // and without it.
        buttonRight = back->getPositionX() + back->getContentSize().width;
        if (onBack) {
            // The handler keeps its own copy of onBack, as the reference ends with this call.
            back->addClickEventListener([onBack](engine::Ref*) { onBack(); });
            window->addChild(back);
        }
    }
    engine::Label* label = engine::Label::createWithTTF(title, "scmarugo.ttf", 30);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setColor(engine::Color3B::WHITE);
    // Centres the title between the button's right edge and the end of the bar: a button 64 wide
    // ends at 120, and 256 + 60 = 316 is midway between 120 and 512.
    label->setPosition(size.width / 2 + buttonRight / 2, size.height / 2);
    window->addChild(label);
}

// Found by name on each call and not stored, so no stale pointer remains after the root is
// cleared; null when there is no bar.
engine::Node* TutorialScene::getTitleWindow() const {
    engine::Node* root = getContentRoot();
    return root == nullptr ? nullptr : root->getChildByName(kTitleWindowName);
}
