#pragma once

#include "framework/Singleton.h"
#include "menu/MenuState.h"

#include <functional>
#include <map>

class MenuScene;
class MenuStateBase;

// The screen class of each menu screen number: MenuScene::setState makes screens through it.
// Every screen class is listed once, in the constructor; a number without a class is unknown and
// the menu scene refuses changes to it.
class MenuStateTable : public vlt::Singleton<MenuStateTable> {
public:
    // A screen class's two-phase create: the autoreleased screen, or null when its init failed.
    using Factory = std::function<MenuStateBase*(MenuScene* scene)>;

    // Lists every screen class built so far.
    MenuStateTable();

    // Makes factory the class of number, in place of any earlier one.
    void add(MenuState number, const Factory& factory);
    bool hasScreen(MenuState number) const;
    // Numbers a change may ask for: those with a class, and PopScene, which leaves the scene.
    bool isKnown(MenuState number) const;
    // The new screen of number; null when the number has no class or the screen's init failed.
    MenuStateBase* create(MenuState number, MenuScene* scene) const;

private:
    std::map<MenuState, Factory> mFactories;
};
