#include "menu/MenuStateTable.h"

#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "menu/team/MenuState_Chara_TeamEdit.h"

#include <cassert>

MenuStateTable::MenuStateTable() {
    add(MenuState::Shop_Gem, &MenuState_Shop_Gem::create);
    add(MenuState::Chara_TeamEdit, &MenuState_Chara_TeamEdit::create);
}

void MenuStateTable::add(MenuState number, const Factory& factory) {
    assert(number != MenuState::None && number != MenuState::PopScene && factory);
    mFactories[number] = factory;
}

bool MenuStateTable::hasScreen(MenuState number) const {
    return mFactories.count(number) > 0;
}

bool MenuStateTable::isKnown(MenuState number) const {
    return number == MenuState::PopScene || hasScreen(number);
}

MenuStateBase* MenuStateTable::create(MenuState number, MenuScene* scene) const {
    auto entry = mFactories.find(number);
    return entry == mFactories.end() ? nullptr : entry->second(scene);
}
