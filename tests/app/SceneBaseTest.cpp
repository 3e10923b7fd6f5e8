/*
 * Provides the recording sub-screen, the recording scene base and the fixture that the scene base
 * tests share. The fixture owns the journal and hands its address to the scene base, which passes
 * it on to each sub-screen it makes. Every hook first writes its line there and then, where a
 * script applies, does what the script for its number says. A test fills in the scripts, starts a
 * change, steps frames until the change ends or the journal reaches a certain line, and then
 * compares the journal.
 */
#include "SceneBaseTest.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

namespace scene_base_test {

namespace {

std::string flagText(QueueFlag flag) {
    return std::to_string(static_cast<int>(flag));
}

}  // namespace

// The fields are filled before init, so a hook called from there would already find its journal
// and script. A failed init deletes the object and gives null; otherwise it is autoreleased and
// the caller must not delete it.
RecordingSubScreen* RecordingSubScreen::create(SceneBase* scene, int32_t number, Journal* journal,
                                               const SubScreenScript& script) {
    auto* screen = new RecordingSubScreen();
    screen->mNumber = number;
    screen->mJournal = journal;
    screen->mScript = script;
    if (!screen->LocalSceneBase::init(scene)) {
        delete screen;
        return nullptr;
    }
    screen->setAnimated(script.animated);
    screen->autorelease();
    return screen;
}

void RecordingSubScreen::note(const std::string& hook) {
    // Number 2 and hook "beforeLoad" give "2 beforeLoad", the form that the tests compare with.
    mJournal->push_back(std::to_string(mNumber) + " " + hook);
}

void RecordingSubScreen::beforeLoad(const std::function<void(bool goBack)>& continuation) {
    // Noted before the continuation is called, as that may run further hooks inside this call and
    // their lines must come later.
    note("beforeLoad");
    switch (mScript.beforeLoad) {
        case SubScreenScript::BeforeLoad::Continue:
            continuation(false);
            break;
        case SubScreenScript::BeforeLoad::GoBack:
            continuation(true);
            break;
        case SubScreenScript::BeforeLoad::Hold:
            // Keeps a copy, because the parameter is only a reference and the test calls it after
            // the hook has returned.
            heldBeforeLoad = continuation;
            break;
    }
}

void RecordingSubScreen::initScene() {
    note("initScene");
    if (mScript.onInitScene)
        mScript.onInitScene();
}

void RecordingSubScreen::beforeFunc() {
    note("beforeFunc");
    if (mScript.onBeforeFunc)
        mScript.onBeforeFunc();
}

bool RecordingSubScreen::onTouchBegan(engine::Touch*) {
    note("touchBegan");
    return claimTouches;
}

void RecordingSubScreen::onTouchMoved(engine::Touch*) {
    note("touchMoved");
}

void RecordingSubScreen::onTouchEnded(engine::Touch*) {
    note("touchEnded");
}

void RecordingSubScreen::goBack() {
    note("goBack");
}

void RecordingSubScreen::afterFunc(QueueFlag flag) {
    note("afterFunc " + flagText(flag));
}

void RecordingSubScreen::afterLoad(QueueFlag flag, const std::function<void()>& continuation) {
    note("afterLoad " + flagText(flag));
    if (mScript.holdAfterLoad) {
        heldAfterLoad = continuation;
    } else {
        continuation();
    }
}

void RecordingSubScreen::destroy(QueueFlag flag) {
    note("destroy " + flagText(flag));
}

RecordingScene* RecordingScene::create(Journal* journal) {
    auto* scene = new RecordingScene();
    scene->mJournal = journal;
    return engine::finishCreate(scene, scene->init());
}

void RecordingScene::setLocalScene(int32_t number) {
    // The base class goes first, then the old content is cleared and the textures are recorded,
    // and the new sub-screen is made last.
    SceneBase::setLocalScene(number);
    mJournal->push_back(std::to_string(number) + " made");
    if (getContentRoot() != nullptr)
        getContentRoot()->removeAllChildren();
    // A number without a script gets a default one here: animated, no textures, and hooks that go
    // straight on.
    const SubScreenScript& script = scripts[number];
    for (const std::string& texture : script.textures)
        addRequiredTexture(texture, number);
    for (const std::string& plist : script.plists)
        addRequiredPlist(plist, number);
    mLocalScene = RecordingSubScreen::create(this, number, mJournal, script);
}

void SceneBaseTest::SetUp() {
    ScreenTest::SetUp();
    // The texture loads of a change are checked against missing pictures too.
    engine::TextureCache::setPlaceholdersForMissingArt(false);
    // Set before the scene base is made, so its first log lines are caught too. The sink holds
    // this fixture's address, so TearDown has to clear it before the fixture goes.
    engine::setLogSink([this](const std::string& line) { mLogLines.push_back(line); });
    base = runNewSceneBase();
}

void SceneBaseTest::TearDown() {
    engine::setLogSink(nullptr);
    ScreenTest::TearDown();
}

// Leaves `base` alone; only SetUp assigns it. A test that calls this again still has `base`
// pointing at the earlier scene base.
RecordingScene* SceneBaseTest::runNewSceneBase() {
    engine::Scene* scene = engine::Scene::create();
    RecordingScene* sceneBase = RecordingScene::create(&journal);
    scene->addChild(sceneBase);
    runScene(scene);
    return sceneBase;
}

void SceneBaseTest::finishChange() {
    // The extra frame is run only if the change ended in time; a timeout has already failed the
    // test.
    if (runUntil([this] { return !base->getChangingSceneFlag(); }, "the change to end"))
        runFrames(1);
}

void SceneBaseTest::runUntilJournalEndsWith(const std::string& line) {
    // Only the last line counts, so this suits a line at which the change pauses, such as a held
    // hook or a running load.
    runUntil([this, &line] { return !journal.empty() && journal.back() == line; },
             "the journal to end with \"" + line + "\"");
}

void SceneBaseTest::change(QueueFlag flag, int32_t number) {
    base->changeLocalScene(flag, number);
    finishChange();
}

engine::Node* SceneBaseTest::curtain() const {
    for (engine::Node* child : base->getChildren()) {
        // The curtain is known by its level, 1000, one below the first level the overlays take.
        if (child->getGlobalZOrder() == 1000)
            return child;
    }
    return nullptr;
}

RecordingSubScreen* SceneBaseTest::current() const {
    return dynamic_cast<RecordingSubScreen*>(base->getLocalScene());
}

engine::Node* SceneBaseTest::buttonBelow(int* clicks) {
    engine::ui::Button* button = engine::ui::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(100, 100));
    button->setPosition(engine::Vec2(100, 100));
    // The counter is held by address, so it must outlive the button.
    button->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
    base->addChild(button);
    return button;
}

}  // namespace scene_base_test
