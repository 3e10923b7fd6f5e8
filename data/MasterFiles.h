#pragma once

#include <cstddef>

// The forty master files, by the plain name their loaders open with MasterTsvReader, and the
// fewest cells a row needs to be read. The id-keyed lists are loaded by the title scene and the
// battle-resume offer; every other file is read anew whenever its data is wanted.
namespace MasterFiles {

// Rows of fewer cells are passed over in every file but the three that take every row.
constexpr size_t kMinimumCells = 2;
constexpr size_t kEveryRow = 0;

// Characters and skills.
constexpr const char* kCharaData = "chara_data.tsv";
constexpr const char* kCharaName = "chara_name.tsv";
constexpr const char* kCharaEvolution = "chara_evolution.tsv";
constexpr const char* kChainSkillData = "c_skill_data.tsv";
constexpr const char* kChainSkillName = "c_skill_name.tsv";
constexpr const char* kStockSkillData = "s_skill_data.tsv";
constexpr const char* kStockSkillName = "s_skill_name.tsv";
constexpr const char* kLeaderSkillData = "l_skill_data.tsv";
constexpr const char* kLeaderSkillName = "l_skill_name.tsv";
// Missions.
constexpr const char* kMissionName = "mission_name.tsv";
constexpr const char* kMissionData = "mission_data.tsv";
// Areas, stages and episodes.
constexpr const char* kAreaData = "area_data.tsv";
constexpr const char* kAreaName = "area_name.tsv";
constexpr const char* kAreaStage = "area_stage.tsv";
constexpr const char* kStageName = "stage_name.tsv";
constexpr const char* kStageData = "stage_data.tsv";
constexpr const char* kBgData = "bg_data.tsv";
constexpr const char* kQuestData = "quest_data.tsv";
constexpr const char* kStageItem = "stage_item2.tsv";
constexpr const char* kEpisode = "episode.tsv";  // every row (kEveryRow)
constexpr const char* kUrlScheme = "url_scheme.tsv";
// Player data and gacha texts.
constexpr const char* kGuide = "guide.tsv";  // every row (kEveryRow)
constexpr const char* kRank = "rank.tsv";
constexpr const char* kGachaBonus = "gacha_bonus.tsv";
constexpr const char* kGachaKakutei = "gacha_kakutei.tsv";
// Battle.
constexpr const char* kEnemyAction = "enemy_action.tsv";
constexpr const char* kEnemySkill = "enemy_skill.tsv";
constexpr const char* kEnemySkillName = "enemy_skill_name.tsv";
constexpr const char* kStockSkillItem = "s_skill_item.tsv";
constexpr const char* kSerifData = "serif_data.tsv";
constexpr const char* kTipsData = "tips_data.tsv";
// Menu.
constexpr const char* kFooterCharaConfig = "footer_chara_config.tsv";
constexpr const char* kFooterCharaSerif = "footer_chara_serif.tsv";
constexpr const char* kLoginSerif = "login_serif.tsv";
constexpr const char* kStory = "story.tsv";  // every row (kEveryRow)
constexpr const char* kExchangeCategory = "exchange_category.tsv";
constexpr const char* kExchange = "exchange.tsv";
constexpr const char* kExchangePayment = "exchange_payment.tsv";
constexpr const char* kExchangeAcceptance = "exchange_acceptance.tsv";
constexpr const char* kMenuUrl = "menu_url.tsv";

// Every master file above, for the checks of a content folder.
constexpr const char* kAll[] = {
    kCharaData,
    kCharaName,
    kCharaEvolution,
    kChainSkillData,
    kChainSkillName,
    kStockSkillData,
    kStockSkillName,
    kLeaderSkillData,
    kLeaderSkillName,
    kMissionName,
    kMissionData,
    kAreaData,
    kAreaName,
    kAreaStage,
    kStageName,
    kStageData,
    kBgData,
    kQuestData,
    kStageItem,
    kEpisode,
    kUrlScheme,
    kGuide,
    kRank,
    kGachaBonus,
    kGachaKakutei,
    kEnemyAction,
    kEnemySkill,
    kEnemySkillName,
    kStockSkillItem,
    kSerifData,
    kTipsData,
    kFooterCharaConfig,
    kFooterCharaSerif,
    kLoginSerif,
    kStory,
    kExchangeCategory,
    kExchange,
    kExchangePayment,
    kExchangeAcceptance,
    kMenuUrl,
};

}  // namespace MasterFiles
