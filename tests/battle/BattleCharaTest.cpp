/*
 * Drives a BattleChara through a battle turn by turn: its record copy, stock-skill charge, status
 * changes, cursor rolls and the nodes that show them on a 3 by 3 board. The fixture writes small
 * master tables and loads the skill lists before a chara is created, since the expected charges
 * and chain counts come from those rows. Tests of plain state use a chara without a node; tests of
 * icons, arrows and touch first put one on the board. Random choices are fixed by queueing draws
 * in the shared math singleton, so the order of the queued values must match the order in which
 * the code draws them.
 */
#include "battle/BattleChara.h"

#include "BattleTest.h"
#include "app/TextureManager.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Node;
using engine::Vec2;
using Direction = BattleChara::Direction;

class BattleCharaTest : public BattleTest {
protected:
    // The base set-up runs first because the layer that receives the board comes from it.
    void SetUp() override {
        BattleTest::SetUp();
        // 1: critical rate 0, eight cursors, a chain skill of five chains, a five-turn stock
        // skill. 2: rate 100, four cursors, no chain skill. 3: rate 25.5, two cursors.
        writeMaster("chara_data.tsv",
                    std::string(kCharaHeader) +
                        "1\t101\t3\t2\t1\t1200\t1200\t300\t300\t0\t8\t5\t5\t7\t0\n"
                        "2\t102\t1\t1\t1\t800\t800\t100\t100\t100\t4\t0\t3\t7\t0\n"
                        "3\t103\t2\t1\t1\t500\t500\t50\t50\t25.5\t2\t0\t0\t0\t0\n");
        writeMaster("s_skill_data.tsv",
                    "sSkillID\tsSkillNameID\tsSkillFuncID\tturnCount\tmaxLv\n"
                    "7\t0\t1\t5\t5\n");
        writeMaster("c_skill_data.tsv", "cSkillID\tcSkillNameID\tcSkillFuncID\n5\t0\t2\n");
        // The lists are loaded after their tables are written and before the tests create charas,
        // so that the five-turn charge and the chain skill of chara 1 can be found.
        StockSkillList::getInstance().load();
        ChainSkillList::getInstance().load();
        board = Node::create();
        layer->addChild(board);
    }

    // Kept for the whole test, as the board keeps its charas.
    BattleChara* chara(int charaID, CellPosition cell = CellPosition(1, 1), int stockSkillLv = 1) {
        BattleChara* created =
            BattleChara::create(record(charaID, stockSkillLv), cell, TeamData::Type::Member);
        held.pushBack(created);
        return created;
    }
    // A chara whose board node is on the board.
    BattleChara* placed(int charaID, CellPosition cell = CellPosition(1, 1)) {
        // The chara is held before its node is made, so a placed chara lives as long as one
        // without a node.
        BattleChara* created = chara(charaID, cell);
        created->createAndAddSprite(board);
        return created;
    }
    // Collects the direction numbers 0 to 7 whose cursor is present. They run counter-clockwise
    // from right: 0 right, 2 up, 4 left, 6 down, with the diagonals between them. A set lets a
    // test compare the result without caring about the order of creation.
    static std::set<int> cursorDirections(BattleChara* chara) {
        std::set<int> directions;
        for (int d = 0; d < 8; ++d) {
            if (chara->getCursorData(static_cast<Direction>(d))->getExists())
                directions.insert(d);
        }
        return directions;
    }
    // Adds a cursor and then gives it its type. The direction must be free and lead to a cell on
    // the board, or addCursor refuses it. The fatal assertion leaves just this helper, so the
    // calling test runs on with the type unset.
    static void setCursor(BattleChara* chara, int d, BattleChara::CursorType type) {
        ASSERT_TRUE(chara->addCursor(static_cast<Direction>(d))) << d;
        chara->getCursorData(static_cast<Direction>(d))->setCursorType(type);
    }
    // The singleton is the one the chara draws from, so values queued here are consumed by its
    // next random calls.
    static vlt::Math& math() { return vlt::Singleton<vlt::Math>::getInstance(); }
    // Works for a chara from placed(), because the holder hangs below the chara node, which is
    // made along with the board node.
    engine::Node* statusHolder(BattleChara* chara) {
        return chara->getCharaSprite()->getChildByTag(BattleChara::kStatusHolderTag);
    }

    Node* board = nullptr;
    engine::Vector<BattleChara*> held;
};

// Creation copies the battle values but rolls no cursors and adds no status changes; those start
// empty. The owner follows the kind of record, friend or player, and is separate from the team
// type passed to create.
TEST_F(BattleCharaTest, InitCopiesTheRecordForTheBattle) {
    BattleChara* helper =
        BattleChara::create(friendRecord(1), CellPosition(2, 1), TeamData::Type::Friend);
    ASSERT_NE(helper, nullptr);
    held.pushBack(helper);
    EXPECT_EQ(helper->getCharaID(), 1);
    EXPECT_EQ(helper->getImageID(), 101);
    EXPECT_EQ(helper->getHP(), 1200);
    EXPECT_EQ(helper->getST(), 300);
    EXPECT_EQ(helper->getOwnerType(), CharaOwnerType::Friend);
    EXPECT_EQ(helper->getCellPosition(), CellPosition(2, 1));
    EXPECT_EQ(helper->getType(), TeamData::Type::Friend);
    EXPECT_EQ(helper->getReduceChain(), 0);
    EXPECT_FALSE(helper->getTouchable());
    EXPECT_FALSE(helper->getStockSkillEffectAvailable());
    EXPECT_EQ(helper->getCursorCount(), 0);
    EXPECT_EQ(helper->getStatusChangeCount(), 0);
    EXPECT_EQ(chara(1)->getOwnerType(), CharaOwnerType::Player);

    // The charge is the skill's five turns less the stock-skill level, plus 1.
    const struct {
        int level;
        // Level 3 gives 5 - 3 + 1 = 3 turns, level 6 gives 0 and level 8 gives -2. The levels
        // above the table's maxLv of 5 are not clamped, so a negative count is a legal start.
        int count;
    } cases[] = {{1, 5}, {3, 3}, {6, 0}, {8, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(chara(1, CellPosition(0), c.level)->getCurrentStockSkillCount(), c.count)
            << c.level;
}

// The flag marks the moment the charge arrives at 0, not the state of being at 0. Once it has been
// cleared, further turns must not raise it again.
TEST_F(BattleCharaTest, StockSkillChargeSetsTheFlagOnlyOnReachingZero) {
    // Level 3 starts the charge at 3, so the first two turns leave 1 and the third reaches 0.
    BattleChara* charging = chara(1, CellPosition(0), 3);
    charging->nextTurn();
    charging->nextTurn();
    EXPECT_EQ(charging->getCurrentStockSkillCount(), 1);
    EXPECT_FALSE(charging->getStockSkillEffectAvailable());
    charging->nextTurn();
    EXPECT_EQ(charging->getCurrentStockSkillCount(), 0);
    EXPECT_TRUE(charging->getStockSkillEffectAvailable());
    // Clearing the flag stands for using up the effect. The next turn finds the count already at
    // 0, leaves it there and keeps the flag down.
    charging->setStockSkillEffectAvailable(false);
    charging->nextTurn();
    EXPECT_EQ(charging->getCurrentStockSkillCount(), 0);
    EXPECT_FALSE(charging->getStockSkillEffectAvailable());

    // A quick item's several turns stop at 0.
    BattleChara* quick = chara(1);
    // Nine turns against a charge of five would give -4; the count is held at 0 and the flag is
    // still raised, as the charge crossed to 0 in this call.
    quick->forwardStockSkillCount(9);
    EXPECT_EQ(quick->getCurrentStockSkillCount(), 0);
    EXPECT_TRUE(quick->getStockSkillEffectAvailable());

    // A level past the turn count starts below 0, which never sets the flag.
    BattleChara* over = chara(1, CellPosition(0), 8);
    // A count below 0 is not counted down further, so it stays at -2 instead of drifting to -3.
    over->nextTurn();
    EXPECT_EQ(over->getCurrentStockSkillCount(), -2);
    EXPECT_FALSE(over->getStockSkillEffectAvailable());
}

// The rate is a percentage applied when ST is read, and the fraction is cut towards zero. 10 with
// 33 percent is 13.3 and reads 13; -10 is -13.3 and reads -13, where rounding down would give -14.
// A negative rate lowers the value: 1000 with -25 reads 750.
TEST_F(BattleCharaTest, STUpRaisesSTByItsRate) {
    const struct {
        int st;
        int rate;
        int expected;
    } cases[] = {{1000, 25, 1250}, {10, 33, 13}, {1000, -25, 750}, {-10, 33, -13}};
    for (const auto& c : cases) {
        BattleChara* fighter = chara(1);
        fighter->setST(c.st);
        EXPECT_EQ(fighter->getST(), c.st);
        fighter->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 2, c.rate);
        EXPECT_EQ(fighter->getST(), c.expected) << c.st << " " << c.rate;
    }
}

// Five chains less a reduction of 2 leave 3, so a chain of 2 is too short and 3 is just enough.
TEST_F(BattleCharaTest, ChainCountLessTheReductionDecidesTheChainSkill) {
    BattleChara* chainer = chara(1);
    chainer->setReduceChain(2);
    EXPECT_EQ(chainer->getChainCount(), 3);
    const struct {
        int chara;
        int chain;
        // Chara 2 has a chain count of 0 in its row, so the reduction takes it below any chain. It
        // must still answer false, even at 99, because having no chain skill is decided apart from
        // the comparison.
        bool available;
    } cases[] = {{1, 2, false}, {1, 3, true}, {1, 9, true}, {2, 3, false}, {2, 99, false}};
    for (const auto& c : cases) {
        BattleChara* tested = chara(c.chara);
        tested->setReduceChain(2);
        EXPECT_EQ(tested->chainSkillAvailable(c.chain), c.available) << c.chara << " " << c.chain;
    }
}

// The offset is the first cell minus the second, with y growing downwards: (1, 2) less (1, 1) is
// (0, 1), which is down. The same cell and a cell two columns away both give NOT_ADJACENT.
TEST_F(BattleCharaTest, MoveDirectionIsTheStepFromTheSecondCellToTheFirst) {
    const struct {
        CellPosition a;
        CellPosition b;
        int expected;
    } cases[] = {
        {CellPosition(1, 0), CellPosition(0, 0), BattleChara::RIGHT},
        {CellPosition(0, 0), CellPosition(1, 1), BattleChara::UP_LEFT},
        {CellPosition(1, 2), CellPosition(1, 1), BattleChara::DOWN},
        {CellPosition(1, 1), CellPosition(1, 1), BattleChara::NOT_ADJACENT},
        {CellPosition(2, 0), CellPosition(0, 0), BattleChara::NOT_ADJACENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BattleChara::getMoveDirection(c.a, c.b), c.expected) << c.a.x << c.a.y;
    // Stepping from the centre by a direction's offset and asking for the move must give the same
    // direction back, so the two functions stay inverses. The centre is used because its eight
    // neighbours are all on the board.
    for (int d = 0; d < 8; ++d) {
        const Direction direction = static_cast<Direction>(d);
        const CellPosition from(1, 1);
        EXPECT_EQ(BattleChara::getMoveDirection(from + BattleChara::getDirectionPosition(direction),
                                                from),
                  d);
    }
    // The two values that are not directions give a zero offset, so adding one to a cell leaves it
    // where it is.
    EXPECT_EQ(BattleChara::getDirectionPosition(BattleChara::NOT_ADJACENT), CellPosition(0, 0));
    EXPECT_EQ(BattleChara::getDirectionPosition(BattleChara::NONE), CellPosition(0, 0));
}

// Ties the cursor maximum, the off-board check and the neighbour cells together, so that a change
// to one of them shows against the others.
TEST_F(BattleCharaTest, BoardGeometry) {
    // A corner cell has 3 neighbours, an edge cell 5 and the centre 8.
    const int maxima[] = {3, 5, 3, 5, 8, 5, 3, 5, 3};
    for (int index = 0; index < 9; ++index) {
        const CellPosition cell(index);
        EXPECT_EQ(BattleChara::getMaxCursorCount(cell), maxima[index]) << index;
        BattleChara* onCell = chara(1, cell);
        int open = 0;
        for (int d = 0; d < 8; ++d) {
            const CellPosition next = onCell->getAdjacentPosition(static_cast<Direction>(d));
            // The expectation is worked out from the neighbour's coordinates, independently of
            // checkCorner, which answers true when the direction leaves the board.
            const bool off = next.x < 0 || next.x > 2 || next.y < 0 || next.y > 2;
            EXPECT_EQ(onCell->checkCorner(static_cast<Direction>(d)), off) << index << " " << d;
            open += off ? 0 : 1;
        }
        // The maximum is the number of neighbours.
        EXPECT_EQ(open, maxima[index]) << index;
    }
    // A column is 230 wide and a row 157 high, with y falling as the row number grows: column 2 is
    // at 135 + 2 * 230 = 595 and row 1 at 453 - 157 = 296.
    EXPECT_EQ(chara(1, CellPosition(0, 0))->getLocalPosition(), Vec2(135, 453));
    EXPECT_EQ(chara(1, CellPosition(2, 1))->getLocalPosition(), Vec2(595, 296));

    const struct {
        Vec2 arrow;
        // Angles grow clockwise, so up is -90 and down is 90. The diagonals lie 30 degrees off the
        // horizontal, not 45, which means the angle can't be computed as a multiple of the
        // direction number.
        int angle;
    } directions[] = {{Vec2(75, 0), 0},      {Vec2(75, 50), -30}, {Vec2(0, 48), -90},
                      {Vec2(-75, 50), -150}, {Vec2(-75, 0), 180}, {Vec2(-75, -50), 150},
                      {Vec2(0, -48), 90},    {Vec2(75, -50), 30}};
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(BattleChara::getCursorPosition(static_cast<Direction>(d)), directions[d].arrow)
            << d;
        EXPECT_EQ(BattleChara::getDirectionAngle(static_cast<Direction>(d)), directions[d].angle)
            << d;
    }
}

// The result is the smaller of the chara's own count and the cell's maximum: eight cursors on a
// corner become 3, four cursors on the centre stay 4.
TEST_F(BattleCharaTest, RerollFillsUpToTheCursorCountWithinTheCellsMaximum) {
    const struct {
        CellPosition cell;
        int chara;
        int expected;
    } cases[] = {{CellPosition(0, 0), 1, 3},
                 {CellPosition(1, 0), 1, 5},
                 {CellPosition(1, 1), 1, 8},
                 {CellPosition(2, 2), 1, 3},
                 {CellPosition(1, 1), 2, 4}};
    for (const auto& c : cases) {
        BattleChara* rolled = chara(c.chara, c.cell);
        // The second round checks that a reroll replaces the earlier normal cursors instead of
        // adding to them.
        for (int round = 0; round < 2; ++round) {
            rolled->generateCursor();
            EXPECT_EQ(rolled->getCursorCount(), c.expected) << c.cell.getIndex() << " " << round;
            for (int d : cursorDirections(rolled)) {
                EXPECT_FALSE(rolled->checkCorner(static_cast<Direction>(d))) << d;
                // Chara 2 has a critical rate of 100 and still gets normal cursors here, because
                // the critical roll is a separate call made after the reroll.
                EXPECT_EQ(rolled->getCursorData(static_cast<Direction>(d))->getCursorType(),
                          BattleChara::NORMAL);
            }
        }
    }
}

// Lasting cursors survive and take up part of the count. Chara 2 keeps two and draws two more to
// reach four; chara 3 keeps two, which already fills its count of two, so nothing new is drawn.
TEST_F(BattleCharaTest, RerollKeepsLastingCursorsAndCountsThem) {
    const struct {
        int chara;
        size_t expected;
    } cases[] = {{2, 4}, {3, 2}};
    for (const auto& c : cases) {
        BattleChara* rolled = chara(c.chara);
        setCursor(rolled, 0, BattleChara::LASTING_ONCE);
        setCursor(rolled, 4, BattleChara::LASTING_TWICE);
        // The critical cursor does not last: direction 6 is emptied by the reroll and may come
        // back as a normal one if it is drawn again.
        setCursor(rolled, 6, BattleChara::CRITICAL);
        rolled->generateCursor();
        const std::set<int> directions = cursorDirections(rolled);
        EXPECT_EQ(directions.size(), c.expected) << c.chara;
        EXPECT_EQ(rolled->getCursorData(BattleChara::RIGHT)->getCursorType(),
                  BattleChara::LASTING_ONCE);
        EXPECT_EQ(rolled->getCursorData(BattleChara::LEFT)->getCursorType(),
                  BattleChara::LASTING_TWICE);
        for (int d : directions) {
            if (d != 0 && d != 4) {
                EXPECT_EQ(rolled->getCursorData(static_cast<Direction>(d))->getCursorType(),
                          BattleChara::NORMAL);
            }
        }
    }
}

// Follows the queue draw by draw: 4 is refused, 0 is taken, the second 0 is refused, 6 is taken, 5
// is refused and 7 is taken.
TEST_F(BattleCharaTest, RerollDrawsAgainUntilTheDirectionIsOnTheBoardAndFree) {
    BattleChara* corner = chara(1, CellPosition(0, 0));
    // Left is off the board, right is taken the second time, down-left is off the board.
    math().scriptDraws({4, 0, 0, 6, 5, 7});
    corner->generateCursor();
    EXPECT_EQ(cursorDirections(corner), (std::set<int>{0, 6, 7}));
    // The third cursor fills the corner, so drawing has to stop there. An empty queue shows that
    // the rejected draws were consumed and that six draws were enough.
    EXPECT_EQ(math().scriptedDrawsLeft(), 0u);
}

// Two draws decide the result: the roll, which passes when it is not above the rate, and the
// direction where the search starts. From 3 with normal cursors at 2 and 5, the walk meets 5
// first. From 7 it skips the lasting cursor there and wraps past 0 to reach 6.
TEST_F(BattleCharaTest, CriticalRollTurnsTheFirstNormalCursorFromARandomStart) {
    const struct {
        const char* name;
        int chara;
        double roll;
        std::vector<int> normal;
        std::vector<int> other;  // lasting and critical cursors
        double start;
        int expected;
    } cases[] = {
        {"RollEqualToRateZeroPasses", 1, 0.0, {2, 5}, {}, 3, 5},
        {"RollAboveRateZeroFails", 1, 0.001, {2, 5}, {}, 3, BattleChara::NONE},
        {"FullRateWrapsAround", 2, 99.99, {6}, {7}, 7, 6},
        {"NoNormalCursor", 2, 50, {}, {1, 2}, 0, BattleChara::NONE},
        {"FractionalRateAtTheRoll", 3, 25.5, {1}, {}, 0, 1},
        {"FractionalRateBelowTheRoll", 3, 25.6, {1}, {}, 0, BattleChara::NONE},
    };
    for (const auto& c : cases) {
        BattleChara* rolled = chara(c.chara);
        for (int d : c.normal)
            setCursor(rolled, d, BattleChara::NORMAL);
        for (size_t i = 0; i < c.other.size(); ++i)
            setCursor(rolled, c.other[i],
                      i == 0 ? BattleChara::LASTING_ONCE : BattleChara::CRITICAL);
        // The order matters: the roll is drawn before the start direction.
        math().scriptDraws({c.roll, c.start});
        EXPECT_EQ(rolled->generateCriticalCursor(), c.expected) << c.name;
        // Counts over the directions that began as normal, since the critical cursors set up by
        // the case would blur the result. A pass turns exactly one of them and a failure turns
        // none.
        int critical = 0;
        for (int d : c.normal)
            critical += rolled->getCursorData(static_cast<Direction>(d))->getCursorType() ==
                                BattleChara::CRITICAL
                            ? 1
                            : 0;
        EXPECT_EQ(critical, c.expected == BattleChara::NONE ? 0 : 1) << c.name;
        // A failed roll can leave the start value queued. It is drained so that it does not feed
        // the next case or a later test, as the singleton outlives both.
        while (math().scriptedDrawsLeft() > 0)
            math().rand(0, 0);
    }
}

// Walks through the four states a direction can be in: a normal cursor turns and reports true,
// while a lasting, an already critical and an absent one report false. The failed calls change no
// type and create no cursor.
TEST_F(BattleCharaTest, OnlyAPresentNormalCursorTurnsCritical) {
    BattleChara* held = chara(1);
    setCursor(held, 0, BattleChara::NORMAL);
    setCursor(held, 2, BattleChara::LASTING_ONCE);
    setCursor(held, 3, BattleChara::CRITICAL);
    EXPECT_TRUE(held->changeCriticalCursor(BattleChara::RIGHT));
    EXPECT_EQ(held->getCursorData(BattleChara::RIGHT)->getCursorType(), BattleChara::CRITICAL);
    EXPECT_FALSE(held->changeCriticalCursor(BattleChara::UP));
    EXPECT_EQ(held->getCursorData(BattleChara::UP)->getCursorType(), BattleChara::LASTING_ONCE);
    EXPECT_FALSE(held->changeCriticalCursor(BattleChara::UP_LEFT));
    EXPECT_FALSE(held->changeCriticalCursor(BattleChara::DOWN));
    EXPECT_FALSE(held->getCursorData(BattleChara::DOWN)->getExists());
}

// The corner's open directions are right, down and down-right. Adding is refused off the board and
// where a cursor already stands, so three cursors fill the cell.
TEST_F(BattleCharaTest, CursorSlotsOnACornerCell) {
    BattleChara* corner = chara(1, CellPosition(0, 0));
    EXPECT_FALSE(corner->addCursor(BattleChara::LEFT));
    EXPECT_TRUE(corner->addCursor(BattleChara::RIGHT));
    EXPECT_FALSE(corner->addCursor(BattleChara::RIGHT));
    EXPECT_TRUE(corner->canAddCursor());

    // The searches start at a random direction and walk on counter-clockwise.
    math().scriptDraws({1, 3});
    EXPECT_EQ(corner->getAnyExistsCursorDirection(), BattleChara::RIGHT);
    EXPECT_EQ(corner->getAnyEmptyCursorDirection(), BattleChara::DOWN);

    corner->addCursor(BattleChara::DOWN);
    corner->addCursor(BattleChara::DOWN_RIGHT);
    EXPECT_FALSE(corner->canAddCursor());
    // Off-board directions do not count as empty, so a full corner gives NONE wherever the search
    // begins.
    EXPECT_EQ(corner->getAnyEmptyCursorDirection(), BattleChara::NONE);

    corner->removeCursor(BattleChara::DOWN);
    EXPECT_EQ(cursorDirections(corner), (std::set<int>{0, 7}));
    // Without a direction the call clears the whole chara, unlike the call above, which took away
    // just the one at down.
    corner->removeCursor();
    EXPECT_EQ(corner->getCursorCount(), 0);
    EXPECT_EQ(corner->getAnyExistsCursorDirection(), BattleChara::NONE);
}

// A second change of the same group takes over both turns and rate, so the count stays 1 and the
// rate is 40, not 65. The icon on the board has to follow the data at each step: creation,
// countdown, replacement and end.
TEST_F(BattleCharaTest, StatusChangeLastsItsTurnsAndIsReplacedNotStacked) {
    BattleChara* boosted = placed(1);
    Node* holder = statusHolder(boosted);
    ASSERT_NE(holder, nullptr);

    boosted->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 2, 25);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    Node* icon = holder->getChildren().at(0);
    EXPECT_TRUE(shows(icon, "ui011501_04.png"));
    EXPECT_EQ(digitsOf(icon->getChildByTag(0)), "2");
    // Half a second lets the icon's entry animation finish, after which it must rest at full size
    // and opacity.
    runSeconds(0.5f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(icon->getOpacity(), 255);

    boosted->updateStatusChange();
    EXPECT_EQ(boosted->getStatusChangeData(0)->getTurn(), 1);
    // The countdown redraws the digit within the same icon, so the pointer taken earlier is still
    // good here.
    EXPECT_EQ(digitsOf(icon->getChildByTag(0)), "1");

    boosted->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 3, 40);
    EXPECT_EQ(boosted->getStatusChangeCount(), 1);
    EXPECT_EQ(boosted->getStatusChangeData(BattleCharaStatusChangeGroup::STUp)->getRate(), 40);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    // The icon is fetched again because the replacement may have put a new node in its place.
    EXPECT_EQ(digitsOf(holder->getChildren().at(0)->getChildByTag(0)), "3");

    // Three updates bring the three turns to 0, which removes the data and its icon together. ST
    // reads 300 again, as the raise was not written into the stored value.
    for (int turn = 0; turn < 3; ++turn)
        boosted->updateStatusChange();
    EXPECT_EQ(boosted->getStatusChangeCount(), 0);
    EXPECT_EQ(boosted->getStatusChangeData(BattleCharaStatusChangeGroup::STUp), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(boosted->getST(), 300);
}

// A change ends when its countdown arrives at 0. One that starts at 0 goes to -1 on the first
// update and misses that point, so it stays; after five updates it holds -5 and its number node
// has no digits.
TEST_F(BattleCharaTest, StatusChangeOfNoTurnsNeverEndsAndShowsNoNegativeDigits) {
    BattleChara* boosted = placed(1);
    boosted->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 0, 10);
    for (int turn = 0; turn < 5; ++turn)
        boosted->updateStatusChange();
    ASSERT_EQ(boosted->getStatusChangeCount(), 1);
    EXPECT_EQ(boosted->getStatusChangeData(0)->getTurn(), -5);
    Node* number = statusHolder(boosted)->getChildren().at(0)->getChildByTag(0);
    EXPECT_EQ(number->getChildrenCount(), 0u);
}

// Checks the tree built for the centre cell. The icon positions are relative to the chara's root
// node, so they hold for whichever cell the root is moved to.
TEST_F(BattleCharaTest, BoardNodeSitsOnItsCellWithItsPieces) {
    BattleChara* centre = placed(1, CellPosition(1, 1));
    Node* root = board->getChildByTag(1004);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(centre->getSprite(), root);
    EXPECT_EQ(root->getPosition(), Vec2(365, 296));
    Node* charaNode = centre->getCharaSprite();
    ASSERT_NE(charaNode, nullptr);
    EXPECT_FLOAT_EQ(charaNode->getChildren().at(0)->getGlobalZOrder(), 25);
    ASSERT_NE(centre->getElementIconSprite(), nullptr);
    EXPECT_EQ(centre->getElementIconSprite()->getPosition(), Vec2(-58, 49));
    ASSERT_NE(centre->getChainSkillIconSprite(), nullptr);
    Node* chains = centre->getChainSkillIconTextSprite();
    ASSERT_NE(chains, nullptr);
    ASSERT_EQ(chains->getChildrenCount(), 1u);
    EXPECT_EQ(digitsOf(chains->getChildren().at(0), "ui010401_%02d.png"), "5");
    EXPECT_NE(centre->getCursorSprite(), nullptr);
    EXPECT_EQ(TextureManager::getInstance().getTextures().at("ch0000101.png"), 2);

    // Without a chain skill there is no chain display to update.
    BattleChara* plain = placed(2, CellPosition(0, 0));
    EXPECT_EQ(plain->getChainSkillIconSprite(), nullptr);
    EXPECT_EQ(plain->getChainSkillIconTextSprite(), nullptr);
    // The update must accept a chara that has no chain holder, even when told the skill is ready,
    // and must not create one.
    plain->updateChainSkillIcon(true, 0);
    EXPECT_EQ(plain->getChainSkillIconTextSprite(), nullptr);
}

// Building a copy must not disturb the original. The copy gets no status holder, while the chara
// keeps its change and its board icon shows once, with the turns still at 2.
TEST_F(BattleCharaTest, CopyOfACharaWithStatusChangesRebuildsTheBoardIcons) {
    BattleChara* boosted = placed(1);
    boosted->addStatusChangeData(BattleCharaStatusChangeGroup::STUp, 2, 25);
    Node* copy = boosted->createSprite(Vec2(10, 10), 50, -1, true, 0);
    EXPECT_EQ(copy->getTag(), -1);
    EXPECT_EQ(copy->getChildByTag(BattleChara::kCharaNodeTag)
                  ->getChildByTag(BattleChara::kStatusHolderTag),
              nullptr);
    // The chain holder of a ready copy shows the ready mark.
    Node* chains = copy->getChildByTag(BattleChara::kCharaNodeTag)
                       ->getChildByTag(BattleChara::kChainHolderTag);
    ASSERT_NE(chains, nullptr);
    EXPECT_TRUE(shows(chains->getChildren().at(0), "ui010402_01.png"));
    ASSERT_EQ(boosted->getStatusChangeCount(), 1);
    EXPECT_EQ(boosted->getStatusChangeData(0)->getRate(), 25);
    ASSERT_EQ(statusHolder(boosted)->getChildrenCount(), 1u);
    EXPECT_EQ(digitsOf(statusHolder(boosted)->getChildren().at(0)->getChildByTag(0)), "2");
}

// The digits are the five chains less the reduction of 2 and the chains used: 5 - 2 - 1 = 2. With
// 5 used the rest is -2, which leaves a node without digits instead of a negative number.
TEST_F(BattleCharaTest, ChainDisplayShowsTheChainsStillNeededOrTheReadyMark) {
    BattleChara* chainer = placed(1);
    // The reduction is set after the node was built, so the display catches up at the next update.
    chainer->setReduceChain(2);
    Node* chains = chainer->getChainSkillIconTextSprite();
    const struct {
        bool ready;
        int used;
        const char* digits;  // null: the ready mark
        float iconScale;
    } steps[] = {{false, 1, "2", 1.0f},
                 {true, 3, nullptr, 1.2f},
                 {false, 0, "3", 1.0f},
                 {false, 5, "", 1.0f}};
    for (const auto& step : steps) {
        chainer->updateChainSkillIcon(step.ready, step.used);
        // Each update swaps the shown node, so the holder keeps one child through the changes
        // between digits and mark. The icon grows to 1.2 with the mark and must return to 1.0
        // afterwards.
        ASSERT_EQ(chains->getChildrenCount(), 1u);
        Node* shown = chains->getChildren().at(0);
        if (step.digits == nullptr)
            EXPECT_TRUE(shows(shown, "ui010402_01.png"));
        else
            EXPECT_EQ(digitsOf(shown, "ui010401_%02d.png"), step.digits) << step.used;
        EXPECT_FLOAT_EQ(shown->getGlobalZOrder(), 25.8f);
        EXPECT_FLOAT_EQ(chainer->getChainSkillIconSprite()->getScale(), step.iconScale);
    }
}

TEST_F(BattleCharaTest, CursorArrowsShowTypeDirectionAndLevel) {
    BattleChara* centre = placed(1);
    setCursor(centre, 0, BattleChara::NORMAL);
    setCursor(centre, 2, BattleChara::CRITICAL);
    setCursor(centre, 5, BattleChara::LASTING_ONCE);
    setCursor(centre, 6, BattleChara::LASTING_TWICE);
    centre->updateCursorSprite();
    // The second call checks that the arrows are rebuilt, not piled up: four cursors must still
    // give four nodes.
    centre->updateCursorSprite();
    Node* holder = centre->getCursorSprite();
    ASSERT_EQ(holder->getChildrenCount(), 4u);
    const struct {
        int d;
        const char* frame;
    } arrows[] = {{0, "ui010601_01.png"},
                  {2, "ui010602_01.png"},
                  {5, "ui010601_02.png"},
                  {6, "ui010601_03.png"}};
    for (const auto& a : arrows) {
        Node* arrowNode = holder->getChildByTag(a.d);
        ASSERT_NE(arrowNode, nullptr) << a.d;
        EXPECT_EQ(arrowNode->getPosition(),
                  BattleChara::getCursorPosition(static_cast<Direction>(a.d)));
        Node* arrow = arrowNode->getChildren().at(0);
        EXPECT_TRUE(shows(arrow, a.frame)) << a.d;
        // The arrow turns by 45 degrees for each direction step, counter-clockwise and hence
        // negative: direction 6 is -270. This differs from getDirectionAngle, whose diagonals are
        // 30 degrees. The depth also rises with the direction, to 31.42 for direction 6.
        EXPECT_FLOAT_EQ(arrow->getRotation(), -45.0f * a.d);
        EXPECT_FLOAT_EQ(arrow->getGlobalZOrder(), static_cast<float>(31 + (36 + a.d) * 0.01));
    }
}

// The node's circle has a radius of 68 and the icon's 23, both measured in world space, and a
// point exactly on the edge is outside. The icon's circle is centred on its own offset, (-58, 49),
// from the middle of the cell.
TEST_F(BattleCharaTest, TouchAreasAreCirclesAroundTheNodeAndTheElementIcon) {
    BattleChara* centre = placed(1);
    const Vec2 middle = board->convertToWorldSpace(Vec2(365, 296));
    EXPECT_TRUE(centre->containsPoint(middle));
    EXPECT_TRUE(centre->containsPoint(middle + Vec2(67.9f, 0)));
    EXPECT_FALSE(centre->containsPoint(middle + Vec2(0, 68)));
    const Vec2 icon = middle + Vec2(-58, 49);
    EXPECT_TRUE(centre->elementIconContainsPoint(icon + Vec2(0, -22.9f)));
    EXPECT_FALSE(centre->elementIconContainsPoint(icon + Vec2(23, 0)));
    // Without a board node nothing is touched.
    EXPECT_FALSE(chara(1)->containsPoint(middle));
}

}  // namespace
