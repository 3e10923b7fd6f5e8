#pragma once

#include "engine/Node.h"
#include "host/AndroidApp.h"
#include "host/HostSettings.h"
#include "json/Json.h"
#include "support/EngineTest.h"
#include "support/InProcessGameServer.h"
#include "support/TemporaryFolder.h"
#include "tools/scenario-player/ScreenProbe.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class LocalSceneBase;
class SceneBase;
class WindowBase;

namespace testing_support {

// The fixture of every scene and screen test. On the engine fixture it adds the app's Android
// side (device settings from adjustSettings, the data file's signature valid), the enciphered
// preference store in the test's folder, master files written by the test, the text table, the
// window frames and the animation lengths of tests/fixtures, placeholders for any other missing
// picture, and the game manager's API client (plain envelope) in front of an in-process game
// server. Every frame moves the fixed clock with it and lets the server answer first. The test
// drives the game as a player would and never runs a frame loop of its own.
class ScreenTest : public EngineTest {
protected:
    // The base URL the API client is given.
    static constexpr const char* kBaseUrl = "https://game.test/api/";

    void SetUp() override;
    void TearDown() override;
    // Device settings of the Android side, before it is made.
    virtual void adjustSettings(host::HostSettings&) {}

    // The server answers, then the frame runs; the clock moves by whole seconds as the frames'
    // time adds up to them, so countdowns and stamina follow runFrames and runSeconds.
    void stepFrame(float dt) override;
    // Moves the clock at once, with no frame (time spent away from the game).
    void jumpClock(time_t seconds);
    // Steps frames until condition holds, at most maxSeconds' worth; fails the test, naming
    // what was awaited, and returns false when it never held.
    bool runUntil(const std::function<bool()>& condition, const std::string& what,
                  float maxSeconds = 10);

    // Player data: "result" blocks of a server answer from tests/fixtures/screen/name (or given
    // whole), handed to the game manager as a login would, which stores them.
    void loadPlayerFixture(const std::string& fixtureName);
    void loadPlayerData(const json11::Json& answer);
    // A master file in the first search path.
    void writeMaster(const std::string& name, const std::string& text);
    // The deciphered text stored under name ("" when none); storing flushes, as an earlier run
    // would have left it; restart drops whatever was not flushed.
    static std::string stored(const std::string& name);
    static void store(const std::string& name, const std::string& text);
    static void restart();
    // Answers the oldest pending request now and steps the two frames in which the answer
    // arrives and the game manager's poller hands it over; fails the test when none is pending.
    void answerPending(const json11::Json& answer);
    // Switches the client and the server to the two-layer enciphered envelope with that inner
    // key (as after a login that gave it).
    void useEncipheredEnvelope(const std::string& sharedKey);
    // Whether the data file's signature verifies (it does unless a test says otherwise).
    void setSignatureValid(bool valid);

    // The running scene's layer (child 1) as T, and its current sub-screen as T; null when
    // there is none or it is of another type.
    template <class T>
    T* sceneBase() const {
        return dynamic_cast<T*>(sceneBaseNode());
    }
    template <class T>
    T* localScene() const {
        return dynamic_cast<T*>(currentLocalScene());
    }

    // The first node, depth first, showing text (a label's string; a multi-line label's shown
    // text, "<br>" as a line break and colour marks dropped) under root (the running scene by
    // default); null when none.
    engine::Node* findNodeByText(const std::string& text, const engine::Node* root = nullptr) const;
    // The text a label or multi-line label shows; "" for other nodes.
    static std::string textOf(const engine::Node* node);
    // The texts of every label and multi-line label under node (itself included), in children
    // order.
    static std::vector<std::string> textsUnder(const engine::Node* node);
    // The first node of type T under root (root itself included), depth first in children
    // order; null when none or root is null.
    template <class T>
    static T* findNodeOfType(engine::Node* root) {
        return screen_probe::findOfType<T>(root);
    }

    // Taps a node as a player would, and only when a player could (screen_probe::tapNode).
    // Otherwise the test fails, saying which node and why, and nothing is clicked. Returns
    // whether the tap happened.
    bool tapVisible(engine::Node* node, const std::string& description = "the node");
    bool tapNamed(const std::string& name, const engine::Node* root = nullptr);
    bool tapText(const std::string& text, const engine::Node* root = nullptr);

    // The window the window queue shows now (not one interrupted behind it), its name, the
    // labels of its buttons and every text it shows; null, "" and empty on an empty queue.
    static WindowBase* shownWindow();
    static std::string shownWindowName();
    static std::vector<std::string> shownWindowButtons();
    static std::vector<std::string> shownWindowTexts();
    // Lets the shown window finish opening, taps its button (by index or label) and lets the
    // close run out; fails the test when there is no such window or button.
    bool tapWindowButton(int index);
    bool tapWindowButton(const std::string& label);

    // Ends at once every finite play of the animation players under root (the running scene by
    // default), each calling its end callback; endless plays go on. Returns how many ended.
    int endAnimations(engine::Node* root = nullptr);

    // The sound effects played since the test began (file names).
    static std::vector<std::string> soundsPlayed();

    TemporaryFolder folder;
    host::HostSettings settings;
    std::unique_ptr<host::AndroidApp> app;
    std::unique_ptr<InProcessGameServer> server;

private:
    engine::Node* sceneBaseNode() const;
    LocalSceneBase* currentLocalScene() const;

    TemporaryFolder mMasters;
    // Frame time not yet moved onto the clock.
    double mUnclockedTime = 0;
};

}  // namespace testing_support
