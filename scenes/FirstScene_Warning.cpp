/*
 * Shows the boot notice for a moment and then moves on to the download. init() names the optional
 * textures, afterLoad() holds the continuation back until they are loaded, and beforeFunc() puts
 * the text on the content root with a timed sequence whose last step asks for the next sub-screen.
 */
#include "scenes/FirstScene_Warning.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/Task.h"

namespace {

constexpr int32_t kBootGroup = -1;
// The float literal matters: 1 / 3 in integers would be 0 and the fades would vanish. Two fades
// and the pause make about 2.17 seconds.
constexpr float kFadeSeconds = 1.0f / 3;
constexpr float kShownSeconds = 1.5f;

}  // namespace

FirstScene_Warning* FirstScene_Warning::create(FirstScene* scene) {
    auto* localScene = new FirstScene_Warning();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool FirstScene_Warning::init(FirstScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    scene->addOptionalTexture("common.png", kBootGroup);
    scene->addOptionalTexture("nowloading.png", kBootGroup);
    scene->addOptionalPlist("common.plist", kBootGroup);
    setAnimated(false);
    return true;
}

void FirstScene_Warning::beforeFunc() {
    FirstScene* scene = getScene();
    engine::Node* root = scene->getContentRoot();
    vlt::MultiLineLabel* label =
        vlt::MultiLineLabel::create(vlt::LocalizeString::getInstance()->get("first/notes"),
                                    "scmarugo.ttf", 25, 40, engine::TextHAlignment::CENTER);
    if (label == nullptr) {
        // Without the notice the boot goes on at once.
        engine::log("FirstScene_Warning: the notice could not be made");
        scene->changeLocalScene(QueueFlag::Reset, FirstScene::kDownloadScene);
        return;
    }
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Starts invisible, because FadeTo runs from the current opacity and the first fade has to
    // rise from 0 to 255.
    label->setOpacity(0);
    const engine::Size size = root->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    root->addChild(label);
    // The steps run one after another, so the change comes only after the text has faded out; the
    // closing nullptr ends the argument list.
    label->runAction(engine::Sequence::create(
        engine::FadeTo::create(kFadeSeconds, 255), engine::DelayTime::create(kShownSeconds),
        engine::FadeTo::create(kFadeSeconds, 0), engine::CallFunc::create([scene] {
            scene->changeLocalScene(QueueFlag::Reset, FirstScene::kDownloadScene);
        }),
        nullptr));
}

// Polls once per frame. The continuation is copied into the task, since the reference does not
// outlast this call.
void FirstScene_Warning::afterLoad(QueueFlag, const std::function<void()>& continuation) {
    FirstScene* scene = getScene();
    scene->addChild(vlt::Task::create([scene, continuation](vlt::Task* task, float) {
        if (!scene->isOptionalTextureLoaded())
            return;
        // The optional data is loaded before the continuation, so whatever follows finds it ready.
        scene->loadOptionalData();
        continuation();
        // Comes last, as removal can destroy the lambda that holds the continuation.
        task->removeFromParent();
    }));
}
