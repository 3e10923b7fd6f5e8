#pragma once

#include "menu/MenuState.h"
#include "menu/team/MenuCharaProtectLock.h"

#include <cstdint>

namespace engine {
class Node;
}
class CharaData;
class MenuScene;

// What the character details pages of the Chara tab add to their templates: the title bar that
// names the character and, on pages that show a master-data character, the record it is named
// from. Every page clears the teams' change flags before its template is built.
namespace MenuCharaDetailsFamily {

// The level the record of a chara-ID page is built at, from the menu scene's selected level:
// 0 means exp 0. Page 49 always starts from exp 0, page 50 from level 1 at least, page 51 from
// exp 0 below level 1.
int32_t recordLevel(MenuState page, int32_t selectedLevel);
// The record of page for the menu scene's selected chara ID and level. Autoreleased.
CharaData* createRecord(MenuState page, MenuScene* scene);
// Clears the character's new mark when clearsNewMark, and names it on the page's title bar
// (child tag 3 of the contents node). Returns the title bar; null when the page has none.
engine::Node* decorate(MenuScene* scene, CharaData& chara, bool clearsNewMark);
// decorate, then the protect lock of the box character at lockPosition beside the title bar.
void decorateWithLock(MenuScene* scene, CharaData& chara, bool clearsNewMark, int32_t lockPosition,
                      MenuCharaProtectLock::Cover cover);

}  // namespace MenuCharaDetailsFamily
