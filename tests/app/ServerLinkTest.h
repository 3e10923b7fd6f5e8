#pragma once

#include <string>
#include <vector>

#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "json/Json.h"
#include "support/ScreenTest.h"

class GameManager;

namespace server_link_test {

// A scene base with no sub-screens of its own.
class PlainSceneBase : public SceneBase {
public:
    static PlainSceneBase* create();

protected:
    PlainSceneBase() = default;
};

// The screen fixture running a scene that holds a plain scene base (child 1).
class ServerLinkTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    GameManager& manager();
    // The API names of every request sent so far, oldest first.
    std::vector<std::string> sentNames() const { return server->receivedNames(); }
    // The envelope of the request sent last, its "data" deciphered.
    json11::Json lastSentEnvelope() const { return server->lastReceived().envelope; }
    void answerCode(int code) { answerPending(json11::Json::object{{"result_code", code}}); }

    PlainSceneBase* scene = nullptr;
};

// The scene base (child 1) of an engine scene, or null when it is not of type T.
template <class T>
T* sceneBaseOf(engine::Scene* scene) {
    if (scene == nullptr || scene->getChildrenCount() < 2)
        return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(1));
}

}  // namespace server_link_test
