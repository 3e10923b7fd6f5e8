/*
 * Runs menu scenes with scripted screens and records which hooks the scene calls on them. script()
 * stores a ScreenScript and registers a maker for its number; when the scene asks for that number,
 * the maker builds a RecordingScreen, whose hooks write to the fixture's journal and then run the
 * test's own actions. The waiting helpers return once a change is over, so that a test can compare
 * journal, history and nodes. The helpers that look at the scene need menu to be set first, by
 * enterMenu or by the test.
 */
#include "MenuSceneTest.h"

#include "data/UserData.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "menu/MenuStateTable.h"
#include "ui/MyScrollView.h"

namespace menu_scene_test {

RecordingScreen* RecordingScreen::create(MenuScene* scene, MenuState number, Journal* journal,
                                         const ScreenScript& script) {
    auto* screen = new RecordingScreen();
    // The fields are filled before init runs, because init already writes to the journal and reads
    // the script.
    screen->mNumber = number;
    screen->mJournal = journal;
    screen->mScript = script;
    return engine::finishCreate(screen, screen->init(scene));
}

bool RecordingScreen::init(MenuScene* scene) {
    note("init");
    // A screen told to fail has journalled "init" by now but leaves the contents node as it was.
    if (mScript.createFails || !MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    // The contents node belongs to the scene and is shared by its screens, so the previous
    // screen's nodes go here.
    contents->removeAllChildren();
    buildNodes(contents);
    for (const std::string& texture : mScript.textures)
        scene->addRequiredTexture(texture);
    for (const std::string& plist : mScript.plists)
        scene->addRequiredPlist(plist);
    return true;
}

void RecordingScreen::buildNodes(engine::Node* contents) {
    const std::string prefix = std::to_string(static_cast<int>(mNumber)) + "/";
    // A list replaces the plain nodes and the title bar too: the early return skips both.
    if (mScript.cells > 0) {
        engine::Node* container = engine::Node::create();
        // Each cell takes 120, so 5 cells make a container 600 high, which scrolls in the 400-high
        // view.
        container->setContentSize(engine::Size(600, 120.0f * mScript.cells));
        for (int i = 0; i < mScript.cells; ++i) {
            engine::Node* cell = engine::Node::create();
            cell->setName(prefix + "cell" + std::to_string(i));
            cell->setPosition(100, 120.0f * i);
            container->addChild(cell);
        }
        MyScrollView* list = MyScrollView::create(engine::Size(600, 400), container,
                                                  MyScrollView::VERTICAL);
        list->setTag(MenuScene::kScrollViewTag);
        contents->addChild(list);
        return;
    }
    for (int i = 0; i < mScript.nodes; ++i) {
        engine::Node* node = engine::Node::create();
        node->setName(prefix + "node" + std::to_string(i));
        // Negative because the contents node sits near the top of the screen and its children hang
        // below it: node0 at -100, node2 at -120.
        node->setPosition(100, -100.0f - 10 * i);
        contents->addChild(node);
    }
    if (mScript.titleBar) {
        engine::Node* title = engine::Node::create();
        title->setName(prefix + "title");
        title->setTag(MenuScene::kTitleBarTag);
        title->setPosition(0, -40);
        contents->addChild(title);
    }
}

// The entry is written before the action runs, so an action finds its own hook already in the
// journal. Actions are looked up by the bare hook name, such as "init", without the screen number.
void RecordingScreen::note(const std::string& hook) {
    mJournal->push_back(std::to_string(static_cast<int>(mNumber)) + " " + hook);
    auto action = mScript.then.find(hook);
    if (action != mScript.then.end())
        action->second();
}

void RecordingScreen::initScene() {
    note("initScene");
}

void RecordingScreen::destroy() {
    note("destroy");
}

bool RecordingScreen::onTouchBegan(engine::Touch*) {
    note("onTouchBegan");
    return mScript.claimTouches;
}

void RecordingScreen::onTouchMoved(engine::Touch*) {
    note("onTouchMoved");
}

void RecordingScreen::onTouchEnded(engine::Touch*) {
    note("onTouchEnded");
}

void RecordingScreen::goBack() {
    // Noted ahead of the base call, so "goBack" comes before any hooks that the step back sets
    // off.
    note("goBack");
    MenuStateBase::goBack();
}

// A question rather than a step, so it leaves no journal entry; the same goes for
// isAfterLoadRequired.
bool RecordingScreen::isBeforeLoadRequired() {
    return mScript.beforeLoadRequired;
}

void RecordingScreen::beforeFunc() {
    note("beforeFunc");
}

void RecordingScreen::afterFunc() {
    note("afterFunc");
}

// The continuation's argument means failure: false goes on, true reports an error. Ready and Fail
// answer before this hook returns, while Hold keeps the continuation for the test to call.
void RecordingScreen::beforeLoad(const Continuation& continuation) {
    note("beforeLoad");
    switch (mScript.beforeLoad) {
        case ScreenScript::Load::Ready:
            continuation(false);
            break;
        case ScreenScript::Load::Fail:
            continuation(true);
            break;
        case ScreenScript::Load::Hold:
            heldBeforeLoad = continuation;
            break;
    }
}

bool RecordingScreen::isAfterLoadRequired() {
    return mScript.afterLoadRequired;
}

void RecordingScreen::afterLoad(const Continuation& continuation) {
    note("afterLoad");
    if (mScript.holdAfterLoad) {
        heldAfterLoad = continuation;
    } else {
        continuation(false);
    }
}

void MenuSceneTest::script(MenuState number, const ScreenScript& script) {
    mScripts[number] = script;
    // The script is looked up when a screen is made, so calling script() again for a number
    // affects the next screen, not one already shown, which has its own copy.
    MenuStateTable::getInstance().add(number, [this, number](MenuScene* scene) {
        return RecordingScreen::create(scene, number, &journal, mScripts[number]);
    });
}

MenuScene* MenuSceneTest::enterMenu(MenuScene::Flag flag) {
    runScene(MenuScene::createScene(flag));
    menu = sceneBase<MenuScene>();
    if (menu == nullptr) {
        ADD_FAILURE() << "no menu scene";
        return nullptr;
    }
    // The contents node appears only after loading. Waiting for it first keeps finishChange from
    // looking at the flag before the first change has begun.
    runUntil([this] { return menu->getContentsSprite() != nullptr; }, "the menu's textures");
    finishChange();
    return menu;
}

void MenuSceneTest::change(MenuStateHistory history, MenuState number) {
    menu->changeState(history, number);
    finishChange();
}

void MenuSceneTest::finishChange() {
    // A change held by a script does not end by itself; the test must call the held continuation
    // before waiting here.
    runUntil([this] { return !menu->getChangingSceneFlag(); }, "the end of the screen change");
}

engine::Node* MenuSceneTest::blocker() const {
    return menu->getChildByName(MenuScene::kChangeBlockerName);
}

RecordingScreen* MenuSceneTest::current() const {
    // Null when the screen shown is not a recording one.
    return dynamic_cast<RecordingScreen*>(menu->getMenuState().get());
}

NodeLook MenuSceneTest::lookOf(const engine::Node* node) {
    if (node == nullptr) {
        ADD_FAILURE() << "no such node";
        // No real node has opacity -1, so a comparison with this value fails instead of matching
        // by chance.
        return {0, 0, -1};
    }
    return {node->getPositionX(), node->getPositionY(), node->getDisplayedOpacity()};
}

std::vector<int> MenuSceneTest::history() const {
    std::vector<int> numbers;
    for (MenuState state : menu->getStateHistory())
        numbers.push_back(static_cast<int>(state));
    return numbers;
}

// Wraps the pairs like a server reply: {3, 60} becomes an entry with event_type 3 and time 60. An
// empty vector gives an empty list.
void MenuSceneTest::giveCampaigns(const std::vector<std::pair<int, int>>& campaigns) {
    json11::Json::array list;
    for (const auto& [kind, seconds] : campaigns)
        list.push_back(json11::Json::object{{"event_type", kind}, {"time", seconds}});
    UserData::getInstance().updateCampaignData(json11::Json::object{
        {"server_time", static_cast<int>(engine::Clock::now())},
        {"result", json11::Json::object{{"menu_campaign", list}}},
    });
}

bool MenuSceneTest::menuMusicStarted() {
    for (const engine::AudioCall& call : engine::AudioEngine::getCallLog()) {
        // rfind from position 0 tests for a prefix, so the file's ending does not matter. The log
        // holds past calls, so music stopped since then still counts.
        if (call.operation == "play2d" && call.file.rfind("bg_s00", 0) == 0 && call.loop)
            return true;
    }
    return false;
}

}  // namespace menu_scene_test
