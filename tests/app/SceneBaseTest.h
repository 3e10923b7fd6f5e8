#pragma once

#include "app/LocalSceneBase.h"
#include "app/SceneBase.h"
#include "engine/Scene.h"
#include "support/ScreenTest.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scene_base_test {

// What a test sub-screen does in its hooks.
struct SubScreenScript {
    bool animated = true;
    // Recorded when the sub-screen is made, each under the group of the sub-screen's number.
    std::vector<std::string> textures;
    std::vector<std::string> plists;
    enum class BeforeLoad { Continue, GoBack, Hold };
    BeforeLoad beforeLoad = BeforeLoad::Continue;
    // afterLoad keeps its continuation until the test calls it.
    bool holdAfterLoad = false;
    // Run inside the hook, after it was written to the journal.
    std::function<void()> onInitScene;
    std::function<void()> onBeforeFunc;
};

// The hooks that ran, as "<number> <hook>" with the flag where the hook receives one.
using Journal = std::vector<std::string>;

class RecordingSubScreen : public LocalSceneBase {
public:
    static RecordingSubScreen* create(SceneBase* scene, int32_t number, Journal* journal,
                                      const SubScreenScript& script);

    void beforeLoad(const std::function<void(bool goBack)>& continuation) override;
    void initScene() override;
    void beforeFunc() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void afterFunc(QueueFlag flag) override;
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    void destroy(QueueFlag flag) override;

    // The continuations a held hook kept; calling one lets the change go on.
    std::function<void(bool)> heldBeforeLoad;
    std::function<void()> heldAfterLoad;
    bool claimTouches = true;

private:
    void note(const std::string& hook);

    int32_t mNumber = 0;
    Journal* mJournal = nullptr;
    SubScreenScript mScript;
};

// A scene base whose sub-screen of each number follows its script.
class RecordingScene : public SceneBase {
public:
    static RecordingScene* create(Journal* journal);

    void setLocalScene(int32_t number) override;

    std::map<int32_t, SubScreenScript> scripts;

private:
    Journal* mJournal = nullptr;
};

// The screen fixture running a scene that holds a recording scene base (child 1); the app
// fixtures give textures "title.png", "menu.png", frames "frames.plist", the loading animation
// and the text table. Missing pictures stay missing.
class SceneBaseTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh scene base in a new running scene.
    RecordingScene* runNewSceneBase();
    // Steps frames until no change runs (at most ten seconds' worth), then one more.
    void finishChange();
    // Steps frames until the journal's last line is line.
    void runUntilJournalEndsWith(const std::string& line);
    // Changes and waits for the end.
    void change(QueueFlag flag, int32_t number);
    // The curtain of a running change, or null.
    engine::Node* curtain() const;
    RecordingSubScreen* current() const;
    // A button on the scene base, below every overlay, that counts its clicks.
    engine::Node* buttonBelow(int* clicks);
    std::vector<std::string> logLines() const { return mLogLines; }

    RecordingScene* base = nullptr;
    Journal journal;

private:
    std::vector<std::string> mLogLines;
};

}  // namespace scene_base_test
