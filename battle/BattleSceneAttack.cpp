/*
 * Runs the party's attack, from a finished route or a stock skill. playerAttack_init clears the
 * board and starts the finish effect; its callback builds the chain labels and fills mChainST, and
 * the last label launches the balls. createAndAddAttackBallEffect first plans all targets and
 * damage against simulated HP, then gives each attacker and target pair an action sequence that
 * applies the hit on landing. The last ball calls playerAttack_end, which settles defeats and
 * coins and enters the next state. Delayed callbacks read mRouteList by position, so the route
 * must stay unchanged while the chain plays.
 */
#include "battle/BattleScene.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "battle/AttackRules.h"
#include "battle/BattleChara.h"
#include "battle/BattleEffect.h"
#include "battle/BattleNodes.h"
#include "battle/Enemy.h"
#include "data/CalcData.h"
#include "data/ChainSkillData.h"
#include "data/ColorData.h"
#include "data/Int32Arithmetic.h"
#include "data/LeaderSkillData.h"
#include "data/StockSkillData.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/MotionStreak.h"
#include "engine/Sprite.h"
#include "engine/ss/Player.h"
#include "framework/GroupSprite.h"
#include "framework/Math.h"
#include "framework/NumberSprite.h"
#include "framework/StringUtils.h"
#include "framework/TaskList.h"
#include "ui/LayoutPoints.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCursorAnimationTag = BattleEffect::kReviveCursorTag;
// Draw levels of the attack's nodes: sparks lie under the chain labels, these under the ST
// figures, the pre-attack effect just under the balls, and the drop with its burst above them all.
constexpr float kChainLabelLevel = 105;
constexpr float kSTLabelLevel = 106;
constexpr float kSparkLevel = 98;
constexpr float kBallLevel = 126;
constexpr float kPreAttackLevel = 125;
constexpr float kDropBurstLevel = 134;
constexpr float kDropLevel = 135;
// The wait of every attacker behind a finisher's pre-attack.
constexpr float kFinisherLead = 1.3333334f;
// The wait of the last chain label when a bonus raises the values.
constexpr float kBonusWait = 0.36666667f;
// Seconds from a hit to the heal it brings. The long wait is for a leader heal that follows a
// finisher, so that a type-1 finisher's own heal, after the short wait, comes well before it.
constexpr float kHealWait = 0.6666667f;
constexpr float kFinisherHealWait = 2.1666667f;

vlt::Math& battleRandom() {
    return vlt::Singleton<vlt::Math>::getInstance();
}

// The pattern must take exactly one integer, since a single value is handed to it.
std::string formatted(const char* pattern, int value) {
    return vlt::StringUtils::format(pattern, {value});
}

// The leader skills of the selected team's leader and friend, in that order (null when absent).
std::vector<const LeaderSkillData*> leaderSkills() {
    // The result has two entries even without a selected team, so a caller must test each entry
    // for null before using it.
    const TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    std::vector<const LeaderSkillData*> skills;
    for (const CharaData* owner : {team != nullptr ? team->getLeaderChara() : nullptr,
                                   team != nullptr ? team->getFriendChara() : nullptr})
        skills.push_back(owner != nullptr ? owner->getLeaderSkillData() : nullptr);
    return skills;
}

bool hasLeaderSkillType(int32_t type) {
    // Looks at the skills of the selected team's leader and friend alone; a matching skill on
    // another chara of the board does not count here.
    for (const LeaderSkillData* skill : leaderSkills()) {
        if (skill != nullptr && skill->getFuncType() == type)
            return true;
    }
    return false;
}

// Whether the chara holds the leader or the friend cell with a leader skill of that type.
bool ownsLeaderSkillType(const BattleChara* chara, int32_t type) {
    const TeamData* team = UserData::getInstance().getSelectedBattleTeam();
    if (team == nullptr)
        return false;
    // The leader is known by its cell. The friend is accepted by its cell or by its owner type, so
    // either of the two is enough.
    const CellPosition cell = chara->getCellPosition();
    const bool friendCell = team->getFriendChara() != nullptr && cell == team->getFriendPos();
    const bool owner = cell == team->getLeaderPos() || friendCell ||
                       chara->getOwnerType() == CharaOwnerType::Friend;
    const LeaderSkillData* skill = chara->getLeaderSkillData();
    return owner && skill != nullptr && skill->getFuncType() == type;
}

// The labels, balls and effects placed with this are not children of the picture, so its position
// inside its own parent would not serve them.
engine::Vec2 pictureOf(const BattleChara* chara) {
    return BattleNodes::worldPosition(chara->getCharaSprite());
}

// The centre of the area above y 508, not of the whole screen: with a height of 1280 the y passed
// on is (1280 - 508) / 2 + 508 = 894.
engine::Vec2 screenMiddle() {
    const float height = GameManager::getInstance().getSize().height;
    return PointM(360, (height - 508) / 2 + 508);
}

// A number that counts from start to value in intervals + 1 shown steps (start + i × (value −
// start) / intervals), one every seconds, showing itself.
engine::FiniteTimeAction* countUp(vlt::NumberSprite* number, int32_t start, int32_t value,
                                  int32_t intervals, float seconds) {
    // Multiplying before dividing makes the last step land exactly on value: from 60 to 100 in 7
    // intervals it shows 60, 65, 71, 77, 82, 88, 94, 100. intervals is a divisor and must be at
    // least 1. The number has to stay alive until the action ends, as the steps hold a plain
    // pointer to it.
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (int32_t i = 0; i <= intervals; ++i) {
        const int32_t shown = start + i * (value - start) / intervals;
        steps.pushBack(engine::CallFunc::create([number, shown] {
            number->setValue(shown, 0);
            number->setVisible(true);
        }));
        // A wait follows the last step too, so the whole action lasts (intervals + 1) × seconds,
        // which is 8/15 s for an ST label.
        steps.pushBack(engine::DelayTime::create(seconds));
    }
    return engine::Sequence::create(steps);
}

// The ST labels count up in eight steps of 1/15 s.
engine::FiniteTimeAction* countLabel(vlt::NumberSprite* label, int32_t start, int32_t value) {
    return countUp(label, start, value, 7, 1.0f / 15);
}

}  // namespace

const ChainSkillData* BattleScene::getChainSkillData() const {
    if (mRouteList.empty())
        return nullptr;
    // The chain counts the steps between cells, not the cells: a route of 5 cells is tested as a
    // chain of 4.
    const int32_t chain = static_cast<int32_t>(mRouteList.size()) - 1;
    const BattleChara* chara = mPanel.getChara(mRouteList.back());
    if (chara == nullptr || !chara->chainSkillAvailable(chain))
        return nullptr;
    // The qualified call picks the getter of CharaData itself, whatever BattleChara may declare
    // under the same name.
    return chara->CharaData::getChainSkillData();
}

const ChainSkillData* BattleScene::firingFinishSkill(bool isStockSkill) const {
    // In a stock-skill attack the route is not looked at, so whatever mRouteList still holds
    // cannot make a finisher fire.
    return isStockSkill ? nullptr : getChainSkillData();
}

bool BattleScene::isRouteLastCell(CellPosition cell, bool isStockSkill) const {
    // Compares cells, not route positions: a cell the route crosses several times counts as the
    // last one if the route also ends there.
    return !isStockSkill && !mRouteList.empty() && mRouteList.back() == cell;
}

float BattleScene::getChainEffectDelay(int k) {
    // Step 1 starts at 0 s and step 4 at 0.8 s. The labels, their sounds and the ST figures all
    // take their start from here and so stay in step. k may lie one past the route, as the bonus
    // figures ask for n + 1.
    return static_cast<float>(static_cast<double>(k - 1) * 8 / 30);
}

void BattleScene::playerAttack_init() {
    if (mRouteList.empty()) {
        engine::log("BattleScene: an attack without a route");
        return;
    }
    // Stays raised while the chain labels play; createAndAddAttackBallEffect lowers it before it
    // reads mManualTarget for its plan.
    mManualTargetEnabled = true;
    for (int index = 0; index < 9; ++index) {
        BattleChara* chara = mPanel.getChara(CellPosition(index));
        chara->getCursorSprite()->removeAllChildren();
        engine::Node* picture = chara->getCharaSprite();
        // Running actions are stopped first, because a tint or scale still in progress would
        // overwrite the grey and the normal size set next.
        picture->stopAllActions();
        picture->setColor(engine::Color3B(127, 127, 127));
        picture->setScale(1.0f);
    }
    for (int tag : {static_cast<int>(kMagicSquareTag), kCursorAnimationTag}) {
        // One call removes a single child, and several effects may share a tag, so it repeats
        // until none is left.
        while (getChildByTag(tag) != nullptr)
            removeChildByTag(tag);
    }
    BattleEffect::removeChainSkillOKEffect(this);

    const int32_t cells = static_cast<int32_t>(mRouteList.size());
    const bool finish = getChainSkillData() != nullptr;
    // The rank text gets the steps and the totals below get the cells: a route of 6 cells shows a
    // chain of 5 and adds 6 to mTotalChainCount.
    BattleEffect::createAndAddChainRankTextEffect(this, cells - 1);
    BattleEffect::createAndAddFinishEffect(this, mPanel.getChara(mRouteList.back()), finish,
                                           [this] {
                                               // Both are started in the same callback because
                                               // their delays count from the same moment. The
                                               // second also fills mChainST, which the last label's
                                               // ball launch needs, so neither may be moved to a
                                               // later effect on its own.
                                               createAndAddChainEffect();
                                               createAndAddChainSTEffect();
                                           });
    ++mTotalAttackCount;
    mTotalChainCount += cells;
    mMaxChainCount = std::max(mMaxChainCount, cells);
    if (finish)
        ++mTotalFinishSkillCount;
}

// Chain labels.

void BattleScene::createAndAddChainEffect() {
    // Builds one hidden label for each route step and lets it appear at its delay, fade in over
    // 0.2 s, stand for 1/3 s and fade out in 1/6 s. The attack continues from the sequence of the
    // last label, so that label has to live to its end.
    while (getChildByTag(kChainLabelTag) != nullptr)
        removeChildByTag(kChainLabelTag);
    engine::Node* container = engine::Node::create();
    container->setTag(kChainLabelTag);
    addChild(container);

    const int n = static_cast<int>(mRouteList.size());
    const ChainSkillData* finish = getChainSkillData();
    // These are the same three conditions that createAndAddChainSTEffect passes to the rules as a
    // bonus. Keep the two in agreement, or the balls would start without the extra wait for the
    // raised figures.
    const bool bonus = (finish != nullptr && finish->getEnhanceFlag()) || mMagicSquareFlag ||
                       mPanel.getStatusChangeData(StatusChangeGroup::STUp) != nullptr;
    for (int k = 1; k <= n; ++k) {
        const CellPosition cell = mRouteList[static_cast<size_t>(k - 1)];
        BattleChara* chara = mPanel.getChara(cell);
        vlt::GroupSprite* label = vlt::GroupSprite::create(vlt::GroupSprite::ROW_BOTTOM);
        // The tag is the route position counted from 0, which removeChainEffect searches for; the
        // ST figures are tagged from 1 instead.
        label->setTag(k - 1);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setCascadeOpacityEnabled(true);
        label->setPosition(pictureOf(chara) + engine::Vec2(0, k == n ? 20 : 35));
        label->setOpacity(0);
        label->setVisible(false);
        label->setScale(2.0f);
        if (k == n) {
            label->addSprite(BattleNodes::createFrameSprite("gf010203_01.png"), engine::Vec2::ZERO);
        } else {
            label->addSprite(vlt::NumberSprite::create(k, "gf010201_%02d.png", 0),
                             engine::Vec2::ZERO);
            label->addSprite(BattleNodes::createFrameSprite("gf010202_01.png"), engine::Vec2::ZERO);
        }
        label->setGlobalZOrder(kChainLabelLevel);
        container->addChild(label);

        engine::Vector<engine::FiniteTimeAction*> steps;
        steps.pushBack(engine::DelayTime::create(getChainEffectDelay(k)));
        // When the step is reached, the cell's older label goes, its chara regains its full
        // colour, and a spark runs to the next cell. The last step has no next cell and so no
        // spark.
        steps.pushBack(engine::CallFunc::create([this, k, cell, n] {
            removeChainEffect(k, cell);
            BattleChara* stepped = mPanel.getChara(cell);
            stepped->getCharaSprite()->setColor(engine::Color3B::WHITE);
            BattleEffect::createAndAddReplayCharaEffect(this, stepped, n - 1);
            if (k < n)
                createAndAddChainSparkEffect(k);
        }));
        steps.pushBack(engine::Show::create());
        steps.pushBack(engine::EaseSineIn::create(engine::Spawn::create(
            engine::ScaleTo::create(0.2f, 1.0f), engine::FadeTo::create(0.2f, 255), nullptr)));
        steps.pushBack(engine::DelayTime::create(1.0f / 3));
        steps.pushBack(engine::EaseSineIn::create(
            engine::Spawn::create(engine::ScaleTo::create(1.0f / 6, 1.4f),
                                  engine::FadeTo::create(1.0f / 6, 0), nullptr)));
        if (k == n) {
            if (bonus) {
                steps.pushBack(engine::CallFunc::create(
                    [] { SoundManager::getInstance().playEffect("bt_m18"); }));
                steps.pushBack(engine::DelayTime::create(kBonusWait));
            }
            // Runs before the label removes itself, as the sequence that launches the balls
            // belongs to the label.
            steps.pushBack(
                engine::CallFunc::create([this] { createAndAddAttackBallEffect(false); }));
        }
        steps.pushBack(engine::RemoveSelf::create());
        label->runAction(engine::Sequence::create(steps));

        // From step 23 on the same sound repeats, so a longer route asks for no higher number.
        const std::string sound = formatted("bt_m06_%02d", std::min(k, 23));
        // Sounds 0.25 s after the label's start, when its 0.2 s fade-in is over. The layer runs
        // this, so the sound does not depend on the label still being there.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(getChainEffectDelay(k) + 0.25f),
            engine::CallFunc::create([sound] { SoundManager::getInstance().playEffect(sound); }),
            nullptr));
    }
}

void BattleScene::removeChainEffect(int k, CellPosition cell) {
    engine::Node* container = getChildByTag(kChainLabelTag);
    if (container == nullptr)
        return;
    // Goes through the steps before k, so step 1 removes nothing. It is needed because labels
    // overlap in time: on a route A, B, A the first label lasts until 0.7 s, while the third
    // starts on the same cell at about 0.53 s.
    for (int position = 0; position <= k - 2; ++position) {
        if (static_cast<size_t>(position) < mRouteList.size() &&
            mRouteList[static_cast<size_t>(position)] == cell)
            container->removeChildByTag(position);
    }
}

void BattleScene::createAndAddChainSparkEffect(int k) {
    // The spark joins steps k and k + 1, at positions k - 1 and k of the list, so k may run from 1
    // to the route's length minus 1.
    if (k < 1 || static_cast<size_t>(k) >= mRouteList.size())
        return;
    const BattleChara* a = mPanel.getChara(mRouteList[static_cast<size_t>(k - 1)]);
    const BattleChara* b = mPanel.getChara(mRouteList[static_cast<size_t>(k)]);
    const float angle =
        static_cast<float>(BattleChara::getDirectionAngle(
            BattleChara::getMoveDirection(a->getCellPosition(), b->getCellPosition()))) +
        180;
    ss::Player* middle = BattleNodes::createEffect("effects2", "ef021001", kSparkLevel);
    middle->setRotation(angle);
    middle->setPosition((pictureOf(a) + pictureOf(b)) / 2);
    addChild(middle);
    ss::Player* end = BattleNodes::createEffect("effects2", "ef021002", kSparkLevel);
    end->setRotation(angle);
    end->setPosition(pictureOf(b));
    addChild(end);
}

// Chain ST.

engine::Node* BattleScene::getChainSTEffectSprite(int k) {
    // k is the step counted from 1. The result is null when the figure has already been removed;
    // the bonus figures get no tag of their own and are not looked up this way.
    engine::Node* container = getChildByTag(kChainSTTag);
    return container != nullptr ? container->getChildByTag(k) : nullptr;
}

void BattleScene::createAndAddChainSTEffect() {
    // Lets AttackRules work out the values, keeps the final one of each cell in mChainST for the
    // damage plan, and then shows them as figures. A cell crossed twice enters the steps twice, in
    // route order.
    std::vector<AttackRules::ChainStep> steps;
    for (const CellPosition& cell : mRouteList) {
        const BattleChara* chara = mPanel.getChara(cell);
        steps.push_back(AttackRules::ChainStep{cell, chara->getST(), chara->getElement()});
    }
    AttackRules::ChainBonus bonus;
    const ChainSkillData* finish = getChainSkillData();
    if (finish != nullptr && finish->getEnhanceFlag())
        bonus.finishPercent = finish->getOption(0);
    bonus.magicSquare = mMagicSquareFlag;
    if (const Panel::StatusChangeData* stUp = mPanel.getStatusChangeData(StatusChangeGroup::STUp))
        bonus.partySTUpRate = stUp->getRate();
    const AttackRules::ChainST chainST = AttackRules::chainST(steps, leaderSkills(), bonus);
    // Copied before any figure is built: the figures below compare with these values, and
    // calcTarget later uses them as the attack strength.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y)
            mChainST[x][y] = chainST.cells[x][y];
    }

    removeChildByTag(kChainSTTag);
    engine::Node* container = engine::Node::create();
    container->setTag(kChainSTTag);
    container->setCascadeOpacityEnabled(true);
    addChild(container);

    // Makes a hidden figure that begins at a random 50 to 75 percent of its value, so 1000 starts
    // somewhere from 500 to 750. It returns that start as well, because the count-up has to go on
    // from the number already set.
    auto makeLabel = [this, container](CellPosition cell, int32_t value) {
        const BattleChara* chara = mPanel.getChara(cell);
        const int32_t start = Int32Arithmetic::truncate(static_cast<double>(value) *
                                                        battleRandom().frand(0.5f, 0.75f));
        vlt::NumberSprite* label = BattleNodes::createFigure(start, BattleNodes::kFigureFrames);
        label->setPosition(pictureOf(chara) + engine::Vec2(0, -25));
        label->setName(std::to_string(cell.getIndex()));
        label->setColor(ColorData::getSTColor(chara->getElement()));
        label->setGlobalZOrder(kSTLabelLevel);
        label->setVisible(false);
        container->addChild(label);
        return std::make_pair(label, start);
    };

    const int n = static_cast<int>(mRouteList.size());
    for (int k = 1; k <= n; ++k) {
        const CellPosition cell = mRouteList[static_cast<size_t>(k - 1)];
        const int32_t value = chainST.stepValues[static_cast<size_t>(k - 1)];
        const bool boosted = chainST.boosted[static_cast<size_t>(k - 1)];
        auto [label, start] = makeLabel(cell, value);
        label->setTag(k);
        if (boosted)
            label->setScale(1.5f);
        const float delay = getChainEffectDelay(k);
        // The label runs two actions side by side: this hop and the count-up below. Both wait the
        // same extra 1/6 s, so the figure jumps as it begins to count; a boosted step is larger
        // and jumps twice as high.
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay + 1.0f / 6),
            engine::JumpBy::create(0.26666668f, engine::Vec2::ZERO, boosted ? 60 : 30, 1),
            nullptr));
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([this, k, cell] {
                // ST figures do not remove themselves, so an earlier figure of the same cell must
                // go here or the two would lie on top of each other. Tags count from 1 and list
                // positions from 0, hence i - 1.
                for (int i = 1; i < k; ++i) {
                    if (mRouteList[static_cast<size_t>(i - 1)] == cell) {
                        if (engine::Node* earlier = getChainSTEffectSprite(i))
                            earlier->removeFromParent();
                    }
                }
            }),
            engine::DelayTime::create(1.0f / 6), countLabel(label, start, value), nullptr));
    }

    // The raised figures follow one step after the route's end plus the bonus wait: for 4 cells
    // that is 4 × 8/30 + 0.37, about 1.43 s.
    const float bonusDelay = getChainEffectDelay(n + 1) + kBonusWait;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            const CellPosition cell(x, y);
            // Searches from the back, so a cell crossed several times is judged by its last visit
            // and gets at most one bonus figure.
            const auto last = std::find(mRouteList.rbegin(), mRouteList.rend(), cell);
            if (last == mRouteList.rend())
                continue;
            // Turns the reverse iterator into a list position: on a route A, B, A the search for A
            // stops at once, the distance to the end is 3, and the position is 2.
            const size_t lastPosition =
                static_cast<size_t>(std::distance(last, mRouteList.rend()) - 1);
            // When the last step's value is already the final one, no bonus changed this cell and
            // its figure simply stays.
            if (chainST.stepValues[lastPosition] == mChainST[x][y])
                continue;
            auto [label, start] = makeLabel(cell, mChainST[x][y]);
            label->runAction(engine::Sequence::create(
                engine::DelayTime::create(bonusDelay + 1.0f / 6),
                engine::JumpBy::create(0.26666668f, engine::Vec2::ZERO, 30, 1), nullptr));
            label->runAction(engine::Sequence::create(
                engine::DelayTime::create(bonusDelay), engine::CallFunc::create([this, cell] {
                    // Clears the figures of all visits to the cell, because the final value
                    // replaces whichever is still shown.
                    for (size_t i = 0; i < mRouteList.size(); ++i) {
                        if (mRouteList[i] != cell)
                            continue;
                        if (engine::Node* earlier = getChainSTEffectSprite(static_cast<int>(i) + 1))
                            earlier->removeFromParent();
                    }
                }),
                engine::DelayTime::create(1.0f / 6), countLabel(label, start, mChainST[x][y]),
                nullptr));
        }
    }
}

// Attack order and targets.

void BattleScene::calcAttackOrder() {
    // With a finisher of a type other than 1 the order is asked for with its owner first, which
    // fits the wait that the ball effect gives the others. The cells are appended, so the caller
    // has to empty mAttackOrderList beforehand.
    const ChainSkillData* finish = getChainSkillData();
    const bool ownerFirst = finish != nullptr && finish->getFuncType() != 1;
    for (const CellPosition& cell : AttackRules::routeAttackOrder(mRouteList, ownerFirst))
        mAttackOrderList.push_back(cell);
}

void BattleScene::calcTarget(const std::map<int, int32_t>& simulatedHP, int& lastTarget,
                             std::vector<int>& targets, std::map<int, int32_t>& damage,
                             CellPosition attacker, bool isStockSkill, bool isTribeFinisher) {
    // Picks the main target by the kind of attack, lets the manual target override it, falls back
    // on the previous attacker's target, and finally adds the remaining enemies if the attack
    // strikes all. Empty targets mean that neither this attacker nor one before it found an enemy.
    targets.clear();
    damage.clear();
    const BattleChara* chara = mPanel.getChara(attacker);
    const StockSkillData* stockSkill =
        isStockSkill ? mPanel.getChara(mSelectedCell)->getStockSkillData() : nullptr;
    const int32_t kind = stockSkill != nullptr ? stockSkill->getFuncType() : 0;
    const ChainSkillData* finish = firingFinishSkill(isStockSkill);
    auto living = [this](int i) { return getEnemy(i)->getCurrentHP() > 0; };
    // An enemy without an entry counts as having 0 HP and so cannot win as the manual target.
    auto simulated = [&simulatedHP](int i) {
        const auto found = simulatedHP.find(i);
        return found != simulatedHP.end() ? found->second : 0;
    };

    int main = -1;
    if (kind == 10) {
        // Takes the living enemy that acts soonest. The strict comparison keeps the lower index on
        // a tie: with turns 3, 1, 1 the choice is index 1.
        for (int i = 0; i < getEnemyCount(); ++i) {
            if (living(i) &&
                (main < 0 || getEnemy(i)->getRemainingTurn() < getEnemy(main)->getRemainingTurn()))
                main = i;
        }
    } else if (kind == 11 || kind == 12) {
        const EnemyStatusChangeGroup group =
            kind == 11 ? EnemyStatusChangeGroup::DF : EnemyStatusChangeGroup::ST;
        // Type 11 looks at DF and type 12 at ST. An enemy whose value is raised is preferred, then
        // one without a change, and the first living one is taken only when neither exists, so an
        // enemy that is already lowered comes last.
        int raised = -1;
        int unchanged = -1;
        int first = -1;
        for (int i = 0; i < getEnemyCount(); ++i) {
            if (!living(i))
                continue;
            const Enemy* enemy = getEnemy(i);
            const Enemy::StatusChangeData* change = enemy->getStatusChangeData(group);
            if (raised < 0 && change != nullptr && change->getType() == EnemyStatusChangeType::Up)
                raised = i;
            if (unchanged < 0 && change == nullptr)
                unchanged = i;
            if (first < 0)
                first = i;
        }
        main = raised >= 0 ? raised : unchanged >= 0 ? unchanged : first;
    } else {
        // Dead enemies get a candidate too, because the index that chooseTarget returns is used
        // directly as the enemy index.
        std::vector<AttackRules::TargetCandidate> candidates;
        for (int i = 0; i < getEnemyCount(); ++i) {
            const Enemy* enemy = getEnemy(i);
            AttackRules::TargetCandidate candidate;
            candidate.alive = living(i);
            candidate.simulatedHP = simulated(i);
            candidate.remainingTurn = enemy->getRemainingTurn();
            if (candidate.alive) {
                // Critical hits belong to route attacks; a stock skill ignores the cell's flag.
                const bool critical = !isStockSkill && mCriticalFlag[attacker.x][attacker.y];
                int32_t attack = mChainST[attacker.x][attacker.y];
                if (stockSkill != nullptr) {
                    damage[i] = stockSkill->getDamage(chara, enemy);
                } else {
                    // The tribe finisher raises its strength just against enemies of the tribe in
                    // option 1, by the percentage in option 0: 500 with an option of 150 becomes
                    // 750.
                    if (isTribeFinisher && finish != nullptr &&
                        static_cast<int32_t>(enemy->getTribe()) == finish->getOption(1))
                        attack = Int32Arithmetic::multiply(attack, finish->getOption(0)) / 100;
                    damage[i] = CalcData::getEnemyDamage(
                        attack, chara->getElement(), enemy->getDF(), enemy->getElement(), critical);
                }
                // The damage is kept for each living enemy, not just the one chosen, because the
                // manual target or an attack on all may still bring in others.
                candidate.damage = damage[i];
            }
            candidates.push_back(candidate);
        }
        main = AttackRules::chooseTarget(candidates);
    }

    // The player's choice wins while the plan leaves it HP. If it has 300 HP and the first
    // attacker is planned to deal 300, the next attackers look for another enemy.
    if (mManualTarget >= 0 && mManualTarget < getEnemyCount() && simulated(mManualTarget) >= 1)
        main = mManualTarget;
    // Once the plan has used up the enemies, the remaining attackers aim at the last main target,
    // so their balls still fly instead of being left out.
    if (main < 0)
        main = lastTarget;
    else
        lastTarget = main;
    if (main < 0)
        return;
    targets.push_back(main);

    const bool attackAll = (finish != nullptr && finish->getFuncType() == 3 &&
                            isRouteLastCell(attacker, isStockSkill)) ||
                           (stockSkill != nullptr && stockSkill->isTargetAll());
    if (!attackAll)
        return;
    // Tests the real HP, not the simulated one, so an enemy that the plan already counts as beaten
    // is still struck by an attack on all.
    for (int i = 0; i < getEnemyCount(); ++i) {
        if (i != main && getEnemy(i)->getCurrentHP() >= 1)
            targets.push_back(i);
    }
}

// The fraction is dropped after each skill: two skills of 5 percent with 1010 max HP give 50 and
// then 100, not 101.
int32_t BattleScene::leaderHealAmount() const {
    int32_t heal = 0;
    for (const LeaderSkillData* skill : leaderSkills()) {
        if (skill != nullptr && skill->getFuncType() == 10)
            heal = Int32Arithmetic::truncate(static_cast<float>(heal) +
                                             static_cast<float>(mPanel.getMaxHP()) *
                                                 skill->getOption1() / 100);
    }
    return heal;
}

// The attack.

engine::Vec2 BattleScene::ballEndPoint(int target) const {
    engine::Node* marker = getChildByTag(kManualTargetTag);
    // The marker is used when the ball aims at the manual target and the marker is still on the
    // layer; otherwise the enemy's body decides.
    if (target == mManualTarget && marker != nullptr)
        return marker->getPosition() +
               engine::Vec2(static_cast<float>(battleRandom().rand(-30, 30)),
                            static_cast<float>(battleRandom().rand(-30, 30)));
    const engine::Rect body = getEnemy(target)->getBounds2();
    // Stays off the outer fifth on each side: a body that starts at 100 and is 200 wide gives a
    // point from 140 to 260.
    auto between = [](float origin, float size) {
        return static_cast<float>(
            battleRandom().rand(Int32Arithmetic::truncate(origin + 0.2 * size),
                                Int32Arithmetic::truncate(origin + 0.8 * size)));
    };
    const float x = between(body.origin.x, body.size.width);
    const float y = between(body.origin.y, body.size.height);
    return engine::Vec2(x, y);
}

void BattleScene::applyHit(const StockSkillData* stockSkill, Enemy* enemy,
                           int32_t hpAtAttackStart, const engine::Vec2& point, Element element,
                           int32_t damage, bool critical) {
    const int32_t kind = stockSkill != nullptr ? stockSkill->getFuncType() : 0;
    // Types 10, 11 and 12 change the enemy's turn or status and return before the damage part, so
    // they show no number, count no hit and leave the HP bar alone.
    if (kind == 10) {
        enemy->setRemainingTurn(enemy->getRemainingTurn() + stockSkill->getTurn());
        enemy->updateTurnSprite();
        SoundManager::getInstance().playEffect("bt_m16");
        return;
    }
    if (kind == 11 || kind == 12) {
        enemy->addStatusChangeData(
            kind == 11 ? EnemyStatusChangeGroup::DF : EnemyStatusChangeGroup::ST,
            EnemyStatusChangeType::Down, stockSkill->getTurn(), stockSkill->getRate(), 0);
        SoundManager::getInstance().playEffect("bt_m14");
        return;
    }
    BattleEffect::createAndAddEnemyDamageEffect(this, point, element, enemy->getElement(), damage,
                                                critical, ++mAttackHitCount);
    // The damage must be applied before the guts test, which decides on the resulting HP together
    // with the HP the enemy had before the attack.
    enemy->damageHP(damage);
    if (enemy->isSavedByGuts(hpAtAttackStart))
        enemy->guts();
    if (engine::Node* bar = enemy->getHPGaugeBarSprite()) {
        // Scales the bar's width to the share of HP left, 300 of 1200 giving 0.25, and keeps its
        // height. A max HP of 0 gives an empty bar instead of a division by zero.
        const float ratio = enemy->getMaxHP() > 0 ? static_cast<float>(enemy->getCurrentHP()) /
                                                        static_cast<float>(enemy->getMaxHP())
                                                  : 0.0f;
        bar->runAction(engine::EaseQuinticActionOut::create(
            engine::ScaleTo::create(1.0f, ratio, bar->getScaleY())));
    }
}

// Plans first and animates afterwards. Targets and damage are fixed here in attack order, and the
// balls apply those numbers when they land. Real HP therefore stays untouched during the planning,
// which is why a simulated copy is carried from attacker to attacker.
void BattleScene::createAndAddAttackBallEffect(bool isStockSkill) {
    std::map<int, int32_t> simulatedHP;
    for (int i = 0; i < getEnemyCount(); ++i)
        simulatedHP[i] = getEnemy(i)->getCurrentHP();
    // Guts looks at the HP each enemy had before this attack's first hit, for every hit.
    const std::map<int, int32_t> startHP = simulatedHP;
    // These belong to one attack and are reset before planning: the order list is appended to, the
    // shake flags need a slot for each enemy, and the hit count starts again for the damage
    // numbers.
    mManualTargetEnabled = false;
    mAttackOrderList.clear();
    mAttackShaken.assign(static_cast<size_t>(getEnemyCount()), false);
    mAttackHitCount = 0;

    const StockSkillData* stockSkill =
        isStockSkill ? mPanel.getChara(mSelectedCell)->getStockSkillData() : nullptr;
    const int32_t kind = stockSkill != nullptr ? stockSkill->getFuncType() : 0;
    // A route gives its own order, stock skill type 29 lets the cells of its pattern attack, and
    // any other stock skill has its user as the only attacker.
    if (!isStockSkill)
        calcAttackOrder();
    else if (kind == 29)
        mAttackOrderList = AttackRules::patternCells(mSelectedCell, stockSkill->getOption(4));
    else
        mAttackOrderList.push_back(mSelectedCell);
    if (isStockSkill)
        SoundManager::getInstance().playEffect("bt_m27");

    struct Attack {
        CellPosition cell;
        std::vector<int> targets;
        std::map<int, int32_t> damage;
    };
    std::vector<Attack> attacks;
    const ChainSkillData* finish = firingFinishSkill(isStockSkill);
    const int32_t finishType = finish != nullptr ? finish->getFuncType() : 0;
    int lastTarget = -1;
    for (const CellPosition& cell : mAttackOrderList) {
        Attack attack{cell, {}, {}};
        const bool tribeFinisher = finishType == 4 && isRouteLastCell(cell, isStockSkill);
        calcTarget(simulatedHP, lastTarget, attack.targets, attack.damage, cell, isStockSkill,
                   tribeFinisher);
        // Takes the planned damage off at once, so that later attackers see it: 100 HP and two
        // hits of 80 go to 20 and then 0, and the third attacker turns to someone else. Skills
        // without damage subtract 0.
        for (int target : attack.targets)
            simulatedHP[target] = std::max(0, simulatedHP[target] - attack.damage[target]);
        attacks.push_back(attack);
    }
    // A pattern without attackers, or no enemy left to aim at: nothing carries the end.
    if (attacks.empty() || attacks.back().targets.empty()) {
        // Looking at the last attack is enough: once one attacker has found a target, lastTarget
        // provides one for those after it.
        playerAttack_end(isStockSkill);
        return;
    }

    // Other stock skills show no ball, but the hidden sprite is still created and runs the steps,
    // because its sequence carries the hit and the end of the attack.
    const bool ballsShown = !isStockSkill || kind == 1 || kind == 29;
    const bool leaderHeals = hasLeaderSkillType(10);
    for (size_t a = 0; a < attacks.size(); ++a) {
        const Attack& attack = attacks[a];
        BattleChara* chara = mPanel.getChara(attack.cell);
        const bool finisher = finish != nullptr && isRouteLastCell(attack.cell, isStockSkill);
        const bool fastBall = (finisher && finishType != 1) || isStockSkill;
        const bool lastAttacker = a + 1 == attacks.size();
        const Element element = stockSkill != nullptr ? stockSkill->getElement(chara->getElement())
                                                      : chara->getElement();
        const std::string ballFrame =
            formatted("obt_%02d.png", static_cast<int>(chara->getElement()));
        const float flight = fastBall ? 0.4f : 0.6f;
        // Attackers start 1/30 s apart, in attack order.
        const float wait = static_cast<float>(a) / 30;
        // With a pre-attack the others hold back until it has played; the finisher itself starts
        // without that wait.
        const bool waitsForFinisher = finish != nullptr && finishType != 1 && !finisher;

        for (size_t t = 0; t < attack.targets.size(); ++t) {
            const int target = attack.targets[t];
            Enemy* enemy = getEnemy(target);
            const int32_t damage = attack.damage.count(target) ? attack.damage.at(target) : 0;
            const engine::Vec2 start =
                pictureOf(chara) + engine::Vec2(static_cast<float>(battleRandom().rand(-44, 44)),
                                                static_cast<float>(battleRandom().rand(-22, 22)));
            // The landing point is drawn once and shared by the ball, its trail, the hit effect
            // and the damage number, so they all meet in one place.
            const engine::Vec2 end = ballEndPoint(target);
            const engine::Vec2 delta = end - start;
            // Builds a new action at each call, because the ball and its trail each need an action
            // of their own. For a distance of (100, 300) the control points lie at (10, 100) and
            // (20, 200) from the start, so the ball first climbs and swings sideways late.
            auto path = [start, delta, end, flight] {
                engine::BezierConfig config;
                config.controlPoint1 = start + engine::Vec2(delta.x / 10, delta.y / 3);
                config.controlPoint2 = start + engine::Vec2(2 * delta.x / 10, 2 * delta.y / 3);
                config.endPosition = end;
                return engine::EaseIn::create(engine::BezierTo::create(flight, config), 4);
            };

            engine::Sprite* ball = BattleNodes::createFrameSprite(ballFrame);
            ball->setBlendFunc(engine::BlendFunc::ADDITIVE);
            ball->setGlobalZOrder(kBallLevel);
            ball->setPosition(start);
            ball->setVisible(false);
            addChild(ball);

            engine::Vector<engine::FiniteTimeAction*> steps;
            steps.pushBack(engine::DelayTime::create(wait));
            if (finisher && finishType != 1) {
                // One pre-attack effect is enough for an attack on several targets, so it hangs on
                // the first ball.
                if (t == 0) {
                    steps.pushBack(engine::CallFunc::create([this, chara] {
                        SoundManager::getInstance().playEffect("bt_m27");
                        ss::Player* lead =
                            BattleNodes::createEffect("effects2", "ef021101", kPreAttackLevel);
                        lead->setPosition(pictureOf(chara));
                        addChild(lead);
                    }));
                }
            } else if (waitsForFinisher) {
                steps.pushBack(engine::DelayTime::create(kFinisherLead));
            }
            if (ballsShown) {
                // An attacker's picture greys as its ball leaves. Healers keep their colour for
                // now, since runHealAfter dims them when the heal comes, and a finisher with a
                // pre-attack dims after 1 s.
                const bool dimsWithHeal = (finisher && finishType == 1) ||
                                          (!isStockSkill && ownsLeaderSkillType(chara, 10));
                steps.pushBack(engine::CallFunc::create(
                    [chara, finisherFirst = finisher && finishType != 1, dimsWithHeal] {
                        engine::Node* picture = chara->getCharaSprite();
                        if (finisherFirst)
                            picture->runAction(engine::Sequence::create(
                                engine::DelayTime::create(1.0f),
                                engine::TintTo::create(1.0f / 6, 80, 80, 80), nullptr));
                        else if (!dimsWithHeal)
                            picture->setColor(engine::Color3B(80, 80, 80));
                    }));
                steps.pushBack(engine::Show::create());
                steps.pushBack(path());
            }
            steps.pushBack(engine::Hide::create());
            if (ballsShown) {
                // A type-3 finisher shows one effect in the middle of the battle area for its
                // first target; its other targets get theirs at their own landing points.
                const bool wholeScreen = finisher && finishType == 3 && t == 0;
                // For a type-4 finisher the hit effect receives option 1, the tribe that
                // calcTarget compares with, in place of an element.
                const int32_t hitElement = finisher && finishType == 4
                                               ? finish->getOption(1)
                                               : static_cast<int32_t>(element);
                const int32_t hitType = finisher ? finishType : 0;
                steps.pushBack(engine::CallFunc::create([this, wholeScreen, end, hitElement,
                                                         hitType, element] {
                    if (wholeScreen)
                        BattleEffect::createAndAddEnemyHitEffect(this, screenMiddle(),
                                                                 static_cast<int32_t>(element), 3);
                    else
                        BattleEffect::createAndAddEnemyHitEffect(this, end, hitElement, hitType);
                }));
                steps.pushBack(engine::DelayTime::create(1.0f / 15));
            }
            // An enemy shakes at the first ball that reaches it and not again in this attack,
            // except under a finisher of a type other than 1, which shakes it in any case.
            const bool alwaysShakes = finisher && finishType != 1;
            steps.pushBack(engine::CallFunc::create([this, target, enemy, alwaysShakes] {
                const size_t slot = static_cast<size_t>(target);
                if (alwaysShakes || (slot < mAttackShaken.size() && !mAttackShaken[slot]))
                    BattleEffect::playShakeEnemyAnimation(enemy);
                if (slot < mAttackShaken.size())
                    mAttackShaken[slot] = true;
            }));
            steps.pushBack(engine::DelayTime::create(0.2f));
            const bool critical = !isStockSkill && mCriticalFlag[attack.cell.x][attack.cell.y];
            const int32_t hpAtStart = startHP.at(target);
            steps.pushBack(engine::CallFunc::create(
                [this, stockSkill, enemy, hpAtStart, end, element, damage, critical] {
                    applyHit(stockSkill, enemy, hpAtStart, end, element, damage, critical);
                }));

            // Heals: the type-1 finisher's for each target, the leader skills' for each target
            // of the route's last cell.
            float healWait = 0;
            if (finisher && finishType == 1) {
                // The heal is a percentage of the finisher's own HP: 800 HP with an option of 50
                // gives 400.
                const int32_t amount =
                    Int32Arithmetic::multiply(chara->getHP(), finish->getOption(0)) / 100;
                steps.pushBack(engine::CallFunc::create(
                    [this, chara, amount] { runHealAfter(kHealWait, {chara}, amount); }));
                healWait = std::max(healWait, kHealWait);
            }
            if (leaderHeals && isRouteLastCell(attack.cell, isStockSkill)) {
                const float after = finisher ? kFinisherHealWait : kHealWait;
                steps.pushBack(engine::CallFunc::create([this, after] {
                    // Worked out when the ball lands, not during the planning; with nothing to
                    // heal the healers are not dimmed either.
                    const int32_t heal = leaderHealAmount();
                    if (heal <= 0)
                        return;
                    std::vector<BattleChara*> healers;
                    for (int index = 0; index < 9; ++index) {
                        BattleChara* owner = mPanel.getChara(CellPosition(index));
                        if (ownsLeaderSkillType(owner, 10))
                            healers.push_back(owner);
                    }
                    runHealAfter(after, healers, heal);
                }));
                healWait = std::max(healWait, after);
            }
            // The last ball of the last attacker carries the end of the attack, so exactly one
            // sequence calls playerAttack_end. With no finisher and no heal it does so about 1.33
            // s after its hit; if it belongs to a type-1 finisher and a leader heals as well, the
            // wait is 2.17 + 1.83 = 4 s.
            if (lastAttacker && t + 1 == attack.targets.size()) {
                float handOver = 0.8333333f;
                if (finisher && finishType == 1 && leaderHeals)
                    handOver += 0.5f;
                if (!(kind == 10 || kind == 11 || kind == 12))
                    handOver += 0.5f;
                steps.pushBack(engine::DelayTime::create(healWait));
                // The ST figures have stayed up since the chain and go here, once the heals have
                // had their time.
                steps.pushBack(engine::CallFunc::create([this] { removeChildByTag(kChainSTTag); }));
                steps.pushBack(engine::DelayTime::create(handOver));
                steps.pushBack(engine::CallFunc::create(
                    [this, isStockSkill] { playerAttack_end(isStockSkill); }));
            }
            steps.pushBack(engine::RemoveSelf::create());
            ball->runAction(engine::Sequence::create(steps));

            if (!ballsShown)
                continue;
            engine::MotionStreak* trail = engine::MotionStreak::create(
                0.5f, 0.1f, fastBall ? 24.0f : 12.0f, engine::Color3B::WHITE, ballFrame);
            // The trail is decoration: without one the ball still flies and applies its hit.
            if (trail == nullptr)
                continue;
            trail->setBlendFunc(engine::BlendFunc::ADDITIVE);
            trail->setVisible(false);
            trail->setGlobalZOrder(kBallLevel);
            trail->setPosition(start);
            addChild(trail);
            engine::Vector<engine::FiniteTimeAction*> trailSteps;
            // Repeats the waits of the ball's own sequence, so that both set off together; a
            // change to one needs the same change to the other.
            trailSteps.pushBack(engine::DelayTime::create(wait));
            if (waitsForFinisher)
                trailSteps.pushBack(engine::DelayTime::create(kFinisherLead));
            if (lastAttacker)
                trailSteps.pushBack(engine::CallFunc::create(
                    [] { SoundManager::getInstance().playEffect("bt_m27"); }));
            trailSteps.pushBack(engine::Show::create());
            trailSteps.pushBack(path());
            // Half a second is the trail's own fade time, so it vanishes before the node is
            // removed.
            trailSteps.pushBack(engine::DelayTime::create(0.5f));
            trailSteps.pushBack(engine::RemoveSelf::create());
            trail->runAction(engine::Sequence::create(trailSteps));
        }
    }
}

void BattleScene::runHealAfter(float seconds, const std::vector<BattleChara*>& healers,
                               int32_t amount) {
    // Run by the layer and not by the ball, which may have removed itself before the wait is over.
    // healers may be empty; the party is then healed without a picture dimming.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds), engine::CallFunc::create([this, healers, amount] {
            for (BattleChara* healer : healers)
                healer->getCharaSprite()->runAction(engine::TintTo::create(1.0f / 6, 80, 80, 80));
            mPanel.cureHP(amount, Panel::CURE_HEART, nullptr);
        }),
        nullptr));
}

// The end of the attack.

void BattleScene::countCoinsUp(int32_t from, int32_t to) {
    engine::Node* header = getChildByTag(kHeaderTag);
    auto* counter = header != nullptr
                        ? dynamic_cast<vlt::NumberSprite*>(header->getChildByTag(kCoinCounterTag))
                        : nullptr;
    // Just the display is counted here; the callers have already stored the new total, so nothing
    // is lost when the counter is absent.
    if (counter == nullptr)
        return;
    runAction(countUp(counter, from, to, 21, 1.0f / 30));
}

// Settles flags, coins and charges at once, then plays the consequences as a task list: the fall,
// the drop if its carrier fell, and last the change of state. A task has to call next to let the
// following one start.
void BattleScene::playerAttack_end(bool fromStockSkill) {
    GameManager& game = GameManager::getInstance();
    const int32_t coinsBefore = game.getBattleCoin();
    const EnemyPopData* wave =
        mBattleNumber >= 0 && static_cast<size_t>(mBattleNumber) < mEnemyPopDataList.size()
            ? &mEnemyPopDataList[static_cast<size_t>(mBattleNumber)]
            : nullptr;
    bool someFell = false;
    bool dropFell = false;
    for (int i = 0; i < getEnemyCount(); ++i) {
        Enemy* enemy = getEnemy(i);
        // The alive flag makes a defeat count once: an enemy beaten earlier in the wave also has 0
        // HP, but its flag is already down, so its coins are not paid again.
        if (enemy->getCurrentHP() != 0 || !enemy->getAliveFlag())
            continue;
        enemy->setAliveFlag(false);
        if (engine::Node* picture = enemy->getSprite())
            picture->runAction(engine::FadeOut::create(1.0f / 3));
        if (i == mManualTarget)
            removeManualTarget();
        game.setBattleCoin(Int32Arithmetic::add(game.getBattleCoin(), enemy->getCoin()));
        someFell = true;
        if (wave != nullptr && i == wave->mDropEnemyIndex)
            dropFell = true;
    }
    if (game.getBattleCoin() != coinsBefore)
        countCoinsUp(coinsBefore, game.getBattleCoin());
    if (!fromStockSkill) {
        for (int index = 0; index < 9; ++index)
            mPanel.getChara(CellPosition(index))->nextTurn();
    }

    vlt::TaskList* steps = vlt::TaskList::create();
    auto next = [steps] { steps->endTask(); };
    if (someFell) {
        steps->addTask(engine::CallFunc::create([this, next] {
            SoundManager::getInstance().playEffect("bt_m21");
            runAction(engine::Sequence::create(
                engine::DelayTime::create(10.0f / 30), engine::CallFunc::create([this, next] {
                    // When the wave is over, the charas that the attack greyed return to full
                    // colour.
                    if (!isEnemyAlive()) {
                        for (int index = 0; index < 9; ++index)
                            mPanel.getChara(CellPosition(index))
                                ->getCharaSprite()
                                ->runAction(engine::TintTo::create(1.0f / 6, 255, 255, 255));
                    }
                    next();
                }),
                nullptr));
        }));
    }
    if (dropFell)
        steps->addTask(engine::CallFunc::create([this, next] { collectDrop(next); }));
    steps->addTask(engine::CallFunc::create([this, fromStockSkill, next] {
        // The task is ended before the state changes, because setState runs the next state's entry
        // action before it returns.
        next();
        if (isEnemyAlive()) {
            // With enemies left, a stock skill gives the turn back to the player, while a route
            // attack passes it to the enemies.
            setState(fromStockSkill ? State::Ready : State::EnemyAttack);
            return;
        }
        // No enemy phase follows a cleared wave, so the turn is closed here. The wave number may
        // grow only now, as collectDrop still reads the old one. With 3 waves the numbers run 0,
        // 1, 2, and reaching 3 means the stage is clear.
        endTurn();
        ++mBattleNumber;
        setState(static_cast<size_t>(mBattleNumber) == mEnemyPopDataList.size() ? State::StageClear
                                                                                : State::Move);
    }));
    steps->runTask(this);
}

void BattleScene::collectDrop(const std::function<void()>& landed) {
    GameManager& game = GameManager::getInstance();
    // Reached only after playerAttack_end has found this wave in the list, so the index is valid.
    const EnemyPopData& wave = mEnemyPopDataList[static_cast<size_t>(mBattleNumber)];
    const Enemy* carrier = wave.mDropEnemyIndex >= 0 && wave.mDropEnemyIndex < getEnemyCount()
                               ? getEnemy(wave.mDropEnemyIndex)
                               : nullptr;
    // Taken before the drop is added, so that the counter can run from the old total to the new
    // one when the picture lands.
    const int32_t coinsBefore = game.getBattleCoin();
    if (wave.mDropType == 1 && carrier != nullptr)
        game.addBattleMonsterRarity(carrier->getRarity());
    else if (wave.mDropType == 2)
        game.setBattleCoin(Int32Arithmetic::add(game.getBattleCoin(), wave.mDropCoin));

    const engine::Vec2 start(carrier != nullptr ? carrier->getTopPosition().x : PointM(360, 0).x,
                             761);
    ss::Player* burst = BattleNodes::createEffect("effects2", "ef020104", kDropBurstLevel);
    burst->setPosition(start);
    addChild(burst);
    SoundManager::getInstance().playEffect("bt_m21");

    const bool character = wave.mDropType == 1;
    engine::Node* drop = nullptr;
    // Any other drop type flies an empty node, so that landed is still called and the task list
    // goes on.
    if (character || wave.mDropType == 2)
        drop = BattleNodes::createFrameSprite(character ? "ui011302_01.png" : "ui011301_01.png");
    else
        drop = engine::Node::create();
    drop->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    drop->setGlobalZOrder(kDropLevel);
    drop->setOpacity(0);
    drop->setPosition(start);
    addChild(drop);

    const engine::Vec2 end =
        character ? engine::Vec2(PointFM(240, 20)) : engine::Vec2(PointFM(570, 20));
    const float height = GameManager::getInstance().getSize().height;
    engine::BezierConfig path;
    // The curve first swings 50 to the side away from its goal and up to half the remaining
    // height: with a height of 1280, from y 761 to 1020.5.
    path.controlPoint1 = engine::Vec2(end.x > start.x ? start.x - 50 : start.x + 50,
                                      start.y + (height - start.y) / 2);
    path.controlPoint2 = PointF(start.x, 0);
    path.endPosition = end;
    // Copied so that the callback, which runs 1.5 s later, does not hold a reference into the wave
    // list.
    const int32_t dropType = wave.mDropType;
    drop->runAction(engine::Sequence::create(
        engine::CallFunc::create([] { SoundManager::getInstance().playEffect("bt_m09"); }),
        engine::FadeTo::create(1.0f, 255),
        engine::EaseQuadraticActionIn::create(engine::BezierTo::create(0.5f, path)),
        engine::CallFunc::create([this, dropType, coinsBefore, landed] {
            GameManager& manager = GameManager::getInstance();
            if (dropType == 1) {
                SoundManager::getInstance().playEffect("bt_m04");
                engine::Node* header = getChildByTag(kHeaderTag);
                if (auto* counter = header != nullptr ? dynamic_cast<vlt::NumberSprite*>(
                                                            header->getChildByTag(kDropCounterTag))
                                                      : nullptr)
                    counter->setValue(manager.getBattleMonsterRarityCount(), 0);
            } else if (dropType == 2) {
                SoundManager::getInstance().playEffect("bt_m05");
                countCoinsUp(coinsBefore, manager.getBattleCoin());
            }
            // Called for each drop type, after the counters have been started, as it ends the task
            // that is waiting for the drop.
            landed();
        }),
        engine::RemoveSelf::create(), nullptr));
}
