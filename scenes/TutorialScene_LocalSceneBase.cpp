/*
 * Shared helpers for the tutorial's sub-screens: layout measured from the content root and title
 * bar, and a send-and-poll step. sendTutorialStep hides the waiting from its callers, who only
 * pass a continuation that runs once the server has accepted the step and it is saved locally.
 */
#include "scenes/TutorialScene_LocalSceneBase.h"

#include "app/GameManager.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/Task.h"
#include "json/Json.h"

TutorialScene* TutorialScene_LocalSceneBase::getScene() const {
    return static_cast<TutorialScene*>(LocalSceneBase::getScene());
}

void TutorialScene_LocalSceneBase::addSideDecorations() {
    engine::Node* root = getScene()->getContentRoot();
    // The same picture is used twice, anchored at its right middle on x 360. Unrotated it reaches
    // left from there; turned by 180 degrees about that point it reaches right.
    for (const float rotation : {0.0f, 180.0f}) {
        engine::Sprite* half = engine::Sprite::createWithSpriteFrameName("mui100101_01.png");
        if (half == nullptr) {
            engine::log("TutorialScene: the side decoration is missing");
            return;
        }
        half->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        half->setPosition(360, root->getContentSize().height / 2);
        half->setRotation(rotation);
        root->addChild(half);
    }
}

engine::Vec2 TutorialScene_LocalSceneBase::centreBelowTitle() const {
    const TutorialScene* scene = getScene();
    const engine::Node* root = scene->getContentRoot();
    const engine::Node* title = scene->getTitleWindow();
    // With a root 1000 high and a bar 100 high the result is 500 - 50 = 450. Without a bar it is
    // the plain centre.
    const float titleHeight = title != nullptr ? title->getContentSize().height : 0;
    return engine::Vec2(root->getContentSize().width / 2,
                        root->getContentSize().height / 2 - titleHeight / 2);
}

void TutorialScene_LocalSceneBase::sendTutorialStep(
    const json11::Json& request, int32_t step,
    const std::function<void(const json11::Json& answer)>& onStored,
    const std::function<void()>& continuation) {
    TutorialScene* scene = getScene();
    scene->createAndAddIndicator();
    GameManager::getInstance().sendRequest("send_tutorial", request);
    // The closure holds the scene, not this sub-screen, and the task goes when the content root is
    // emptied.
    scene->getContentRoot()->addChild(
        vlt::Task::create([scene, step, onStored, continuation](vlt::Task* task, float) {
            GameManager& manager = GameManager::getInstance();
            if (!manager.isResponseData("send_tutorial"))
                return;
            const json11::Json answer = manager.getAPIClient().GetResponseData();
            const int code = answer["result_code"].int_value();
            if (!scene->checkResultCode(code))
                return;
            if (code != 0) {
                scene->createAndAddRetryWindow();
                return;
            }
            manager.updateData(answer);
            UserData& user = UserData::getInstance();
            // Saved before the callbacks run, so whatever they start already reads the new step.
            user.setInt("send_tutorial_step", step);
            user.saveLocalData();
            // NOTE: the indicator goes before onStored: a new scene made there resets the
            // drawing levels, which the indicator's removal would then lower below the first.
            scene->removeIndicator();
            if (onStored)
                onStored(answer);
            manager.nextRequest();
            continuation();
            // Last, because onStored and continuation are stored in this task's closure.
            task->removeFromParent();
        }));
}
