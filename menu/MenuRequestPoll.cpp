/*
 * Queues a request with the game manager and lets a task on the menu scene poll until its answer
 * is in. The answer passes the scene's result-code check and then the handler, and only after that
 * does the next queued request get its turn.
 */
#include "menu/MenuRequestPoll.h"

#include "app/GameManager.h"
#include "engine/Log.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"

#include <memory>

void MenuRequestPoll::send(MenuScene* scene, const std::string& apiName, const json11::Json& body,
                           const Handler& handler, bool indicator) {
    if (indicator)
        scene->createAndAddIndicator();
    GameManager::getInstance().sendRequest(apiName, body);
    // The handler may show windows that run frames of their own; the request ends only once.
    auto ended = std::make_shared<bool>(false);
    vlt::Task* task =
        vlt::Task::create([scene, apiName, handler, ended, indicator](vlt::Task* self, float) {
            GameManager& manager = GameManager::getInstance();
            if (*ended || !manager.isResponseData(apiName))
                return;
            const json11::Json answer = manager.getAPIClient().GetResponseData();
            if (!scene->checkResultCode(answer["result_code"].int_value()))
                return;
            *ended = true;
            // An empty handler is allowed: the request then ends in the same way, without a
            // follow-up.
            const FollowUp followUp = handler ? handler(answer) : FollowUp();
            if (indicator)
                scene->removeIndicator();
            manager.nextRequest();
            if (followUp)
                followUp();
            // Removal comes last because the task holds this lambda, whose captures the steps
            // above still use.
            self->removeFromParent();
        });
    if (task == nullptr) {
        engine::log("MenuRequestPoll: no task for \"%s\"", apiName.c_str());
        return;
    }
    scene->addChild(task);
}
