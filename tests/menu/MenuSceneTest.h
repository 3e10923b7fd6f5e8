#pragma once

#include "menu/MenuScene.h"
#include "menu/MenuStateBase.h"
#include "support/ScreenTest.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace menu_scene_test {

// The hooks that ran, as "<screen number> <hook>".
using Journal = std::vector<std::string>;

// What a test screen builds and does in its hooks.
struct ScreenScript {
    bool createFails = false;
    // Plain nodes the screen's init leaves in the contents node, named "<number>/node<i>", the
    // first at (100, -100) and each next 10 lower.
    int nodes = 1;
    // A title bar (tag 3, named "<number>/title") after the nodes.
    bool titleBar = false;
    // A list (scroll view, tag 1) with this many cells, named "<number>/cell<i>", instead of
    // the plain nodes.
    int cells = 0;
    // Queued on the scene by init.
    std::vector<std::string> textures;
    std::vector<std::string> plists;
    bool beforeLoadRequired = true;
    bool afterLoadRequired = true;
    enum class Load { Ready, Fail, Hold };
    Load beforeLoad = Load::Ready;
    // afterLoad keeps its continuation until the test calls it.
    bool holdAfterLoad = false;
    bool claimTouches = true;
    // Run after the hook of that name was journalled.
    std::map<std::string, std::function<void()>> then;
};

class RecordingScreen : public MenuStateBase {
public:
    static RecordingScreen* create(MenuScene* scene, MenuState number, Journal* journal,
                                   const ScreenScript& script);

    bool init(MenuScene* scene) override;
    void initScene() override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    bool isBeforeLoadRequired() override;
    void beforeFunc() override;
    void afterFunc() override;
    void beforeLoad(const Continuation& continuation) override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

    // The continuations a held hook kept; calling one lets the change go on.
    Continuation heldBeforeLoad;
    Continuation heldAfterLoad;

private:
    void note(const std::string& hook);
    void buildNodes(engine::Node* contents);

    MenuState mNumber = MenuState::None;
    Journal* mJournal = nullptr;
    ScreenScript mScript;
};

// A node's place and opacity, as the player sees it.
struct NodeLook {
    float x;
    float y;
    int opacity;
    bool operator==(const NodeLook& other) const {
        return x == other.x && y == other.y && opacity == other.opacity;
    }
};

// Menu scenes on the screen fixture, with test screens registered for the numbers a test
// scripts. The menu's textures are art the fixture stands in for.
class MenuSceneTest : public testing_support::ScreenTest {
protected:
    // Registers a recording screen for number, following script.
    void script(MenuState number, const ScreenScript& script = {});
    // Runs a new menu scene and waits until its first change has ended (or stopped).
    MenuScene* enterMenu(MenuScene::Flag flag);
    // Asks for a change and waits for its end.
    void change(MenuStateHistory history, MenuState number);
    void finishChange();
    // The running change's touch blocker, or null.
    engine::Node* blocker() const;
    RecordingScreen* current() const;
    engine::Node* contents() const { return menu->getContentsSprite(); }
    static NodeLook lookOf(const engine::Node* node);
    std::vector<int> history() const;
    // Whether the background music "bg_s00" was started, looping.
    static bool menuMusicStarted();
    // Menu campaigns of the kinds given, each with that many seconds left from now.
    static void giveCampaigns(const std::vector<std::pair<int, int>>& campaigns);

    MenuScene* menu = nullptr;
    Journal journal;

private:
    std::map<MenuState, ScreenScript> mScripts;
};

}  // namespace menu_scene_test
