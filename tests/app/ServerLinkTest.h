#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "json/Json.h"
#include "support/AndroidUiTest.h"
#include "support/FakeHttpTransport.h"

class GameManager;
class WindowBase;

namespace server_link_test {

// A scene base with no sub-screens of its own.
class PlainSceneBase : public SceneBase {
public:
    static PlainSceneBase* create();

protected:
    PlainSceneBase() = default;
};

// A running scene holding a plain scene base (child 1), the app's Android side, the window
// frames, a text table and the loading animation, and the fake HTTP transport in front of the
// game manager's API client (whose base URL stays empty, so a request's URL is its API name).
class ServerLinkTest : public AndroidUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GameManager& manager();
    // The API names of every request sent so far, oldest first.
    std::vector<std::string> sentNames() const;
    // The "data" and the whole envelope of the request sent last.
    json11::Json lastSentEnvelope() const;
    // Answers the request in flight and steps the frames in which the answer is delivered and
    // polled.
    void answer(const json11::Json& response);
    void answerCode(int code) { answer(json11::Json::object{{"result_code", code}}); }

    // The window the queue shows, or null.
    WindowBase* shownWindow() const;
    // The texts of every label under node, in drawing order of the scene graph ("<br>" shows
    // as a line break).
    static std::vector<std::string> texts(const engine::Node* node);
    // Lets the shown window finish opening, taps its button and lets the close run out.
    void tapWindowButton(int index);
    // The scene base of the running scene, or null when it is not of type T.
    template <class T>
    T* runningSceneBase() const;

    std::shared_ptr<FakeHttpTransport> transport;
    PlainSceneBase* scene = nullptr;
};

// The scene base (child 1) of an engine scene, or null when it is not of type T.
template <class T>
T* sceneBaseOf(engine::Scene* scene) {
    if (scene == nullptr || scene->getChildrenCount() < 2)
        return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(1));
}

template <class T>
T* ServerLinkTest::runningSceneBase() const {
    return sceneBaseOf<T>(runningScene());
}

}  // namespace server_link_test
