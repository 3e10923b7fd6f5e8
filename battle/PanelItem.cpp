/*
 * Fills, draws and spends the items that sit in the four gaps between the panel's nine charas.
 * mItems holds what each gap contains and the sprites, found by tag on the board picture, are
 * built from it, so a slot must be written before updateItemSprite is called. Items come from the
 * stage, a stock skill's draw or a direct set; useItem spends the one between two diagonal cells
 * and passes it to applyItem. A slot is named by i and j, each 0 or 1, or by a number from 0 to 3
 * that equals i + 2 * j.
 */
#include "app/SoundManager.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/BattleNodes.h"
#include "battle/BattleScene.h"
#include "battle/Panel.h"
#include "data/Int32Arithmetic.h"
#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "data/StageData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/Math.h"
#include "framework/SpriteUtils.h"
#include "framework/StringUtils.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kSlotCount = 4;
// The last item that shows a label when used.
constexpr BattleItem kLastLabelledItem = BattleItem::AppleL;

// The weight columns of "s_skill_item.tsv", for the items 1 to 14.
constexpr const char* kItemNames[] = {
    "cure_s",    "cure_l",  "quick_fire", "quick_water", "quick_wood", "quick_light", "quick_dark",
    "quick_all", "apple_s", "apple_l",    "bomb_s",      "bomb_l",     "sirena_s",    "sirena_l"};

int32_t randomSlot() {
    return vlt::Singleton<vlt::Math>::getInstance().rand(0, kSlotCount - 1);
}

bool isBomb(BattleItem item) {
    return item == BattleItem::BombS || item == BattleItem::BombL;
}

// The element a quick item charges; 0 for the one that charges every chara.
int32_t quickItemElement(BattleItem item) {
    // Counts from QuickFire, which gives 1, the item after it 2, and so on. applyItem compares the
    // result with a chara's element, so the quick items and the elements must keep the same order.
    return item == BattleItem::QuickAll
               ? 0
               : static_cast<int32_t>(item) - static_cast<int32_t>(BattleItem::QuickFire) + 1;
}

// The spawn of the vanish: it swells, then fades out as it grows large.
engine::FiniteTimeAction* vanishAnimation() {
    // The second scale aims at the 2.0 already reached, so the size holds while the opacity sinks
    // to 180. The parts last 7, 8 and 25 thirtieths, 4/3 s in all.
    return engine::Sequence::create(
        engine::EaseQuinticActionOut::create(engine::ScaleTo::create(7.0f / 30, 2.0f)),
        engine::EaseCubicActionIn::create(engine::Spawn::create(
            engine::ScaleTo::create(8.0f / 30, 2.0f), engine::FadeTo::create(8.0f / 30, 180))),
        engine::EaseSineOut::create(engine::Spawn::create(engine::ScaleTo::create(25.0f / 30, 8.0f),
                                                          engine::FadeTo::create(25.0f / 30, 0))));
}

}  // namespace

engine::Node* Panel::getBoardPicture() const {
    engine::Node* boardLayer = getShake1Sprite();
    return boardLayer != nullptr ? boardLayer->getChildByTag(kBoardPictureTag) : nullptr;
}

// A sprite that is vanishing is no longer found here, because vanishItemSprite takes its slot tag
// away.
engine::Node* Panel::getItemSprite(int32_t i, int32_t j) const {
    engine::Node* board = getBoardPicture();
    return board != nullptr ? board->getChildByTag(getItemTag(i, j)) : nullptr;
}

void Panel::setItem(int32_t i, int32_t j, BattleItem item) {
    if (i < 0 || i > 1 || j < 0 || j > 1)
        return;
    mItems[static_cast<size_t>(i)][static_cast<size_t>(j)] = item;
    updateItemSprite(i, j);
}

// Stores without drawing, so that several slots can be filled before their sprites change. The
// slot must be 0 to 3: 2 stands for i 0, j 1 and 3 for i 1, j 1.
void Panel::setItemOfSlot(int32_t slot, BattleItem item) {
    mItems[static_cast<size_t>(slot % 2)][static_cast<size_t>(slot / 2)] = item;
}

// Replaces the slot's sprite with one for the item now in mItems. For an empty slot the old sprite
// goes and none follows, though the sound still plays.
void Panel::updateItemSprite(int32_t i, int32_t j) {
    SoundManager::getInstance().playEffect("bt_m25");
    vlt::SpriteUtils::removeFromParent(getItemSprite(i, j));
    const BattleItem item = getItem(i, j);
    engine::Node* board = getBoardPicture();
    if (item == BattleItem::None || board == nullptr)
        return;
    // The sprite belongs at the centre of the four charas around the gap. Columns i and i + 1 give
    // its x, rows j and j + 1 its y: columns at 100 and 200 put it at 150.
    const engine::Vec2 left = getChara(CellPosition(i, 0))->getLocalPosition();
    const engine::Vec2 right = getChara(CellPosition(i + 1, 0))->getLocalPosition();
    const engine::Vec2 top = getChara(CellPosition(0, j))->getLocalPosition();
    const engine::Vec2 bottom = getChara(CellPosition(0, j + 1))->getLocalPosition();
    engine::Sprite* sprite = BattleNodes::createFrameSprite(
        vlt::StringUtils::format("ui011201_%02d.png", {static_cast<int32_t>(item)}));
    sprite->setPosition((left.x + right.x) / 2, (top.y + bottom.y) / 2);
    sprite->setGlobalZOrder(94);
    sprite->setTag(getItemTag(i, j));
    sprite->setOpacity(0);
    sprite->setScale(0);
    board->addChild(sprite);

    // Items other than the two cures share the quick animation. It repeats after the pop-in until
    // vanishItemSprite stops it.
    engine::FiniteTimeAction* idle =
        item == BattleItem::CureS   ? BattleEffect::getCureSItemAnimation()
        : item == BattleItem::CureL ? BattleEffect::getCureLItemAnimation()
                                    : BattleEffect::getQuickItemAnimation();
    sprite->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::Spawn::create(engine::ScaleTo::create(1.0f / 3, 1.4f),
                                                          engine::FadeTo::create(1.0f / 3, 255))),
        engine::ScaleTo::create(1.0f / 6, 1.0f), BattleNodes::endless(idle)));
}

// Places the stage's fixed items on turn 1 of a wave that has them, and otherwise tries for one
// random item. waveIndex counts from 0, while the stage is asked with a wave that counts from 1.
void Panel::updateItem(StageData* stage, int32_t waveIndex, int32_t turn) {
    const int32_t wave = waveIndex + 1;
    if (turn == 1 && stage->initialItemExists(wave)) {
        for (int32_t i = 0; i < 2; ++i) {
            for (int32_t j = 0; j < 2; ++j) {
                // An item already on the board keeps its slot, even where the stage has a fixed
                // one for it.
                if (getItem(i, j) != BattleItem::None)
                    continue;
                const BattleItem item = stage->getInitialItem(wave, i, j);
                if (item == BattleItem::None)
                    continue;
                mItems[static_cast<size_t>(i)][static_cast<size_t>(j)] = item;
                updateItemSprite(i, j);
            }
        }
        return;
    }
    // Goes round the slots from a random start to find an empty one: a start of 2 looks at 2, 3, 0
    // and 1. A full board ends the loop without a draw.
    const int32_t first = randomSlot();
    for (int32_t step = 0; step < kSlotCount; ++step) {
        const int32_t slot = (first + step) % kSlotCount;
        if (getItem(slot % 2, slot / 2) != BattleItem::None)
            continue;
        const BattleItem item = stage->generateItem(wave);
        if (item != BattleItem::None) {
            setItemOfSlot(slot, item);
            updateItemSprite(slot % 2, slot / 2);
        }
        // Leaves after the first empty slot even if the stage gave None, so a call makes one draw
        // at most.
        return;
    }
}

void Panel::setTutorialItem() {
    setItem(0, 0, BattleItem::CureS);
}

// Places the items in list order, four at most, and drops the rest. With one empty slot on the
// board, two items fill that slot and then replace one of the other three.
void Panel::popItem(const std::vector<BattleItem>& items) {
    const size_t n = items.size();
    size_t k = 0;
    std::vector<int32_t> placed;
    auto isPlaced = [&placed](int32_t slot) {
        return std::find(placed.begin(), placed.end(), slot) != placed.end();
    };
    // First into empty slots, then over items that were there before this call.
    for (bool replacing : {false, true}) {
        // A round places one item or none, so limiting the rounds to n ends a pass in which no
        // slot qualifies. k carries over, and the second pass goes on with the items still left.
        for (size_t round = 0; round < n && k < n; ++round) {
            const int32_t first = randomSlot();
            for (int32_t step = 0; step < kSlotCount; ++step) {
                const int32_t slot = (first + step) % kSlotCount;
                const bool free =
                    replacing ? !isPlaced(slot) : getItem(slot % 2, slot / 2) == BattleItem::None;
                if (!free)
                    continue;
                setItemOfSlot(slot, items[k++]);
                placed.push_back(slot);
                break;
            }
        }
    }
    // Sprites are rebuilt after both passes, when mItems holds its final content.
    for (int32_t slot : placed)
        updateItemSprite(slot % 2, slot / 2);
}

// Draws count items by the weights in the row with this id and hands them to popItem. Draws are
// independent, so an item can come up more than once. An unknown id leaves the total at 0 and
// places nothing.
void Panel::popItemByStockSkill(int32_t id, int32_t count) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kStockSkillItem);
    std::vector<BattleItem> candidates;
    std::vector<int32_t> weights;
    int32_t total = 0;
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        if (row.getInt("id") != id)
            continue;
        for (size_t k = 0; k < std::size(kItemNames); ++k) {
            const int32_t weight = row.getInt(kItemNames[k]);
            if (weight <= 0)
                continue;
            // Column k stands for item k + 1, so kItemNames must keep the order of the enum.
            // Columns without a positive weight are left out of both lists, which keeps them
            // matched by index.
            candidates.push_back(static_cast<BattleItem>(k + 1));
            weights.push_back(weight);
            total = Int32Arithmetic::add(total, weight);
        }
        break;
    }
    // Weights whose sum wraps past the 32-bit range leave no range to draw from.
    if (total <= 0)
        return;
    vlt::Math& math = vlt::Singleton<vlt::Math>::getInstance();
    std::vector<BattleItem> drawn;
    for (int32_t n = 0; n < count; ++n) {
        // Unlike the stage's draw, the upper end is the total less one, so every draw yields.
        const int32_t r = math.rand(0, total - 1);
        int32_t sum = 0;
        // Takes the first candidate whose running sum passes r. Weights of 30 and 70 give r from 0
        // to 99: 29 takes the first, since 30 > 29, and 30 takes the second.
        for (size_t k = 0; k < candidates.size(); ++k) {
            sum = Int32Arithmetic::add(sum, weights[k]);
            if (sum > r) {
                drawn.push_back(candidates[k]);
                break;
            }
        }
    }
    popItem(drawn);
}

// Deals with the sprite alone; clearing the slot in mItems is left to the caller. A blast needs a
// scene to hold its effect.
void Panel::vanishItemSprite(int32_t i, int32_t j, bool blast, const engine::Vec2& blastPosition) {
    engine::Node* sprite = getItemSprite(i, j);
    if (sprite == nullptr)
        return;
    sprite->stopAllActions();
    // The stopped idle animation may have left the sprite turned, so it is set upright first.
    sprite->setRotation(0);
    // Without its slot tag the leaving sprite is out of reach of updateItemSprite, so a new item
    // in the same slot does not cut the vanish short.
    sprite->setTag(-1);
    if (!blast) {
        sprite->runAction(
            engine::Sequence::create(vanishAnimation(), engine::RemoveSelf::create()));
        return;
    }
    // The explosion starts after 7/30 s and the item fades in the next 7/30 s. The callback runs
    // after this method has returned, so it takes copies of the scene pointer and the position.
    BattleScene* scene = mScene;
    sprite->runAction(engine::Sequence::create(
        engine::DelayTime::create(7.0f / 30), engine::CallFunc::create([scene, blastPosition] {
            ss::Player* player = BattleNodes::createEffect("effects2", "ef021201", 126);
            player->setPosition(blastPosition);
            scene->addChild(player);
        }),
        engine::FadeTo::create(7.0f / 30, 0), engine::RemoveSelf::create()));
}

// Empties a slot with the plain vanish and without applying the item's effect.
void Panel::removeItem(int32_t i, int32_t j) {
    vanishItemSprite(i, j, false, engine::Vec2::ZERO);
    if (i >= 0 && i <= 1 && j >= 0 && j <= 1)
        mItems[static_cast<size_t>(i)][static_cast<size_t>(j)] = BattleItem::None;
}

// Spends the item between two cells that touch diagonally. Cells in the same row or column have no
// gap between them, so nothing happens.
void Panel::useItem(CellPosition from, CellPosition to) {
    if (from.x == to.x || from.y == to.y)
        return;
    // For neighbouring cells this yields the smaller coordinate, whichever cell comes first: from
    // (2, 1) to (1, 2) both lines give (3 - 1) / 2 = 1.
    const int32_t i = (from.x + to.x - 1) / 2;
    const int32_t j = (from.y + to.y - 1) / 2;
    const BattleItem item = getItem(i, j);
    if (item == BattleItem::None || mScene == nullptr)
        return;
    SoundManager::getInstance().playEffect("bt_m25");
    const engine::Vec2 middle = (BattleNodes::worldPosition(getChara(from)->getSprite()) +
                                 BattleNodes::worldPosition(getChara(to)->getSprite())) /
                                2;
    vanishItemSprite(i, j, isBomb(item), middle);
    // The comparison relies on the enum order: items without a label must come after AppleL.
    if (item <= kLastLabelledItem) {
        const engine::Vec2 q = middle + engine::Vec2(0, -50);
        engine::Sprite* label = BattleNodes::createFrameSprite(
            vlt::StringUtils::format("gf011201_%02d.png", {static_cast<int32_t>(item)}));
        label->setPosition(q);
        label->setGlobalZOrder(95);
        label->setOpacity(0);
        mScene->addChild(label);
        // The label waits 13/30 s while the item swells, then moves past its resting place and
        // settles with a small bounce. The fade to 254 serves as a hold of 2/3 s.
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(13.0f / 30),
            engine::EaseSineIn::create(
                engine::Spawn::create(engine::MoveTo::create(1.0f / 6, q + engine::Vec2(0, 100)),
                                      engine::ScaleTo::create(1.0f / 6, 0.6f, 1.0f),
                                      engine::FadeTo::create(1.0f / 6, 255))),
            engine::DelayTime::create(1.0f / 30),
            engine::EaseSineIn::create(
                engine::Spawn::create(engine::MoveTo::create(1.0f / 3, q + engine::Vec2(0, 35)),
                                      engine::ScaleTo::create(1.0f / 3, 1.0f))),
            engine::MoveTo::create(4.0f / 30, q + engine::Vec2(0, 42)),
            engine::MoveTo::create(4.0f / 30, q + engine::Vec2(0, 35)),
            engine::FadeTo::create(2.0f / 3, 254), engine::FadeTo::create(1.0f / 30, 0),
            engine::RemoveSelf::create()));
    }
    applyItem(item);
    mItems[static_cast<size_t>(i)][static_cast<size_t>(j)] = BattleItem::None;
}

// Needs a scene, which useItem checks before it calls this.
void Panel::applyItem(BattleItem item) {
    switch (item) {
        case BattleItem::CureS:
        case BattleItem::CureL: {
            // The heal goes through cureHP, so the boosts there raise it as well. The share is cut
            // to whole points: a quarter of 1001 is 250.
            const double share = item == BattleItem::CureS ? 0.25 : 0.5;
            cureHP(Int32Arithmetic::truncate(static_cast<double>(mMaxHP) * share), CURE_NUMBER, {});
            break;
        }
        case BattleItem::QuickFire:
        case BattleItem::QuickWater:
        case BattleItem::QuickWood:
        case BattleItem::QuickLight:
        case BattleItem::QuickDark:
        case BattleItem::QuickAll: {
            const int32_t element = quickItemElement(item);
            for (int32_t x = 0; x < 3; ++x) {
                for (int32_t y = 0; y < 3; ++y) {
                    BattleChara* chara = getChara(CellPosition(x, y));
                    // A chara without a stock skill has nothing to charge, and element 0 lets any
                    // element through.
                    if (chara->getStockSkillID() <= 0 ||
                        (element != 0 && static_cast<int32_t>(chara->getElement()) != element))
                        continue;
                    ss::Player* sparkle = BattleNodes::createEffect("effects2", "ef020103", 124);
                    sparkle->setPosition(BattleNodes::worldPosition(chara->getCharaSprite()));
                    mScene->addChild(sparkle);
                    chara->forwardStockSkillCount(2);
                }
            }
            break;
        }
        case BattleItem::AppleS:
        case BattleItem::AppleL:
            // The last argument is true on the first of the 3 or 6 calls alone; the bombs mark
            // their first call the same way.
            for (int n = 0, count = item == BattleItem::AppleS ? 3 : 6; n < count; ++n)
                mScene->reviveCursor({}, BattleScene::REVIVE_CURSOR_POP_UP, n == 0);
            break;
        case BattleItem::BombS:
        case BattleItem::BombL:
            for (int n = 0, count = item == BattleItem::BombS ? 3 : 6; n < count; ++n)
                mScene->removeCursor(n == 0);
            break;
        case BattleItem::SirenaS:
            mScene->quickEnemyTurn(1);
            break;
        case BattleItem::SirenaL:
            mScene->quickEnemyTurn(2);
            break;
        default:
            break;
    }
}
