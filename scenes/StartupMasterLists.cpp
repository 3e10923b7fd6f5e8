/*
 * Fills the shared master-list instances one after another, so that later code can read them
 * through getInstance(). No result is checked or returned: a caller cannot learn from load()
 * whether a list came out empty.
 */
#include "scenes/StartupMasterLists.h"

#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/CharaEvolutionList.h"
#include "data/CharaNameList.h"
#include "data/EpisodeList.h"
#include "data/GachaBonusTextList.h"
#include "data/GachaKakuteiTextList.h"
#include "data/MissionDataList.h"
#include "data/MissionNameList.h"
#include "data/SkillLists.h"
#include "data/StageNameList.h"
#include "menu/FooterCharaList.h"

namespace StartupMasterLists {

void load() {
    CharaNameList::getInstance().load();
    CharaEvolutionList::getInstance().load();
    // The chain, stock and leader skills each have two lists, one for the skills and one for their
    // names; a new skill kind needs both loaded here.
    ChainSkillList::getInstance().load();
    ChainSkillNameList::getInstance().load();
    StockSkillList::getInstance().load();
    StockSkillNameList::getInstance().load();
    LeaderSkillList::getInstance().load();
    LeaderSkillNameList::getInstance().load();
    AreaList::getInstance().load();
    AreaNameList::getInstance().load();
    EpisodeList::getInstance().load();
    StageNameList::getInstance().load();
    GachaBonusTextList::getInstance().load();
    GachaKakuteiTextList::getInstance().load();
    MissionNameList::getInstance().load();
    MissionDataList::getInstance().load();
    FooterCharaList::getInstance().load();
}

}  // namespace StartupMasterLists
