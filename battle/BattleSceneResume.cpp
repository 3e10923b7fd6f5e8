/*
 * Stores a battle in progress as JSON in the encrypted user defaults and rebuilds the scene from
 * it. save writes what getResumeSnapshot gathers from the scene, its panel, its enemies and the
 * GameManager. restoreResume parses that text, chooses between a fresh start and a resume, and
 * hands the tree to restoreSnapshot, which fills the counters, then the board, the enemies and the
 * screen, and enters a battle state last. The writing and reading halves share member names and
 * array order, so a change to one needs the same change in the other.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "battle/BattleChara.h"
#include "battle/Enemy.h"
#include "engine/Log.h"
#include "engine/ss/Player.h"
#include "framework/NumberSprite.h"
#include "platform/EncryptedUserDefault.h"

#include <algorithm>
#include <cstdio>

namespace {

using Json = json11::Json;

constexpr int kCellCount = 9;
constexpr int kItemSlotCount = 4;

// The stored array's entries, but no more than the count the battle has room for.
size_t boundedCount(const Json& array, size_t limit) {
    // Twelve stored cells against a limit of 9 give 9, three give 3. A value that is no array has
    // an empty array_items, so the result is 0 and the caller's loop does not run.
    return std::min(array.array_items().size(), limit);
}

bool inRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// Hands add(group, type, turn, rate, option) each stored status change whose group and type
// are known: both are numbered from 1 up to the last value given.
template <typename Group, typename Type, typename Add>
void forEachStatusChange(const Json& changes, Group lastGroup, Type lastType, const Add& add) {
    for (const Json& change : changes.array_items()) {
        // int_value yields 0 for a missing or non-numeric member. As 0 lies below the range, such
        // an entry is skipped instead of being cast.
        const int32_t group = change["group"].int_value();
        const int32_t type = change["type"].int_value();
        if (!inRange(group, 1, static_cast<int32_t>(lastGroup)) ||
            !inRange(type, 1, static_cast<int32_t>(lastType)))
            continue;
        // The casts come after the range test, so add is not given a group or type beyond the last
        // known one. Turn, rate and option go through unchecked, and a missing one arrives as 0.
        add(static_cast<Group>(group), static_cast<Type>(type), change["turn"].int_value(),
            change["rate"].int_value(), change["option"].int_value());
    }
}

// A stored member that is missing (or of another kind) leaves the battle's own value.
void readInt(const Json& object, const char* key, int32_t& value) {
    // The kind is tested first because int_value would turn a missing member into 0 and overwrite
    // the caller's value.
    if (object[key].is_number())
        value = object[key].int_value();
}
void readBool(const Json& object, const char* key, bool& value) {
    if (object[key].is_bool())
        value = object[key].bool_value();
}

// Writes the five members under the names forEachStatusChange looks up; restoreBoard feeds this
// array back through it.
Json partyStatusChanges(const Panel& panel) {
    Json::array changes;
    for (int32_t i = 0; i < panel.getStatusChangeCount(); ++i) {
        const Panel::StatusChangeData* change = panel.getStatusChangeData(i);
        changes.push_back(Json::object{{"group", static_cast<int32_t>(change->getGroup())},
                                       {"type", static_cast<int32_t>(change->getType())},
                                       {"turn", change->getTurn()},
                                       {"rate", change->getRate()},
                                       {"option", change->getOption()}});
    }
    return changes;
}

Json charaJson(BattleChara* chara) {
    Json::array cursors;
    // The position in the array is the direction, and restoreBoard reads it back that way. A
    // direction without cursor data still gets an entry, with exists false and type 0, so that the
    // later directions keep their places.
    for (int d = 0; d < BattleChara::kDirectionCount; ++d) {
        const BattleChara::CursorData* cursor =
            chara->getCursorData(static_cast<BattleChara::Direction>(d));
        cursors.push_back(
            Json::object{{"exists", cursor != nullptr && cursor->getExists()},
                         {"cursor_type",
                          cursor != nullptr ? static_cast<int32_t>(cursor->getCursorType()) : 0}});
    }
    Json::array changes;
    for (int32_t i = 0; i < chara->getStatusChangeCount(); ++i) {
        const BattleChara::StatusChangeData* change = chara->getStatusChangeData(i);
        // No type is stored here, unlike for the party and the enemies: restoreBoard puts back the
        // STUp group alone and needs just its turn and rate.
        changes.push_back(Json::object{{"group", static_cast<int32_t>(change->getGroup())},
                                       {"turn", change->getTurn()},
                                       {"rate", change->getRate()}});
    }
    return Json::object{
        {"current_stock_skill_count", chara->getCurrentStockSkillCount()},
        {"stock_skill_effect_available", chara->getStockSkillEffectAvailable()},
        {"cursor", cursors},
        {"status_change", changes},
    };
}

// The entry carries nothing that names the enemy. restoreEnemies matches entries to enemies by
// their position in mEnemyList, so the list must come back in the same order.
Json enemyJson(Enemy* enemy) {
    Json::array changes;
    for (int i = 0; i < enemy->getStatusChangeCount(); ++i) {
        const Enemy::StatusChangeData* change = enemy->getStatusChangeData(i);
        changes.push_back(Json::object{{"group", static_cast<int32_t>(change->getGroup())},
                                       {"type", static_cast<int32_t>(change->getType())},
                                       {"turn", change->getTurn()},
                                       {"rate", change->getRate()},
                                       {"option", change->getOption()}});
    }
    return Json::object{{"remaining_turn", enemy->getRemainingTurn()},
                        {"current_hp", enemy->getCurrentHP()},
                        {"status_change", changes},
                        {"action_set", enemy->getActionSetJsonData()}};
}

}  // namespace

Json BattleScene::getResumeSnapshot(int32_t type) const {
    const GameManager& game = GameManager::getInstance();
    Json::array rarities;
    for (int i = 0; i < game.getBattleMonsterRarityCount(); ++i)
        rarities.emplace_back(game.getBattleMonsterRarity(i));

    Json::array charas;
    // Cells go out in index order, and the array position is the sole record of which cell a
    // character entry belongs to.
    for (int index = 0; index < kCellCount; ++index)
        charas.push_back(charaJson(mPanel.getChara(CellPosition(index))));
    Json::array items;
    // Four slots are flattened with i % 2 as the first coordinate and i / 2 as the second: i = 0,
    // 1, 2, 3 stands for (0,0), (1,0), (0,1), (1,1). restoreBoard splits the index in the same
    // way.
    for (int i = 0; i < kItemSlotCount; ++i)
        items.emplace_back(static_cast<int32_t>(mPanel.getItem(i % 2, i / 2)));

    Json::array enemies;
    for (Enemy* enemy : mEnemyList)
        enemies.push_back(enemyJson(enemy));

    Json::array route;
    // The route is stored just for a turn whose attack is about to run. Other types store an empty
    // array.
    if (type == static_cast<int32_t>(ResumeType::PlayerAttack)) {
        for (const CellPosition& cell : mRouteList)
            route.push_back(Json::object{{"x", cell.x}, {"y", cell.y}});
    }

    return Json::object{
        {"resume_type", type},
        {"battle", Json::object{{"battle_number", mBattleNumber},
                                {"battle_turn", mBattleTurn},
                                {"manual_target", mManualTarget},
                                {"monster_rarity", rarities},
                                {"coin", game.getBattleCoin()}}},
        {"panel", Json::object{{"current_hp", mPanel.getCurrentHP()},
                               {"battle_chara", charas},
                               {"item", items},
                               {"status_change", partyStatusChanges(mPanel)}}},
        {"enemy", enemies},
        {"player", Json::object{{"route", route}, {"magic_square", mMagicSquareFlag}}},
        {"log", Json::object{{"total_attack_count", mTotalAttackCount},
                             {"total_chain_count", mTotalChainCount},
                             {"max_chain_count", mMaxChainCount},
                             {"total_stock_skill_count", mTotalStockSkillCount},
                             {"total_finish_skill_count", mTotalFinishSkillCount},
                             {"total_magic_square_count", mTotalMagicSquareCount},
                             {"damage_flag", mDamageFlag}}},
    };
}

void BattleScene::save(int32_t type) {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // The key has to match the one in restoreResume. A new save replaces the one before it, so a
    // single battle is kept.
    store.setStringForKey("battle_resume_data4", getResumeSnapshot(type).dump());
    store.flush();
}

void BattleScene::restoreResume() {
    std::string error;
    // When the text does not parse, json11 returns a null value. Lookups on it give null, 0 or
    // false and do not throw, so the code below works without looking at error.
    const Json snapshot = Json::parse(
        EncryptedUserDefault::getInstance().getStringForKey("battle_resume_data4", ""), error);
    const int32_t stored = snapshot["resume_type"].int_value();
    // The range test guards the cast: a number outside 0 to 3 counts as a fresh start.
    ResumeType type = inRange(stored, 0, 3) ? static_cast<ResumeType>(stored) : ResumeType::Fresh;
    const int32_t battleNumber = snapshot["battle"]["battle_number"].int_value();
    // With three waves in mEnemyPopDataList, 0 to 2 pass and 3 falls back to a fresh start. The
    // size is made signed before 1 is taken off, so an empty list gives an upper bound of -1,
    // which rejects any number, where an unsigned size would wrap to a huge one.
    if (type != ResumeType::Fresh &&
        !inRange(battleNumber, 0, static_cast<int32_t>(mEnemyPopDataList.size()) - 1)) {
        engine::log("BattleScene: the stored battle is at wave %d, which the quest lacks",
                    static_cast<int>(battleNumber));
        type = ResumeType::Fresh;
    }
    // Nothing from the snapshot has been written into the scene at this point, so a rejected
    // snapshot leaves no half-restored fields behind.
    if (type == ResumeType::Fresh) {
        playStageMusic(false);
        setState(State::Move);
        return;
    }
    restoreSnapshot(snapshot, type);
}

void BattleScene::restoreSnapshot(const Json& snapshot, ResumeType type) {
    const Json& battle = snapshot["battle"];
    // The battle number has to be in place before the music is chosen below, because that choice
    // compares it with the number of waves.
    readInt(battle, "battle_number", mBattleNumber);
    readInt(battle, "battle_turn", mBattleTurn);
    const Json& log = snapshot["log"];
    readInt(log, "total_attack_count", mTotalAttackCount);
    readInt(log, "total_chain_count", mTotalChainCount);
    readInt(log, "max_chain_count", mMaxChainCount);
    readInt(log, "total_stock_skill_count", mTotalStockSkillCount);
    readInt(log, "total_finish_skill_count", mTotalFinishSkillCount);
    readInt(log, "total_magic_square_count", mTotalMagicSquareCount);
    readBool(log, "damage_flag", mDamageFlag);

    // True on the last wave: with three waves that is battle number 2, since 2 + 1 equals 3.
    playStageMusic(mBattleNumber + 1 == static_cast<int32_t>(mEnemyPopDataList.size()));
    restoreBoard(snapshot["panel"]);
    // restoreEnemies writes onto enemies already in mEnemyList and creates none itself, so the
    // wave is generated first.
    generateEnemy();
    restoreEnemies(snapshot["enemy"]);

    // A target out of range, or none stored, marks none.
    mManualTarget = -1;
    // The field is cleared above because setManualTarget takes the index it already holds as a
    // request to remove the mark. The call also has to follow the enemies, since it checks the
    // index against their count and places the marker on one of them.
    int32_t target = -1;
    readInt(battle, "manual_target", target);
    setManualTarget(target);

    GameManager& game = GameManager::getInstance();
    for (const Json& rarity : battle["monster_rarity"].array_items())
        game.addBattleMonsterRarity(rarity.int_value());
    // Starting from the present amount means that a snapshot without a coin entry writes the same
    // amount back.
    int32_t coin = game.getBattleCoin();
    readInt(battle, "coin", coin);
    game.setBattleCoin(coin);
    // The counters show the GameManager's totals, so they are refreshed after the rarities and
    // coins have been handed over. A missing header, or a child of another class, is passed over.
    if (engine::Node* header = getChildByTag(kHeaderTag)) {
        if (auto* drops = dynamic_cast<vlt::NumberSprite*>(header->getChildByTag(kDropCounterTag)))
            drops->setValue(game.getBattleMonsterRarityCount(), 0);
        if (auto* coins = dynamic_cast<vlt::NumberSprite*>(header->getChildByTag(kCoinCounterTag)))
            coins->setValue(game.getBattleCoin(), 0);
    }
    restoreBackground();

    switch (type) {
        case ResumeType::PlayerAttack: {
            const std::vector<CellPosition> route = readRoute(snapshot["player"]["route"]);
            if (route.empty()) {
                // Nothing to replay: the player traces the turn's route again.
                setState(State::Ready);
                return;
            }
            // addRoute appends, so an earlier route has to go first. With touched false it records
            // the cells but spends no cursors and plays no effects; the snapshot for this state
            // was taken after the route was traced, so the restored board already shows the spent
            // cursors.
            mRouteList.clear();
            mMagicSquareFlag = false;
            for (const CellPosition& cell : route)
                addRoute(cell, false);
            // The stored flag overrides whatever the replay worked out, and a missing one reads as
            // false.
            mMagicSquareFlag = snapshot["player"]["magic_square"].bool_value();
            // Outside the tutorial setState saves again before the attack starts, so the route and
            // the flag have to be complete by now.
            setState(State::PlayerAttack);
            return;
        }
        case ResumeType::AfterContinue:
            setState(State::Revive);
            return;
        default:
            setState(State::Ready);
            return;
    }
}

// Lays the stored values over a board that already exists. No character is created here, and an
// entry whose cell has none is skipped.
void BattleScene::restoreBoard(const Json& panel) {
    if (panel["current_hp"].is_number())
        mPanel.resumeHP(panel["current_hp"].int_value());

    const Json& charas = panel["battle_chara"];
    for (size_t index = 0; index < boundedCount(charas, kCellCount); ++index) {
        const Json& stored = charas[index];
        BattleChara* chara = mPanel.getChara(CellPosition(static_cast<int32_t>(index)));
        if (chara == nullptr)
            continue;
        // The current value is read, offered to readInt and written back through the setter, so a
        // missing member changes nothing.
        int32_t charge = chara->getCurrentStockSkillCount();
        readInt(stored, "current_stock_skill_count", charge);
        chara->setCurrentStockSkillCount(charge);
        bool effectAvailable = chara->getStockSkillEffectAvailable();
        readBool(stored, "stock_skill_effect_available", effectAvailable);
        chara->setStockSkillEffectAvailable(effectAvailable);
        const Json& cursors = stored["cursor"];
        for (size_t d = 0; d < boundedCount(cursors, BattleChara::kDirectionCount); ++d) {
            const auto direction = static_cast<BattleChara::Direction>(d);
            BattleChara::CursorData* cursor = chara->getCursorData(direction);
            if (cursor == nullptr)
                continue;
            // A cursor can only point at a neighbour on the board.
            cursor->setExists(cursors[d]["exists"].bool_value() && !chara->checkCorner(direction));
            // The cast alone would accept any number, so a type outside NORMAL to LASTING_TWICE
            // becomes NORMAL.
            const int32_t cursorType = cursors[d]["cursor_type"].int_value();
            cursor->setCursorType(
                inRange(cursorType, BattleChara::NORMAL, BattleChara::LASTING_TWICE)
                    ? static_cast<BattleChara::CursorType>(cursorType)
                    : BattleChara::NORMAL);
        }
        // Called once after all directions are set, so that the picture matches the complete set
        // of cursors.
        chara->updateCursorSprite();
        for (const Json& change : stored["status_change"].array_items()) {
            if (change["group"].int_value() !=
                static_cast<int32_t>(BattleCharaStatusChangeGroup::STUp))
                continue;
            chara->addStatusChangeData(BattleCharaStatusChangeGroup::STUp,
                                       change["turn"].int_value(), change["rate"].int_value());
        }
    }

    const Json& items = panel["item"];
    for (size_t i = 0; i < boundedCount(items, kItemSlotCount); ++i) {
        // A number outside CureS to SirenaL leaves the slot as the panel already has it.
        const int32_t item = items[i].int_value();
        if (inRange(item, static_cast<int32_t>(BattleItem::CureS),
                    static_cast<int32_t>(BattleItem::SirenaL)))
            mPanel.setItem(static_cast<int32_t>(i % 2), static_cast<int32_t>(i / 2),
                           static_cast<BattleItem>(item));
    }

    // MaxHPUp serves as the upper bound of both enums. An enumerator added after it would be saved
    // but dropped on restoring until this bound is moved; the DF and Down bounds in restoreEnemies
    // work the same way.
    forEachStatusChange(panel["status_change"], StatusChangeGroup::MaxHPUp,
                        StatusChangeType::MaxHPUp,
                        [this](StatusChangeGroup group, StatusChangeType type, int32_t turn,
                               int32_t rate, int32_t option) {
                            mPanel.addStatusChangeData(group, type, turn, rate, option, true);
                        });
}

void BattleScene::restoreEnemies(const Json& enemies) {
    // Five stored entries against three enemies restore three. Two entries against three enemies
    // leave the third as it was generated.
    for (size_t i = 0; i < boundedCount(enemies, mEnemyList.size()); ++i) {
        const Json& stored = enemies[i];
        Enemy* enemy = mEnemyList.at(i);
        if (stored["remaining_turn"].is_number()) {
            enemy->setRemainingTurn(stored["remaining_turn"].int_value());
            enemy->updateTurnSprite();
        }
        if (stored["current_hp"].is_number())
            enemy->setCurrentHP(stored["current_hp"].int_value());
        forEachStatusChange(stored["status_change"], EnemyStatusChangeGroup::DF,
                            EnemyStatusChangeType::Down,
                            [enemy](EnemyStatusChangeGroup group, EnemyStatusChangeType type,
                                    int32_t turn, int32_t rate, int32_t option) {
                                enemy->addStatusChangeData(group, type, turn, rate, option);
                            });
        if (stored["action_set"].is_object())
            enemy->setActionSetJsonData(stored["action_set"]);
    }
}

void BattleScene::restoreBackground() {
    auto* background = dynamic_cast<ss::Player*>(getChildByTag(kBackgroundTag));
    if (background == nullptr)
        return;
    char name[32];
    // An ID of 7 gives bg0702 for a looping background and bg0701 for a still one: the last two
    // digits pick the animation, and the ID is padded to two digits.
    const int id = static_cast<int>(mStageData->getBackgroundID());
    if (mStageData->getBackgroundAnimationLoop()) {
        std::snprintf(name, sizeof name, "bg%02d02", id);
        background->play(name, 0, 0);
        return;
    }
    std::snprintf(name, sizeof name, "bg%02d01", id);
    background->play(name, 0, 0);
    // Stopped on its start frame: a still picture.
    background->stop();
}

std::vector<CellPosition> BattleScene::readRoute(const Json& route) {
    std::vector<CellPosition> cells;
    for (const Json& cell : route.array_items()) {
        const int32_t x = cell["x"].int_value();
        const int32_t y = cell["y"].int_value();
        // A cell off the 3 by 3 board is left out and the rest of the route is kept. A missing
        // coordinate reads as 0 and passes. When nothing is left, restoreSnapshot goes to Ready
        // instead of replaying.
        if (inRange(x, 0, 2) && inRange(y, 0, 2))
            cells.emplace_back(x, y);
    }
    return cells;
}
