#pragma once

// The master lists that the title scene and the battle resume load before the player's data,
// all in one fixed order: the character, skill, area, episode, stage, gacha-text and mission
// lists, then the footer characters. A missing file reads as empty and the others still load.
namespace StartupMasterLists {

void load();

}  // namespace StartupMasterLists
