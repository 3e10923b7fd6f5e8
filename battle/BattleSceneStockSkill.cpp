/*
 * Carries a stock skill from its window to its effect on the board. The menu step quiets the
 * board, builds the text and opens a window; the chosen button leads either to the StockSkill
 * state or back to Ready. The skill step then restarts the charge count and picks an effect by
 * function type. Effects without an animation fall through to Ready at once, while animated ones
 * return early and hand the next step to a callback. Both steps work on the chara at
 * mSelectedCell, so that cell has to be set before the menu opens.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/AttackRules.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/SkillWindow.h"
#include "data/SkillNameData.h"
#include "data/StockSkillData.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/Math.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/WindowButtonBase.h"
#include "ui/WindowQueue.h"

#include <algorithm>
#include <cmath>

namespace {

// The stock-skill window's fixed drawing level; it takes none from the level counter.
constexpr float kStockSkillWindowLevel = 131;
// Lower limit for the width of the text column and for the line that holds the name and icons.
constexpr float kContentMinWidth = 390;
const engine::Color3B kChargeColour(128, 224, 255);

// Both ends of rand(low, high) can come up, so the calls below pass 0 and 8 for nine cells.
vlt::Math& battleRandom() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

engine::Label* label(const std::string& content, float size) {
    return engine::Label::createWithTTF(content, "scmarugo.ttf", size);
}

// Each arrow is a child of the cursor sprite and gets its own opacity, so the chara's picture
// keeps its own.
void setCursorArrowOpacity(BattleChara* chara, uint8_t opacity) {
    for (engine::Node* arrow : chara->getCursorSprite()->getChildren())
        arrow->setOpacity(opacity);
}

// Each skill level takes one turn off the wait: a turn count of 10 at level 3 gives 10 + 1 - 3 =
// 8.
int32_t fullCharge(const BattleChara* chara, const StockSkillData& skill) {
    return skill.getTurnCount() + 1 - chara->getStockSkillLv();
}

// Guards the casts from skill options to Direction. An option of 0 that is counted from 1 becomes
// -1 and is refused here.
bool isDirection(int32_t value) {
    return value >= 0 && value < BattleChara::kDirectionCount;
}

}  // namespace

// Stacks the title line, the skill text and the charge line in one column. The name and icons are
// positioned last, because the width they spread over is known only once the other labels have
// been measured.
engine::Node* BattleScene::createStockSkillContent(BattleChara* user) {
    auto* content = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    float width = kContentMinWidth;

    engine::Node* title = engine::Node::create();
    // The title has no width of its own; its children sit left and right of x = 0, and y = 20 is
    // the middle of its height of 40.
    title->setContentSize(engine::Size(0, 40));
    engine::Label* name = label(user->getName(), 25);
    name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    engine::Sprite* tribe = engine::Sprite::createWithSpriteFrameName(
        vlt::StringUtils::format("gf011301_%02d.png", {static_cast<int32_t>(user->getTribe())}));
    engine::Sprite* element = engine::Sprite::createWithSpriteFrameName(
        vlt::StringUtils::format("ui010201_%02d.png", {static_cast<int32_t>(user->getElement())}));
    float iconsWidth = 0;
    // Either icon may be null, so both are checked here and wherever they are used later.
    for (engine::Sprite* icon : {tribe, element}) {
        if (icon == nullptr)
            continue;
        icon->setScale(0.8f);
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        // The content size ignores the scale, so it is multiplied by hand; an icon 50 wide adds 6
        // + 40 = 46.
        iconsWidth += 6 + icon->getContentSize().width * 0.8f;
    }
    const float rowWidth = name->getContentSize().width + iconsWidth;
    width = std::max(width, rowWidth);
    title->addChild(name);
    if (tribe != nullptr)
        title->addChild(tribe);
    if (element != nullptr)
        title->addChild(element);
    content->addSprite(title, engine::Vec2::ZERO);

    // A one-unit-high node that gives the column its width, since the title counts as zero wide. A
    // row of 412.7 makes it 412, and a row of 200 makes it 390.
    engine::Node* widthHolder = engine::Node::create();
    widthHolder->setContentSize(engine::Size(std::max(kContentMinWidth, std::trunc(rowWidth)), 1));
    content->addSprite(widthHolder, engine::Vec2::ZERO);
    content->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);

    const StockSkillData* skill = user->getStockSkillData();
    // The name data may be null; the labels then get empty text.
    const StockSkillNameData* names = skill->getData();
    const std::string description = names != nullptr ? names->getDescription() : "";
    // An ID below 1 means that the chara has no stock skill: the description stands alone, without
    // a name or charge line.
    if (user->getStockSkillID() < 1) {
        content->addSprite(label(description, 25), engine::Vec2::ZERO);
    } else {
        engine::Label* skillName = label(names != nullptr ? names->getName() : "", 33);
        engine::Label* skillText = label(description, 25);
        // The widest label sets how far apart the name and icons stand. With a skill text 450
        // wide, the name starts at -225 and the tribe icon ends at 225.
        width =
            std::max({width, skillName->getContentSize().width, skillText->getContentSize().width});
        // Zero means the skill can be used now, and the line then shows the full wait that a use
        // would start. Any other count is shown as it is, as the turns still to go.
        const int32_t count = user->getCurrentStockSkillCount();
        const std::string charge =
            count == 0 ? vlt::StringUtils::format(text("battle/stock_skill/turn2"),
                                                  {fullCharge(user, *skill)})
                       : vlt::StringUtils::format(text("battle/stock_skill/turn1"), {count});
        engine::Label* chargeLine = label(charge, 25);
        chargeLine->setColor(kChargeColour);
        content->addSprite(skillName, engine::Vec2::ZERO);
        content->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
        content->addSprite(skillText, engine::Vec2::ZERO);
        content->addSprite(vlt::SpaceSprite::create(24), engine::Vec2::ZERO);
        content->addSprite(chargeLine, engine::Vec2::ZERO);
    }
    content->addSprite(vlt::SpaceSprite::create(20), engine::Vec2::ZERO);

    // From here on the width is final, so the title's children can be put at its two ends.
    name->setPosition(-width / 2, 20);
    if (tribe != nullptr)
        tribe->setPosition(width / 2, 20);
    // The element icon stands to the left of the tribe icon. At width 390 with a tribe icon 50
    // wide, its right edge is at 195 - 40 - 6 = 149; without a tribe icon it is at 189.
    if (element != nullptr)
        element->setPosition(
            width / 2 - (tribe != nullptr ? tribe->getContentSize().width * 0.8f : 0) - 6, 20);
    return content;
}

// Clears the board's idle effects, marks the chosen chara and opens its skill window. Nothing is
// spent yet: the charge count changes only in stockSkill_init, after the use button.
void BattleScene::stockSkillMenu_init() {
    BattleEffect::removeLeaderEffect(this);
    BattleChara* user = mPanel.getChara(mSelectedCell);
    for (int index = 0; index < 9; ++index) {
        BattleChara* chara = mPanel.getChara(CellPosition(index));
        engine::Node* picture = chara->getCharaSprite();
        // Running actions have to stop first, or they would go on changing the colour and scale
        // set below.
        picture->stopAllActions();
        picture->setColor(engine::Color3B::WHITE);
        picture->setScale(chara == user ? 1.2f : 1.0f);
        // The arrows stay half faded while the window is up; its close callback sets them back to
        // 255.
        setCursorArrowOpacity(chara, 127);
        // ready_init puts these signs back for the charas whose skill is charged.
        BattleEffect::removeStockSkillSignEffect(chara);
    }

    engine::Node* content = createStockSkillContent(user);
    SoundManager::getInstance().playEffect("bt_m11");
    const bool hasSkill = user->getStockSkillID() >= 1;
    // Labels and sounds pair up by position. Without a skill the only button is the back button,
    // and it has index 0, the index that otherwise means use.
    std::vector<std::string> labels{text("back")};
    std::vector<std::string> sounds{"bt_m12"};
    if (hasSkill) {
        labels = {text("battle/stock_skill/use"), text("back")};
        sounds = {"mn_m00", "bt_m12"};
    }
    // The callback runs long after this function has returned, so it keeps copies of its values
    // and looks the charas up again.
    SkillWindow* window = SkillWindow::create(
        content, labels, sounds, kStockSkillWindowLevel, [this, hasSkill](WindowBase*, int index) {
            // The state changes only in the close callback, so the next state does not begin under
            // an open window.
            WindowQueue::getInstance().closeCurrentWindow([this, hasSkill, index] {
                // The queue gives a level back for every window it closes; this one took none.
                GZOrderManager::getInstance().pushBack();
                for (int cell = 0; cell < 9; ++cell)
                    setCursorArrowOpacity(mPanel.getChara(CellPosition(cell)), 255);
                // Index 0 alone is not enough, as it is the back button for a chara without a
                // skill.
                if (hasSkill && index == 0) {
                    // Counts confirmed uses; opening the window and going back leaves it alone.
                    ++mTotalStockSkillCount;
                    setState(State::StockSkill);
                } else {
                    setState(State::Ready);
                }
            });
        });
    // Without a window no button can move the battle on, so the state has to change here.
    if (window == nullptr) {
        engine::log("BattleScene: the stock-skill window could not be made");
        setState(State::Ready);
        return;
    }
    // Only a use button may be switched off. For a chara without a skill, button 0 is the sole way
    // out of the window.
    if (hasSkill && user->getCurrentStockSkillCount() > 0)
        window->getButton(0)->setEnabled(false);
    // Puts the window midway between y = 508 and the top of the screen: a height of 1280 gives 386
    // + 508 = 894.
    const float height = GameManager::getInstance().getSize().height;
    WindowQueue::getInstance().add(window, this, PointM(360, (height - 508) / 2 + 508));
}

// Applies the selected chara's skill. A case that breaks goes to Ready at the bottom; a case that
// returns must have handed that move to someone else, or a second setState would cut into its
// animation.
void BattleScene::stockSkill_init() {
    BattleChara* user = mPanel.getChara(mSelectedCell);
    const StockSkillData& skill = *user->getStockSkillData();
    // The wait restarts before the effect is chosen, so a skill that finds nothing to act on still
    // costs its charge.
    user->setCurrentStockSkillCount(fullCharge(user, skill));

    SoundManager& sound = SoundManager::getInstance();
    // Numbers the options from 1, while getOption counts from 0: option(4) reads getOption(3).
    // removeItems and addOrUpgradeCursor call getOption directly and so use the lower numbers.
    auto option = [&skill](int n) { return skill.getOption(n - 1); };
    auto toReady = [this] { setState(State::Ready); };
    // Holds references to locals and must not outlive this call. toReady holds only the scene and
    // can be handed to an effect that ends later.
    auto stUp = [&skill, &option](BattleChara* chara) {
        chara->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, option(4), skill.getRate());
    };
    auto stUpCells = [this, &stUp](const std::vector<CellPosition>& cells) {
        for (const CellPosition& cell : cells)
            stUp(mPanel.getChara(cell));
    };

    switch (skill.getFuncType()) {
        case 1:
        case 2:
        case 10:
        case 11:
        case 12:
        case 29:
            createAndAddAttackBallEffect(true);
            return;
        case 13: {
            // With any other mode the amount stays 0, but the cure still runs, because its
            // callback is what ends the turn step.
            int32_t amount = 0;
            // The share is a percentage, of the user's own HP in mode 1 and of the panel's maximum
            // in mode 2. The product is taken in 64 bits so that a large HP cannot overflow, and
            // the division drops the remainder: 15 percent of 1234 is 185.
            if (option(1) == 1)
                amount =
                    static_cast<int32_t>(static_cast<int64_t>(user->getHP()) * option(2) / 100);
            else if (option(1) == 2)
                amount =
                    static_cast<int32_t>(static_cast<int64_t>(mPanel.getMaxHP()) * option(2) / 100);
            // A cure ends like an attack, through playerAttack_end, and not by a direct return to
            // Ready.
            mPanel.cureHP(amount, Panel::CURE_HEART, [this] { playerAttack_end(true); });
            return;
        }
        case 16:
            sound.playEffect("bt_m13");
            // The option is cast to a status type, so only 1 to 3 are let through; other values
            // play the sound and change nothing.
            if (option(5) >= 1 && option(5) <= 3)
                mPanel.addStatusChangeData(StatusChangeGroup::Guard,
                                           static_cast<StatusChangeType>(option(5)), option(4),
                                           option(2), option(3), false);
            break;
        case 18:
            sound.playEffect("bt_m13");
            // Option 1 chooses who is strengthened: 1 the user, 2 the panel as a whole, 3 the
            // charas of one element, 4 those of one tribe.
            switch (option(1)) {
                case 1:
                    stUp(user);
                    break;
                case 2:
                    mPanel.addStatusChangeData(StatusChangeGroup::STUp, StatusChangeType::STUp,
                                               option(4), option(2), option(3), false);
                    break;
                case 3:
                case 4:
                    for (int index = 0; index < 9; ++index) {
                        BattleChara* chara = mPanel.getChara(CellPosition(index));
                        // Modes 3 and 4 share the loop and differ only in the trait that is
                        // compared with option 3.
                        const int32_t trait = option(1) == 3
                                                  ? static_cast<int32_t>(chara->getElement())
                                                  : static_cast<int32_t>(chara->getTribe());
                        if (trait == option(3))
                            stUp(chara);
                    }
                    break;
                default:
                    break;
            }
            break;
        case 19:
            sound.playEffect("bt_m15");
            // With no cursor to revive there would be no effect to carry the callback, so this
            // case goes to Ready directly.
            if (skill.getCursorCount() <= 0)
                break;
            // Only the first revival carries the callback, so Ready is set once however many
            // cursors fly in.
            for (int32_t i = 0; i < skill.getCursorCount(); ++i)
                reviveCursor(i == 0 ? std::function<void()>(toReady) : std::function<void()>(),
                             REVIVE_CURSOR_FLY_IN, false);
            return;
        case 20:
        case 21:
            sound.playEffect("bt_m15");
            // The two function types differ only in the cursor type they give. upgradeCursors
            // moves to Ready itself, even when it finds nothing.
            upgradeCursors(skill.getCursorCount(), skill.getFuncType() == 20
                                                       ? BattleChara::LASTING_ONCE
                                                       : BattleChara::LASTING_TWICE);
            return;
        case 22:
            sound.playEffect("bt_m15");
            shuffleCursors();
            return;
        case 24:
            mPanel.popItemByStockSkill(option(5), option(4));
            break;
        case 27:
            removeItems(skill);
            break;
        case 31:
            sound.playEffect("bt_m13");
            stUpCells(AttackRules::patternCells(mSelectedCell, option(5)));
            break;
        case 32:
            sound.playEffect("bt_m13");
            for (int index = 0; index < 9; ++index) {
                BattleChara* chara = mPanel.getChara(CellPosition(index));
                // From the unreduced count, so that a second use does not undo the first.
                const int32_t count = chara->getChainCount() + chara->getReduceChain();
                // Keeps at least 1 of the count. With a reduction of 2, a count of 5 goes to 3,
                // while a count of 2 would reach 0 and is therefore reduced by only 1.
                chara->setReduceChain(count - option(4) < 2 ? count - 1 : option(4));
                chara->updateChainSkillIcon(false, 0);
            }
            break;
        case 33:
            addOrUpgradeCursor(skill);
            return;
        case 34:
            sound.playEffect("bt_m13");
            mPanel.addStatusChangeData(StatusChangeGroup::HealUp, StatusChangeType::HealUp,
                                       option(4), option(2), option(3), false);
            break;
        case 35:
            sound.playEffect("bt_m13");
            mPanel.addStatusChangeData(StatusChangeGroup::MaxHPUp, StatusChangeType::MaxHPUp,
                                       option(4), option(2), option(3), false);
            break;
        case 36: {
            if (option(1) == 1)
                stUp(user);
            // The option counts directions from 1, so 0 becomes -1 and means no neighbour.
            const int32_t direction = option(5) - 1;
            if (isDirection(direction)) {
                const auto d = static_cast<BattleChara::Direction>(direction);
                // checkCorner is asked first, so that getAdjacentPosition is not used for a
                // direction it rules out.
                if (!user->checkCorner(d))
                    stUp(mPanel.getChara(user->getAdjacentPosition(d)));
            }
            break;
        }
        case 37: {
            if (option(1) == 1)
                stUp(user);
            const int32_t index = option(5) - 1;
            // The user's own cell is left out here; with option 1 set it has already been
            // strengthened above.
            if (index >= 0 && index < 9 && index != mSelectedCell.getIndex())
                stUp(mPanel.getChara(CellPosition(index)));
            break;
        }
        default:
            break;
    }
    // Reached by every case that breaks and by unknown function types, so the battle goes on in
    // both.
    setState(State::Ready);
}

// Raises up to count plain cursors to the given type. Each round starts at a random cell and
// direction and walks on in a ring, so a round fails only if the board has no cursor left to
// raise.
void BattleScene::upgradeCursors(int32_t count, int32_t cursorType) {
    const auto type = static_cast<BattleChara::CursorType>(cursorType);
    bool upgraded = false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t cell = battleRandom().rand(0, 8);
        bool found = false;
        for (int32_t c = 0; c < 9 && !found; ++c) {
            BattleChara* chara = mPanel.getChara(CellPosition(cell));
            // Drawn anew for each cell, then stepped with wrap-around so that all directions are
            // tried once.
            int32_t d = battleRandom().rand(0, 7);
            for (int32_t n = 0; n < BattleChara::kDirectionCount; ++n) {
                BattleChara::CursorData* cursor =
                    chara->getCursorData(static_cast<BattleChara::Direction>(d));
                // Lasting cursors do not qualify, so a cursor raised in one round cannot be picked
                // again in the next.
                if (cursor->getExists() && (cursor->getCursorType() == BattleChara::NORMAL ||
                                            cursor->getCursorType() == BattleChara::CRITICAL)) {
                    cursor->setCursorType(type);
                    // Round 0 can safely carry the callback: raising only shrinks the choice, so
                    // if it finds nothing, no later round will.
                    BattleEffect::createAndAddReviveCursorEffect(
                        this, chara, static_cast<BattleChara::Direction>(d), type,
                        i == 0 ? std::function<void()>([this] { setState(State::Ready); })
                               : std::function<void()>(),
                        REVIVE_CURSOR_FLY_IN);
                    upgraded = true;
                    // The break leaves only the direction loop; this flag stops the cell loop as
                    // well.
                    found = true;
                    break;
                }
                d = (d + 1) % BattleChara::kDirectionCount;
            }
            if (!found)
                cell = (cell + 1) % 9;
        }
    }
    // No effect was started, also when count is 0, so nothing else would lead to Ready.
    if (!upgraded) {
        setState(State::Ready);
        return;
    }
    for (int index = 0; index < 9; ++index)
        mPanel.getChara(CellPosition(index))->updateCursorSprite();
}

// Takes all cursors off the board and deals their types out again at random. Each chara gets one
// in cell order while the pool lasts, and the rest land on random charas.
void BattleScene::shuffleCursors() {
    std::vector<BattleChara::CursorType> pool;
    for (int index = 0; index < 9; ++index) {
        BattleChara* chara = mPanel.getChara(CellPosition(index));
        for (int32_t d = 0; d < BattleChara::kDirectionCount; ++d) {
            const BattleChara::CursorData* cursor =
                chara->getCursorData(static_cast<BattleChara::Direction>(d));
            if (cursor->getExists())
                pool.push_back(cursor->getCursorType());
        }
        chara->removeCursor();
    }
    // Remembered now, because the dealing below empties the pool in any case.
    const bool empty = pool.empty();
    auto place = [this, &pool](int32_t cell, const std::function<void()>& callback) {
        BattleChara* chara = mPanel.getChara(CellPosition(cell));
        // The pool must not be empty here, or the range would be 0 to -1; both loops below check
        // that first.
        const int32_t r = battleRandom().rand(0, static_cast<int32_t>(pool.size()) - 1);
        const BattleChara::Direction d = chara->getAnyEmptyCursorDirection();
        // A full chara leaves the pool untouched, so the type stays available for another try.
        if (d == BattleChara::NONE)
            return false;
        const BattleChara::CursorType type = pool[static_cast<size_t>(r)];
        BattleChara::CursorData* cursor = chara->getCursorData(d);
        cursor->setExists(true);
        cursor->setCursorType(type);
        BattleEffect::createAndAddReviveCursorEffect(this, chara, d, type, callback,
                                                     REVIVE_CURSOR_FLY_IN);
        pool.erase(pool.begin() + r);
        return true;
    };
    // Cell 0 is served first whenever the pool holds anything, so it carries the move to Ready.
    // With 4 cursors only cells 0 to 3 get one.
    for (int32_t cell = 0; cell < 9 && !pool.empty(); ++cell)
        place(cell, cell == 0 ? std::function<void()>([this] { setState(State::Ready); })
                              : std::function<void()>());
    bool roomLeft = true;
    while (!pool.empty() && roomLeft) {
        // The random cell may be full, in which case this try places nothing and the loop draws
        // again.
        place(battleRandom().rand(0, 8), nullptr);
        // Every chara full: the rest of the pool has nowhere to go.
        roomLeft = false;
        for (int index = 0; index < 9 && !roomLeft; ++index)
            roomLeft = mPanel.getChara(CellPosition(index))->canAddCursor();
    }
    for (int index = 0; index < 9; ++index)
        mPanel.getChara(CellPosition(index))->updateCursorSprite();
    // An empty board starts no effect, and so no callback would leave this state.
    if (empty)
        setState(State::Ready);
}

// Goes through the panel's two-by-two item slots. Rule 1 removes the listed items, rule 2 all of
// them and rule 3 those not listed. The caller sets the next state.
void BattleScene::removeItems(const StockSkillData& skill) {
    bool played = false;
    for (int32_t i = 0; i <= 1; ++i) {
        for (int32_t j = 0; j <= 1; ++j) {
            const int32_t item = static_cast<int32_t>(mPanel.getItem(i, j));
            // Item 0 is an empty slot; skipping it also keeps unused zeros in the list from
            // matching.
            if (item == 0)
                continue;
            bool listed = false;
            for (int n = 1; n <= 4; ++n)
                listed = listed || skill.getOption(n) == item;
            const int32_t rule = skill.getOption(0);
            // With 3 and 5 listed, item 5 goes under rule 1 and stays under rule 3.
            const bool remove = (rule == 1 && listed) || rule == 2 || (rule == 3 && !listed);
            if (!remove)
                continue;
            // One sound covers all removals, and none is played if nothing is removed.
            if (!played) {
                SoundManager::getInstance().playEffect("bt_m14");
                played = true;
            }
            mPanel.removeItem(i, j);
        }
    }
}

// Gives one chara a cursor in a set direction, or raises the one it has there. The direction
// option counts from 0 here, unlike the one in case 36.
void BattleScene::addOrUpgradeCursor(const StockSkillData& skill) {
    const int32_t direction = skill.getOption(1);
    std::vector<int32_t> candidates;
    // Mode 1 tries all cells in a ring from a random start, such as 7, 8, 0 and on to 6. Mode 2
    // tries a single cell, numbered from 1 in the option.
    if (skill.getOption(0) == 1) {
        const int32_t start = battleRandom().rand(0, 8);
        for (int32_t n = 0; n < 9; ++n)
            candidates.push_back((start + n) % 9);
    } else if (skill.getOption(0) == 2 && skill.getOption(4) >= 1 && skill.getOption(4) <= 9) {
        candidates.push_back(skill.getOption(4) - 1);
    }
    BattleChara* chosen = nullptr;
    if (isDirection(direction)) {
        const auto d = static_cast<BattleChara::Direction>(direction);
        for (int32_t cell : candidates) {
            BattleChara* chara = mPanel.getChara(CellPosition(cell));
            const BattleChara::CursorData* cursor = chara->getCursorData(d);
            // A cursor that already has the highest type cannot gain, so the search moves on to
            // the next cell.
            if ((!cursor->getExists() || cursor->getCursorType() != BattleChara::LASTING_TWICE) &&
                !chara->checkCorner(d)) {
                chosen = chara;
                break;
            }
        }
    }
    // Covers a bad direction, an unknown mode and a board where no cell qualifies.
    if (chosen == nullptr) {
        setState(State::Ready);
        return;
    }
    const auto d = static_cast<BattleChara::Direction>(direction);
    SoundManager::getInstance().playEffect("bt_m15");
    BattleChara::CursorData* cursor = chosen->getCursorData(d);
    BattleChara::CursorType type = BattleChara::NORMAL;
    if (!cursor->getExists()) {
        chosen->addCursor(d);
    } else {
        // A missing cursor becomes NORMAL and NORMAL becomes LASTING_ONCE; any other type,
        // CRITICAL included, goes straight to LASTING_TWICE.
        type = cursor->getCursorType() == BattleChara::NORMAL ? BattleChara::LASTING_ONCE
                                                              : BattleChara::LASTING_TWICE;
        cursor->setCursorType(type);
    }
    BattleEffect::createAndAddReviveCursorEffect(
        this, chosen, d, type, [this] { setState(State::Ready); }, REVIVE_CURSOR_FLY_IN);
    for (int index = 0; index < 9; ++index)
        mPanel.getChara(CellPosition(index))->updateCursorSprite();
}
