/*
 * Runs whole game screens inside a test: it builds the app, a private preference store and a fake
 * server, then steps frames, finds nodes by name or text and taps them. Within a frame the server
 * answers first, the clock follows and the engine steps last, so helpers that wait by running
 * frames also move requests along. Window helpers ask the window queue afresh, since the frames
 * between two calls may change what is shown. Failed taps and waits record a test failure and
 * return false, so the test itself goes on.
 */
#include "support/ScreenTest.h"

#include "app/GameManager.h"
#include "app/SceneBase.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/network/HttpClient.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "host/AndroidApp.h"
#include "platform/EncryptedUserDefault.h"
#include "support/BridgeTest.h"
#include "support/UiTest.h"
#include "ui/WindowBase.h"
#include "ui/WindowButtonBase.h"
#include "ui/WindowQueue.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// The store's key, as the device ID would give it.
constexpr const char* kStoreKey = "a1b2c3d4e5f60718";

std::string fixturePath(const std::string& folder) {
    return std::string(HOLLOWICK_TEST_FIXTURES) + "/" + folder;
}

}  // namespace

// The order matters: the settings are complete before the app is built from them, and the store's
// folder and key are set before a test stores anything. The server comes near the end, on a newly
// installed transport and an emptied main thread queue.
void ScreenTest::SetUp() {
    engine::FileUtils::getInstance()->reset();
    settings.dataFolder = folder.file("data");
    // Last chance to change the settings, as the app is constructed from them on the next line.
    adjustSettings(settings);
    app = std::make_unique<host::AndroidApp>(settings);
    EngineTest::SetUp();
    engine::UserDefault::getInstance()->setStoreFolder(folder.path());
    EncryptedUserDefault::getInstance().setKey(kStoreKey);

    // The test's own master folder is listed first, ahead of the shared fixtures.
    engine::FileUtils::getInstance()->setSearchPaths(
        {mMasters.path(), uiFixturesPath(), fixturePath("app")});
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("windows.plist");
    engine::TextureCache::setPlaceholdersForMissingArt(true);
    vlt::LocalizeString::getInstance()->load();
    engine::AudioEngine::clearCallLog();

    engine::MainThreadQueue::getInstance().clear();
    server = std::make_unique<InProcessGameServer>(FakeHttpTransport::install());
    GameManager::getInstance().getAPIClient().SetServerUrl(kBaseUrl);
    setSignatureValid(true);
}

// Windows and scenes go first, while the caches, the transport and the app they may reach still
// exist. The server is dropped once the client has let go of the transport.
void ScreenTest::TearDown() {
    releaseWindows();
    EngineTest::TearDown();
    releaseUiCaches();
    ss::ResourceManager::getInstance()->removeAllData();
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
    engine::MainThreadQueue::getInstance().clear();
    engine::AutoreleasePool::getInstance()->clear();
    server.reset();
    // Reads the app's main environment, so the app must outlive this check.
    expectNothingHeld(app->mainEnvironment());
    app.reset();
}

// The clock counts whole seconds, so fractions gather in mUnclockedTime until they make one. With
// steps of 0.4 s the sum reaches 1.2 at the third frame; the clock then advances by 1 and about
// 0.2 is carried over.
void ScreenTest::stepFrame(float dt) {
    server->serve();
    mUnclockedTime += dt;
    // A small allowance keeps sixty frames of 1/60 s from falling short of a second.
    const double wholeSeconds = std::floor(mUnclockedTime + 1e-6);
    if (wholeSeconds >= 1) {
        engine::Clock::advance(static_cast<time_t>(wholeSeconds));
        // The allowance can leave a tiny negative rest, such as 0.9999999 less 1, which later
        // frames make up, so no time is gained in the long run.
        mUnclockedTime -= wholeSeconds;
    }
    EngineTest::stepFrame(dt);
}

// Moves only the clock: no frame runs, no request is served and the gathered fraction of a second
// stays as it is.
void ScreenTest::jumpClock(time_t seconds) {
    engine::Clock::advance(seconds);
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the final frame still counts.
bool ScreenTest::runUntil(const std::function<bool()>& condition, const std::string& what,
                          float maxSeconds) {
    const int frames = static_cast<int>(std::ceil(maxSeconds / kFrameTime));
    for (int frame = 0; frame < frames; ++frame) {
        if (condition())
            return true;
        runFrames(1);
    }
    if (condition())
        return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what << " in vain";
    return false;
}

// A failed ASSERT returns from this function only; the calling test continues unless it checks for
// a fatal failure itself.
void ScreenTest::loadPlayerFixture(const std::string& fixtureName) {
    std::ifstream file(fixturePath("screen") + "/" + fixtureName, std::ios::binary);
    ASSERT_TRUE(file) << "no player-data fixture " << fixtureName;
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    const json11::Json answer = json11::Json::parse(text.str(), error);
    ASSERT_EQ(error, "") << fixtureName;
    loadPlayerData(answer);
}

void ScreenTest::loadPlayerData(const json11::Json& answer) {
    GameManager::getInstance().updateData(answer);
}

void ScreenTest::writeMaster(const std::string& name, const std::string& text) {
    mMasters.write(name, text);
}

std::string ScreenTest::stored(const std::string& name) {
    return EncryptedUserDefault::getInstance().getStringForKey(name, "");
}

void ScreenTest::store(const std::string& name, const std::string& text) {
    EncryptedUserDefault::getInstance().setStringForKey(name, text);
    // Without the flush a later restart() could drop the value.
    EncryptedUserDefault::getInstance().flush();
}

void ScreenTest::restart() {
    engine::UserDefault::getInstance()->reload();
}

void ScreenTest::answerPending(const json11::Json& answer) {
    // Stops here when nothing is pending, so that the two frames below do not run for an answer
    // that was never given.
    ASSERT_GT(server->pendingCount(), 0u) << "no request is pending to be answered";
    server->answerPending(answer);
    // The client delivers an answer when the main thread queue is drained, so frames must run
    // before its effect can be seen.
    runFrames(2);
}

// Client and server switch together, with the same key on both sides. Call it before requests are
// sent: a plain one that the server has not read yet would be taken for enciphered and fail the
// test, except "login" and "launch", which stay plain.
void ScreenTest::useEncipheredEnvelope(const std::string& sharedKey) {
    APIClient& client = GameManager::getInstance().getAPIClient();
    client.SetEncrypted(true);
    client.SetAuthKey(sharedKey);
    server->setEnciphered(true);
    server->setSharedKey(sharedKey);
}

// Answers the app's Java signature check, a method of three strings that returns a boolean, with a
// fixed verdict. The lambda holds its own copy of valid, so another verdict needs another call.
void ScreenTest::setSignatureValid(bool valid) {
    app->runtime().registerBooleanMethod(
        "jp/co/velta/hollowick/RSA", "verifySignature",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
        [valid](const host::JavaCall&) { return valid; });
}

// The node is taken by position, as the scene's second child; with fewer children the result is
// null, not an access out of range.
engine::Node* ScreenTest::sceneBaseNode() const {
    engine::Scene* scene = runningScene();
    if (scene == nullptr || scene->getChildrenCount() < 2)
        return nullptr;
    return scene->getChildren().at(1);
}

LocalSceneBase* ScreenTest::currentLocalScene() const {
    const SceneBase* base = sceneBase<SceneBase>();
    return base == nullptr ? nullptr : base->getLocalScene();
}

// Searches depth first and returns the first exact match in child order. The root itself is not
// compared, only what lies under it, and visibility plays no part, so a hidden text can be found
// too.
engine::Node* ScreenTest::findNodeByText(const std::string& text, const engine::Node* root) const {
    if (root == nullptr)
        root = runningScene();
    if (root == nullptr)
        return nullptr;
    for (engine::Node* child : root->getChildren()) {
        // A multi-line label is met before the label inside it, so the outer node is found.
        if ((dynamic_cast<const engine::Label*>(child) != nullptr ||
             dynamic_cast<const vlt::MultiLineLabel*>(child) != nullptr) &&
            textOf(child) == text)
            return child;
        if (engine::Node* found = findNodeByText(text, child))
            return found;
    }
    return nullptr;
}

std::string ScreenTest::textOf(const engine::Node* node) {
    return screen_probe::textOf(node);
}

// Hidden texts are included, so a text in this list need not be visible on the screen.
std::vector<std::string> ScreenTest::textsUnder(const engine::Node* node) {
    return screen_probe::textsUnder(node, screen_probe::HiddenTexts::Included);
}

// The probe decides whether the node can be tapped and gives the reason when it cannot, which goes
// into the failure message.
bool ScreenTest::tapVisible(engine::Node* node, const std::string& description) {
    std::string why;
    if (screen_probe::tapNode(node, why))
        return true;
    ADD_FAILURE() << "cannot tap " << description << ": " << why;
    return false;
}

bool ScreenTest::tapNamed(const std::string& name, const engine::Node* root) {
    return tapVisible(findNode(name, root), "the node named \"" + name + "\"");
}

bool ScreenTest::tapText(const std::string& text, const engine::Node* root) {
    return tapVisible(findNodeByText(text, root), "the text \"" + text + "\"");
}

WindowBase* ScreenTest::shownWindow() {
    return WindowQueue::getInstance().getCurrentWindow();
}

std::string ScreenTest::shownWindowName() {
    return WindowQueue::getInstance().getCurrentWindowName();
}

std::vector<std::string> ScreenTest::shownWindowButtons() {
    std::vector<std::string> labels;
    if (WindowBase* window = shownWindow()) {
        for (int i = 0; i < window->getButtonCount(); ++i) {
            const std::vector<std::string> texts = textsUnder(window->getButton(i));
            // A button without text still gets an entry, so that a label's position equals its
            // button's index; tapping by label depends on this.
            labels.push_back(texts.empty() ? "" : texts.front());
        }
    }
    return labels;
}

std::vector<std::string> ScreenTest::shownWindowTexts() {
    return textsUnder(shownWindow());
}

// Waits up to a second for the window to accept touches, taps the button, then runs half a second
// of frames so that the caller sees the effect of the tap.
bool ScreenTest::tapWindowButton(int index) {
    if (shownWindow() == nullptr) {
        ADD_FAILURE() << "cannot tap window button " << index << ": no window is shown";
        return false;
    }
    if (!runUntil([] { return WindowQueue::getInstance().isCurrentWindowTouchable(); },
                  "the window to finish opening", 1))
        return false;
    // Looked up again, because the frames run while waiting may have brought another window to the
    // front.
    WindowBase* window = shownWindow();
    if (index < 0 || index >= window->getButtonCount()) {
        ADD_FAILURE() << "cannot tap window button " << index << ": \"" << window->getName()
                      << "\" has " << window->getButtonCount() << " buttons";
        return false;
    }
    if (!tapVisible(window->getButton(index), "window button " + std::to_string(index)))
        return false;
    runSeconds(0.5f);
    return true;
}

// Turns the label into an index and leaves the waiting and tapping to the other overload. The
// match must be exact, and of several buttons with the same label the first is tapped.
bool ScreenTest::tapWindowButton(const std::string& label) {
    const std::vector<std::string> labels = shownWindowButtons();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == label)
            return tapWindowButton(static_cast<int>(i));
    }
    std::string shown;
    for (const std::string& text : labels)
        shown += " \"" + text + "\"";
    ADD_FAILURE() << "cannot tap window button \"" << label << "\": the shown window has"
                  << (shown.empty() ? " none" : shown);
    return false;
}

// Works in two passes: it first gathers the players that are playing now, then ends them, so the
// tree is not walked while end callbacks change it. Returns how many were ended.
int ScreenTest::endAnimations(engine::Node* root) {
    if (root == nullptr)
        root = runningScene();
    if (root == nullptr)
        return 0;
    // End callbacks may remove players or start new plays: only the finite plays of now end.
    engine::Vector<ss::Player*> playing;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
        auto* player = dynamic_cast<ss::Player*>(node);
        // A loop count of 0 means endless play, which has no end to jump to.
        if (player != nullptr && player->isPlaying() && player->getLoop() != 0)
            playing.pushBack(player);
        for (engine::Node* child : node->getChildren())
            collect(child);
    };
    collect(root);
    int ended = 0;
    for (ss::Player* player : playing) {
        // The callback of a player ended earlier in this loop may have stopped this one; it is
        // then neither ended nor counted.
        if (!player->isPlaying())
            continue;
        player->endAnimationNow();
        ++ended;
    }
    return ended;
}

std::vector<std::string> ScreenTest::soundsPlayed() {
    return soundEffectsPlayed();
}

}  // namespace testing_support
