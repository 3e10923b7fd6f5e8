/*
 * Generates a folder of tab-separated master files whose IDs refer to one another, then times the
 * game's loads of them beside plain reads of the same files. Each write function hands a
 * row-making lambda to masterFile and stores the text under the name the loaders ask for. The
 * values follow from the row number by remainders, so every run gets the same data. The benchmark
 * prepares the files, the character records and the ID lists once, and all measured runs share
 * them.
 */
#include "PlainRead.h"
#include "Ratio.h"
#include "battle/EnemyActionList.h"
#include "battle/MasterColumn.h"
#include "data/AreaStageData.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/MasterTsvReader.h"
#include "data/StageData.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "scenes/StartupMasterLists.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// These counts are both the number of rows in a file and the range of the IDs other files use to
// refer to it. References are made as x % count + 1, which stays within 1 to count, so a changed
// count keeps them pointing at rows that exist.
constexpr int kCharaCount = 3000;
constexpr int kSkillCount = 3000;
constexpr int kStageCount = 5000;
// quest_data.tsv points into these rows through its actionID, and each of these rows points into
// the enemy skills.
constexpr int kEnemyActionCount = 15000;
constexpr int kEnemySkillCount = 3000;
constexpr int kAreaCount = 200;
constexpr int kBackgroundCount = 500;
constexpr int kMissionCount = 1000;

// The stage of the battle set up, its area, and the "quest_data.tsv" rows of its four waves of
// three enemies.
constexpr int kBattleStageID = 2500;
// The same formula gives the areaID cells of stage_data.tsv and area_stage.tsv, so the area and
// the stage belong together: 2500 % 200 + 1 = 101. Change it in all three places or the area
// loaded will no longer be the one that holds the battle's stage.
constexpr int kBattleAreaID = kBattleStageID % kAreaCount + 1;
constexpr int kEnemyRowsPerStage = 12;
constexpr int kEnemiesPerWave = 3;

std::string number(long long value) {
    return std::to_string(value);
}

// A numbered text of about `bytes` bytes of Japanese (three bytes a character).
std::string japaneseText(const char* stem, int index, size_t bytes) {
    // The filler is 24 characters, 72 bytes, and is added only whole, so no character is cut and
    // the text never passes the limit unless the stem already does. With a limit of 150, a stem of
    // 21 bytes and the index 5 make 22 bytes, then 94 after one filler; a second would reach 166.
    // A limit too small for one filler leaves just the stem and the number.
    static const std::string kFiller = "敵全体に大ダメージを与え、味方の攻撃力を上げる。";
    std::string text = stem + number(index);
    while (text.size() + kFiller.size() <= bytes)
        text += kFiller;
    return text;
}

// The header line, then rows 1 to count, each line ending in CRLF as the release files do.
std::string masterFile(const std::vector<std::string>& columns, int count,
                       const std::function<std::vector<std::string>(int)>& row) {
    // The separator goes before each cell but the first, so no line ends in a tab, and the last
    // row has its CRLF too.
    std::string text;
    for (size_t column = 0; column < columns.size(); ++column)
        text += (column ? "\t" : "") + columns[column];
    text += "\r\n";
    for (int index = 1; index <= count; ++index) {
        // The cells must come in the order of the column names and be as many. Nothing here
        // compares the two, so a column added to a header needs its cell at the same place in the
        // row lambda.
        const std::vector<std::string> cells = row(index);
        for (size_t cell = 0; cell < cells.size(); ++cell)
            text += (cell ? "\t" : "") + cells[cell];
        text += "\r\n";
    }
    return text;
}

// Both ends are included: "option", 1, 5 gives option1 to option5. A first above last gives no
// names.
std::vector<std::string> withSuffixes(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back(stem + number(n));
    return names;
}

// The order of the parts is the order of the columns, so the row lambdas must fill their cells in
// that same order.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void writeCharaFiles(const TemporaryFolder& folder) {
    folder.write("chara_data.tsv",
                 masterFile({"charaID",    "imageID",      "charaNameID", "element",  "tribe",
                             "rank",       "rarity",       "cost",        "price",    "exp",
                             "maxLv",      "minHP",        "minST",       "maxHP",    "maxST",
                             "growthType", "criticalRate", "cursorCount", "cSkillID", "chainCount",
                             "sSkillID",   "lSkillID",     "priceRate"},
                            kCharaCount, [](int i) {
                                // The ranges keep each maximum above its minimum: HP grows from
                                // 800-1499 to 4500-6499, ST from 120-419 to 950-1749. The three
                                // skill IDs use different multipliers so that one character points
                                // at different rows: character 10 has skills 11, 71 and 131.
                                return std::vector<std::string>{number(i),
                                                                number(100000 + i),
                                                                number(i),
                                                                number(i % 5 + 1),
                                                                number(i % 9 + 1),
                                                                number(i % 10 + 1),
                                                                number(i % 6 + 1),
                                                                number(i % 40 + 2),
                                                                number(300 * i % 9000),
                                                                number(i % 7 * 40),
                                                                number(50 + i % 50),
                                                                number(800 + i % 700),
                                                                number(120 + i % 300),
                                                                number(4500 + i % 2000),
                                                                number(950 + i % 800),
                                                                number(i % 3 + 1),
                                                                "0.05",
                                                                number(i % 4 + 1),
                                                                number(i % kSkillCount + 1),
                                                                number(i % 6 + 2),
                                                                number((i * 7) % kSkillCount + 1),
                                                                number((i * 13) % kSkillCount + 1),
                                                                "50"};
                            }));
    folder.write(
        "chara_name.tsv",
        masterFile({"charaNameID", "charaName", "charaText", "charaText2"}, kCharaCount, [](int i) {
            // The limits decide whether a filler fits. The name stays at 13 to 16 bytes, since one
            // filler would pass 24. The first text takes one and comes to 94 to 97 bytes. The
            // second takes one up to index 999, which makes exactly 90 bytes, and none from 1000
            // on.
            return std::vector<std::string>{number(i), japaneseText("炎の剣士", i, 24),
                                            japaneseText("遠い国から来た", i, 150),
                                            japaneseText("好きなもの", i, 90)};
        }));
    folder.write("chara_evolution.tsv",
                 masterFile(joined({{"charaID", "evolution"}, withSuffixes("material", 1, 5)}),
                            kCharaCount, [](int i) {
                                // Every third character has no evolution, written as 0, and loses
                                // its third material as well, though the first two stay filled.
                                // Character 4 evolves into 5 with materials 45, 69 and 93;
                                // character 3 has 0, then 34, 52 and 0.
                                const bool evolves = i % 3 != 0;
                                return std::vector<std::string>{
                                    number(i),
                                    evolves ? number(i % kCharaCount + 1) : "0",
                                    number((i * 11) % kCharaCount + 1),
                                    number((i * 17) % kCharaCount + 1),
                                    evolves ? number((i * 23) % kCharaCount + 1) : "0",
                                    "0",
                                    "0"};
                            }));
}

// A row of a skill table of eight columns: the ID, the name ID, one of the function types and
// five options, two of them set.
std::vector<std::string> skillDataRow(int id, int functionTypes, int firstOption) {
    // For id 7 with 4 function types and a first option of 100 the cells are 7, 7, 4, 107, 2, 0,
    // 0, 0. The second option is id % 5, so it is 0 as well for every fifth id.
    return {number(id),
            number(id),
            number(id % functionTypes + 1),
            number(firstOption + id % 60),
            number(id % 5),
            number(0),
            number(0),
            number(0)};
}

void writeSkillFiles(const TemporaryFolder& folder) {
    const std::vector<std::string> options = withSuffixes("option", 1, 5);
    folder.write("c_skill_data.tsv",
                 masterFile(joined({{"cSkillID", "cSkillNameID", "cSkillFuncID"}, options}),
                            kSkillCount, [](int i) { return skillDataRow(i, 4, 100); }));
    folder.write(
        "s_skill_data.tsv",
        masterFile(
            joined({{"sSkillID", "sSkillNameID", "sSkillFuncID", "turnCount", "maxLv"}, options}),
            kSkillCount, [](int i) {
                // Ten cells, because turnCount and maxLv stand between the function ID and the
                // options; skillDataRow, with its eight, does not fit this table.
                return std::vector<std::string>{number(i),
                                                number(i),
                                                number(i % 30 + 1),
                                                number(8 + i % 10),
                                                number(5 + i % 5),
                                                number(i % 2 + 1),
                                                number(100 + i % 200),
                                                number(i % 5),
                                                number(i % 4),
                                                "0"};
            }));
    folder.write("l_skill_data.tsv",
                 masterFile(joined({{"lSkillID", "lSkillNameID", "lSkillFuncID"}, options}),
                            kSkillCount, [](int i) {
                                // The first option alternates between "1.5" and "2", so one column
                                // holds both fractions and whole numbers. skillDataRow writes only
                                // integers, which is why this row is spelled out.
                                return std::vector<std::string>{number(i),
                                                                number(i),
                                                                number(i % 12 + 1),
                                                                i % 2 ? "1.5" : "2",
                                                                number(i % 5 + 1),
                                                                number(i % 9 + 1),
                                                                "0",
                                                                "0"};
                            }));
    for (const char* kind : {"c", "s", "l"}) {
        // A std::string is needed here, as two character pointers cannot be joined with +. The
        // prefix goes into the file name and two of the column names alike, giving
        // c_skill_name.tsv with cSkillNameID and cSkillName.
        const std::string prefix = kind;
        folder.write(prefix + "_skill_name.tsv",
                     masterFile({prefix + "SkillNameID", prefix + "SkillName", "description"},
                                kSkillCount, [](int i) {
                                    return std::vector<std::string>{number(i),
                                                                    japaneseText("技の名前", i, 21),
                                                                    japaneseText("効果", i, 110)};
                                }));
    }
}

void writeStageFiles(const TemporaryFolder& folder) {
    folder.write("stage_data.tsv",
                 masterFile({"stageID", "stageNameID", "areaID", "stamina", "bgID", "bgmID",
                             "bossbgmID", "category", "priority", "openAt", "closeAt"},
                            kStageCount, [](int i) {
                                // The stage ID doubles as its name ID, and the area and background
                                // come from remainders within their own tables. Every stage has
                                // the same opening and closing times.
                                return std::vector<std::string>{number(i),
                                                                number(i),
                                                                number(i % kAreaCount + 1),
                                                                number(5 + i % 20),
                                                                number(i % kBackgroundCount + 1),
                                                                number(i % 12 + 1),
                                                                number(i % 5 + 20),
                                                                number(i % 3 + 1),
                                                                number(i % 100),
                                                                "2015-04-01 00:00:00",
                                                                "2037-12-31 23:59:59"};
                            }));
    folder.write(
        "stage_name.tsv", masterFile({"stageNameID", "stageName"}, kStageCount, [](int i) {
            return std::vector<std::string>{number(i), japaneseText("第一章 迷いの森", i, 45)};
        }));
    folder.write("area_stage.tsv",
                 masterFile({"areaID", "stageID", "priority"}, kStageCount, [](int i) {
                     // The 5000 stages spread evenly over 200 areas, 25 to each. An area's rows
                     // lie 200 lines apart through the whole file, not in one block. Area 101
                     // holds stages 100, 300 and so on to 4900, with priorities 0 to 24; stage
                     // 2500 is its number 12.
                     return std::vector<std::string>{number(i % kAreaCount + 1), number(i),
                                                     number(i / kAreaCount)};
                 }));
    folder.write("quest_data.tsv",
                 masterFile({"dataID", "charaID", "hp", "st", "df", "nature", "attackTurn",
                             "initialTurn", "serifID", "getExp", "getCoin", "actionID",
                             "passiveSkillFuncID", "passiveSkillOption"},
                            kStageCount, [](int i) {
                                // The character and action IDs must stay within their tables, as
                                // the battle set-up looks both up. Row 2500 names character 92500
                                // % 3000 + 1 = 2501 and action 17500 % 15000 + 1 = 2501. Only
                                // every eleventh row has a passive skill option, 20, with i % 8 as
                                // its function: row 2508 has function 4, while its neighbours hold
                                // 0 in both cells.
                                return std::vector<std::string>{
                                    number(i),
                                    number((i * 37) % kCharaCount + 1),
                                    number(5000 + i * 13 % 90000),
                                    number(300 + i * 7 % 4000),
                                    number(50 + i % 900),
                                    number(i % 4),
                                    number(i % 4 + 1),
                                    i % 5 ? "-1" : "1",
                                    number(i % 300),
                                    number(100 + i % 5000),
                                    number(50 + i % 3000),
                                    number((i * 7) % kEnemyActionCount + 1),
                                    number(i % 11 ? 0 : i % 8),
                                    number(i % 11 ? 0 : 20)};
                            }));
    folder.write("stage_item2.tsv",
                 masterFile(joined({{"stageID", "wave", "itemPop"},
                                    withSuffixes("id", 1, 10),
                                    withSuffixes("weight", 1, 10),
                                    withSuffixes("item", 1, 4)}),
                            kStageCount, [](int i) {
                                // Four rows in turn share a stage, one for each wave from 0 to 3:
                                // row 6 is stage 2, wave 2, with an itemPop of 26.
                                std::vector<std::string> cells{number(i / 4 + 1), number(i % 4),
                                                               number(20 + i % 60)};
                                // Six of the ten ID places are filled and the rest are 0. The
                                // weights below use the same k <= 6, so an ID and its weight are
                                // set or empty together. Row 6 gets the IDs 8 to 13 with the
                                // weights 16, 26 and so on to 66.
                                for (int k = 1; k <= 10; ++k)
                                    cells.push_back(k <= 6 ? number((i + k) % 14 + 1) : "0");
                                for (int k = 1; k <= 10; ++k)
                                    cells.push_back(k <= 6 ? number(10 * k + i % 30) : "0");
                                for (int k = 1; k <= 4; ++k)
                                    cells.push_back(i % 4 == 1 && k == 1 ? "3" : "0");
                                return cells;
                            }));
    folder.write("bg_data.tsv", masterFile({"bgID", "loop"}, kBackgroundCount, [](int i) {
                     return std::vector<std::string>{number(i), number(i % 2)};
                 }));
    folder.write("area_data.tsv",
                 masterFile(joined({{"areaID", "areaNameID", "iconID", "category", "priority"},
                                    withSuffixes("play_condition_type", 1, 4),
                                    withSuffixes("play_condition_value", 1, 9)}),
                            kAreaCount, [](int i) {
                                std::vector<std::string> cells{number(i), number(i),
                                                               number(i % 60 + 1),
                                                               number(i % 3 + 1), number(i)};
                                // Only the first condition is filled; area 101 has type 101 % 13 =
                                // 10 and value 101 % 6 = 5. Types divisible by 13 come out as 0.
                                for (int k = 1; k <= 4; ++k)
                                    cells.push_back(k == 1 ? number(i % 13) : "0");
                                for (int k = 1; k <= 9; ++k)
                                    cells.push_back(k == 1 ? number(i % 6) : "0");
                                return cells;
                            }));
    folder.write(
        "area_name.tsv", masterFile({"areaNameID", "areaName"}, kAreaCount, [](int i) {
            return std::vector<std::string>{number(i), japaneseText("始まりの草原", i, 30)};
        }));
}

void writeBattleAndMissionFiles(const TemporaryFolder& folder) {
    // Two action sets a row.
    std::vector<std::string> actionColumns{"actionID"};
    // Each set adds ten columns, five of its own and five skills, which with actionID makes 21.
    // The set number comes before the underscore and the place within the set after it, as in
    // skill2_1.
    for (int set = 1; set <= 2; ++set) {
        const std::string n = number(set);
        for (const std::string& name :
             {"parent" + n, "child" + n, "option" + n + "_1", "option" + n + "_2", "order" + n})
            actionColumns.push_back(name);
        for (int skill = 1; skill <= 5; ++skill)
            actionColumns.push_back("skill" + n + "_" + number(skill));
    }
    folder.write(
        "enemy_action.tsv", masterFile(actionColumns, kEnemyActionCount, [](int i) {
            std::vector<std::string> cells{number(i)};
            // This loop has to push its cells in the order the column loop above named them. Set 1
            // gets parent -1 and set 2 gets parent 1.
            for (int set = 1; set <= 2; ++set) {
                for (const std::string& cell : {number(set == 1 ? -1 : 1), number(i % 10),
                                                number(i % 50), number(0), number(i % 4 + 1)})
                    cells.push_back(cell);
                // Two of the five skills are set. Adding the set number gives the two sets
                // different skills: action 2501 has 2503 and 2004 in set 1, 2504 and 2005 in set
                // 2.
                for (int skill = 1; skill <= 5; ++skill)
                    cells.push_back(skill <= 2 ? number((i * skill + set) % kEnemySkillCount + 1)
                                               : "0");
            }
            return cells;
        }));
    folder.write("enemy_skill.tsv",
                 masterFile(joined({{"eSkillID", "eSkillNameID", "eSkillFuncID"},
                                    withSuffixes("option", 1, 5)}),
                            kEnemySkillCount, [](int i) { return skillDataRow(i, 20, 100); }));
    folder.write(
        "enemy_skill_name.tsv",
        masterFile({"eSkillNameID", "eSkillName", "description"}, kEnemySkillCount, [](int i) {
            return std::vector<std::string>{number(i), japaneseText("闇の波動", i, 21),
                                            japaneseText("効果", i, 80)};
        }));
    folder.write("mission_name.tsv",
                 masterFile({"missionID", "title", "text"}, kMissionCount, [](int i) {
                     return std::vector<std::string>{number(i), japaneseText("ミッション", i, 40),
                                                     japaneseText("条件", i, 100)};
                 }));
    folder.write(
        "mission_data.tsv",
        masterFile({"missionID", "conditions_type", "conditions_count"}, kMissionCount, [](int i) {
            // The counts run in tens from 10 to 500, and the condition types from 1 to 30.
            return std::vector<std::string>{number(i), number(i % 30 + 1),
                                            number(10 * (i % 50 + 1))};
        }));
}

// Every master file the title scene and the battle set-up read, at the sizes of a full release:
// 22 files of about 4.2 MB.
const TemporaryFolder& releaseFolder() {
    static const TemporaryFolder folder;
    // A static initializer runs once in the process, so later calls return the folder without
    // writing again. The lambda needs no capture because folder is static as well, and folder must
    // be declared first, since the writes use it. Call this before the timing starts, as the first
    // call does all the generating.
    static const bool written = [] {
        writeCharaFiles(folder);
        writeSkillFiles(folder);
        writeStageFiles(folder);
        writeBattleAndMissionFiles(folder);
        return true;
    }();
    (void)written;
    return folder;
}

// The files the loads below open, in their order and as often as they open them; the title
// scene's other lists have no file here and read as empty.
constexpr const char* kFilesOpened[] = {
    // StartupMasterLists::load.
    "chara_name.tsv", "chara_evolution.tsv", "c_skill_data.tsv", "c_skill_name.tsv",
    "s_skill_data.tsv", "s_skill_name.tsv", "l_skill_data.tsv", "l_skill_name.tsv", "area_data.tsv",
    "area_name.tsv", "stage_name.tsv", "mission_name.tsv", "mission_data.tsv",
    // The player's box, the quest screen's area, the battle's stage and its first wave.
    "chara_data.tsv", "area_stage.tsv", "stage_data.tsv", "bg_data.tsv", "quest_data.tsv",
    "stage_item2.tsv", "chara_data.tsv", "enemy_action.tsv", "enemy_skill.tsv", "enemy_skill.tsv",
    "enemy_skill_name.tsv"};

// A file named twice in the list is read and counted twice, as the loads open it twice. Returning
// the sum gives the reads a visible result, and noipa keeps the caller from reasoning about the
// body.
__attribute__((noipa)) size_t readOpenedFilesPlainly(const std::vector<std::string>& paths) {
    size_t bytes = 0;
    for (const std::string& path : paths)
        bytes += readWhole(path).size();
    return bytes;
}

// The first wave's enemies as the battle builds them: their character rows (the columns
// Enemy::load reads) and their action scripts.
int32_t setUpFirstWave(const StageData& stage, const std::vector<int32_t>& enemyRowIDs) {
    // The map drops duplicates, so a character that appears twice in the wave is asked for once,
    // and it hands the IDs over in ascending order. The 0 put in beforehand is what remains for a
    // character whose row does not arrive.
    std::map<int32_t, int32_t> imageOfChara;
    std::vector<int32_t> actionIDs;
    // The caller must pass at least three row IDs, and the stage must have been created with them,
    // as the rows are used without a check for null. For the battle here these are rows 2500 to
    // 2502, with characters 2501, 2538 and 2575.
    for (size_t enemy = 0; enemy < kEnemiesPerWave; ++enemy) {
        const StageEnemyData* row = stage.getData(enemyRowIDs[enemy]);
        imageOfChara[row->getCharaID()] = 0;
        actionIDs.push_back(row->getActionID());
    }
    std::vector<int32_t> charaIDs;
    for (const auto& entry : imageOfChara)
        charaIDs.push_back(entry.first);
    // The cells are added up so that each one is really looked up and converted. For character
    // 2501 the sum is 102501 + 2 + 9 + 6 = 102518.
    CharaDataLoader::load(charaIDs, [&imageOfChara](int32_t charaID, const MasterTsvRow& row) {
        imageOfChara[charaID] =
            MasterColumn::intOf(row, "imageID") + MasterColumn::intOf(row, "element") +
            MasterColumn::intOf(row, "tribe") + MasterColumn::intOf(row, "rarity");
    });
    EnemyActionList actions;
    actions.load(actionIDs);
    // begin() is valid because the loop above has put in at least one character. It is the one
    // with the lowest ID, which need not be the wave's first enemy.
    return imageOfChara.begin()->second + actions.getEnemyActionSetDataCount(actionIDs.front());
}

__attribute__((noipa)) int32_t loadAsTheGameDoes(const std::vector<int32_t>& box,
                                                 const std::vector<CharaData*>& records,
                                                 const std::vector<int32_t>& enemyRowIDs) {
    StartupMasterLists::load();
    // Records are found by position, ID 1 at index 0, so the records must be in ID order without
    // gaps and cover every ID in the box. The same objects are filled again on each run, so
    // creating them is not part of the time.
    CharaDataLoader::load(box, [&records](int32_t charaID, const MasterTsvRow& row) {
        records[static_cast<size_t>(charaID - 1)]->load(row);
    });
    const AreaStageData* area = AreaStageData::create(kBattleAreaID);
    const StageData* stage = StageData::create(kBattleStageID, enemyRowIDs);
    // One value from each load goes into the sum, so none of their results is unused. The last
    // record is character 3000, whose maxLv is 50 + 3000 % 50 = 50.
    const int32_t check = area->getStageCount() + stage->getDataCount() +
                          records.back()->getMaxLv() + setUpFirstWave(*stage, enemyRowIDs);
    // This has to come after the last use of area and stage, which are not retained here. Clearing
    // on each run also keeps the pool from growing from one run to the next.
    engine::AutoreleasePool::getInstance()->clear();
    return check;
}

// The title scene's list loads, a box of every character filled through CharaDataLoader, an
// area's stage list and a battle set up (its stage record with four waves of enemy rows, the first
// wave's character rows and action scripts), beside one read() of every file they open. The lists
// keep their entries from one run to the next, as when the title scene starts again.
void BM_GameMasterLoadVsPlainRead(benchmark::State& state) {
    const TemporaryFolder& folder = releaseFolder();
    // The loads find their files by name through the search paths, while the plain reads get full
    // paths. Both must lead to the same folder, or the two sides would read different data.
    engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    std::vector<std::string> paths;
    for (const char* name : kFilesOpened)
        paths.push_back(folder.file(name));
    std::vector<int32_t> box;
    std::vector<CharaData*> records;
    for (int32_t id = 1; id <= kCharaCount; ++id) {
        box.push_back(id);
        records.push_back(CharaData::create(id));
        // The records must outlive the clear below and the one at the end of every measured run,
        // so each gets a reference of its own. The release loop at the end gives it back.
        records.back()->retain();
    }
    std::vector<int32_t> enemyRowIDs;
    // Twelve rows in sequence from the stage's ID, 2500 to 2511. The battle stage must stay low
    // enough for the last of them to exist in quest_data.tsv.
    for (int enemy = 0; enemy < kEnemyRowsPerStage; ++enemy)
        enemyRowIDs.push_back(kBattleStageID + enemy);
    // Empties the pool of what the set-up left in it, so the first measured run does not pay for
    // that.
    engine::AutoreleasePool::getInstance()->clear();

    size_t bytes = 0;
    reportRatio(
        state, [&] { bytes = readOpenedFilesPlainly(paths); },
        [&] { benchmark::DoNotOptimize(loadAsTheGameDoes(box, records, enemyRowIDs)); });
    // The baseline assigns this and does not add to it, so the counter shows the bytes of a single
    // pass over the list, with repeated files counted each time.
    state.counters["bytes"] = static_cast<double>(bytes);
    for (CharaData* record : records)
        record->release();
}
BENCHMARK(BM_GameMasterLoadVsPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
