#pragma once

#include "json/Json.h"

#include <functional>
#include <string>

class MenuScene;

// A menu screen's own server request: the busy indicator, the request queued with the game
// manager and a polling task on the menu scene. The task waits for the answer of its API name,
// lets SceneBase::checkResultCode answer the codes with a system-wide meaning (and keeps polling
// then, so that a resent request answers into the same task) and hands any other answer to the
// screen's handler. After the handler it ends the request once: the indicator goes, the next
// queued request is sent, the handler's follow-up runs and the task is removed.
class MenuRequestPoll {
public:
    // What runs once the request is over (a screen change, say); may be empty.
    using FollowUp = std::function<void()>;
    // Applies an answer that the result-code table let through, and says what follows.
    using Handler = std::function<FollowUp(const json11::Json& answer)>;

    // Shows the indicator, queues apiName with body and adds the polling task to scene. The
    // handler and its follow-up must not rely on the screen that sent the request: the task
    // lives on the scene. A request sent behind the player's back (indicator false) shows no
    // indicator and blocks nothing.
    static void send(MenuScene* scene, const std::string& apiName, const json11::Json& body,
                     const Handler& handler, bool indicator = true);
};
