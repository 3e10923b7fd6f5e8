/*
 * Checks the party's HP on the board: damage, healing, a changed maximum and resumed values, along
 * with the bar, the digits, the spark, the heal numbers and the shakes that show them. Each case
 * builds a fresh board through buildHPBoard, puts the HP at a known value with resumeHP, makes one
 * change and then runs frames. The HP value is checked right after the call, while the bar and
 * digits reach it over the following frames, so most checks of the display need time to pass
 * first. Helpers find the temporary nodes by tag or type, and a null result means that the effect
 * is not there.
 */
#include "battle/Panel.h"

#include "PanelTest.h"
#include "engine/ss/Player.h"
#include "ui/LayoutPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Node;
using engine::Vec2;

class PanelHPTest : public PanelTest {
protected:
    // The HP team: 10000 HP; leader and friend skills as given.
    Panel& buildHPBoard(const std::string& skills = "", int mode = 0) {
        // The skill table and the team have to be in place before the board is built, since the
        // board takes its maximum HP and heal boosts from them.
        writeLeaderSkills(skills);
        setHPTeam();
        return buildPanel(mode);
    }
    // Gives null both when no node has the tag and when that node is no player, so a test can
    // check for absence directly.
    ss::Player* spark() const {
        return dynamic_cast<ss::Player*>(panel->getShake2Sprite()->getChildByTag(Panel::kSparkTag));
    }
    Node* healLayer() const { return scene->getChildByTag(Panel::kHealLayerTag); }
    // The heal numbers now in the heal layer, in order of arrival.
    std::vector<Node*> healNumbers() const {
        // The layer holds the numbers and the sparkle side by side. Whatever is not a player
        // counts as a number, so another kind of child in this layer would be counted too.
        std::vector<Node*> numbers;
        if (Node* layer = healLayer()) {
            for (Node* child : layer->getChildren()) {
                if (dynamic_cast<ss::Player*>(child) == nullptr)
                    numbers.push_back(child);
            }
        }
        return numbers;
    }
    ss::Player* sparkle() const {
        if (Node* layer = healLayer()) {
            for (Node* child : layer->getChildren()) {
                if (auto* player = dynamic_cast<ss::Player*>(child))
                    return player;
            }
        }
        return nullptr;
    }
    // The figure of a row of a picture and a number.
    static std::string rowDigits(Node* row) { return digitsOf(row->getChildren().at(1)); }
    // Both arms of the conditional need one type, hence the explicit empty std::function. The
    // lambda keeps the pointer, so the flag has to live until the callback has run.
    void heal(int amount, Panel::CureType type, bool* called = nullptr) {
        panel->cureHP(
            amount, type,
            called == nullptr ? std::function<void()>() : [called] { *called = true; });
    }
};

// The spark's x runs from 115 at an empty bar to 667 at a full one. 7500 of 10000 gives 115 + 552
// × 0.75 = 529; 500 gives 142.6, cut to 142. A hit of 800 on 500 HP stops at 0, though the number
// still shows 800.
TEST_F(PanelHPTest, HitLowersHPAndRunsTheSparkFromTheOldEndToTheNew) {
    const struct {
        int before;
        int damage;
        int after;
        float sparkFrom;
        float sparkTo;
    } cases[] = {{500, 800, 0, 142, 115}, {10000, 2500, 7500, 667, 529}};
    for (const auto& c : cases) {
        Panel& board = buildHPBoard();
        board.resumeHP(c.before);
        board.damageHP(c.damage);
        EXPECT_EQ(board.getCurrentHP(), c.after);
        Node* number = scene->getChildByTag(Panel::kDamageNumberTag);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(rowDigits(number), std::to_string(c.damage));
        EXPECT_EQ(number->getColor(), engine::Color3B(255, 0, 0));
        ASSERT_NE(spark(), nullptr);
        EXPECT_EQ(spark()->getPosition(), Vec2(c.sparkFrom, 35));
        EXPECT_EQ(spark()->getPlayAnimeName(), "ef020201");

        // The number counts down with the bar.
        runSeconds(0.3f);
        // After 0.3 s the count is still under way, so the figure has to lie strictly between the
        // two HP values.
        const int shown = std::stoi(hpDigits());
        EXPECT_LT(shown, c.before);
        EXPECT_GT(shown, c.after);
        // Loose on purpose of the moving position: the spark just has to be within one full path
        // length of its end.
        EXPECT_NEAR(spark()->getPositionX(), c.sparkTo, std::fabs(c.sparkFrom - c.sparkTo));
        runSeconds(1.0f);
        EXPECT_FLOAT_EQ(barScale(), c.after / 10000.0f);
        EXPECT_EQ(hpDigits(), std::to_string(c.after));
        EXPECT_EQ(spark(), nullptr);
    }
}

// The bar has no way to go from 0, so there is nothing for a spark to follow, but the number still
// appears.
TEST_F(PanelHPTest, HitOnAnEmptyPartyShowsTheNumberWithoutSpark) {
    Panel& board = buildHPBoard();
    board.resumeHP(0);
    board.damageHP(100);
    board.damageHP(300);
    EXPECT_EQ(board.getCurrentHP(), 0);
    EXPECT_EQ(spark(), nullptr);
    // The later number replaces the earlier.
    int numbers = 0;
    // Counts the children by tag because getChildByTag returns a single match and would hide a
    // leftover second number.
    for (Node* child : scene->getChildren())
        numbers += child->getTag() == Panel::kDamageNumberTag ? 1 : 0;
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(rowDigits(scene->getChildByTag(Panel::kDamageNumberTag)), "300");
    runSeconds(1.1f);
    EXPECT_EQ(hpDigits(), "0");
}

TEST_F(PanelHPTest, ShakesMoveTheLayersAndComeBackToRest) {
    Panel& board = buildHPBoard();
    board.shakePanel();
    board.shakeHPGauge();
    // Short enough to fall in the middle of both shakes, so that the second calls start while the
    // layers are displaced.
    runSeconds(0.12f);
    EXPECT_NE(board.getShake1Sprite()->getPosition(), Vec2::ZERO);
    EXPECT_NE(board.getShake2Sprite()->getPosition(), Vec2::ZERO);
    // Shaking again restarts the shake instead of adding to it.
    board.shakePanel();
    board.shakeHPGauge();
    runSeconds(0.5f);
    // The rest position has to be exactly zero. A restart that took the displaced position as its
    // origin would end away from it.
    EXPECT_EQ(board.getShake1Sprite()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(board.getShake2Sprite()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(board.getShake1Sprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelHPTest, HealIsRaisedByHealUpThenLeaderThenFriend) {
    const struct {
        const char* name;
        const char* skills;
        int healUp;
        int mode;
        int amount;
    } cases[] = {
        {"NoBonus", "", 0, 0, 1000},
        {"HealUpThenLeader", "1\t0\t25\t20\n", 30, 0, 1560},
        {"LeaderKindTwentyFour", "1\t0\t24\t20\t0\n", 0, 0, 1200},
        {"FriendTruncatesItsFactor", "2\t0\t25\t50.9\n", 0, 0, 1500},
        {"LeaderThenFriend", "1\t0\t25\t20\n2\t0\t24\t10\n", 0, 0, 1320},
        {"FriendAlsoInTheTutorial", "2\t0\t25\t50\n", 0, 1, 1500},
    };
    for (const auto& c : cases) {
        Panel& board = buildHPBoard(c.skills, c.mode);
        board.resumeHP(1000);
        if (c.healUp != 0)
            board.addStatusChangeData(StatusChangeGroup::HealUp, StatusChangeType::HealUp, 3,
                                      c.healUp, 0, false);
        // Drops the sounds made while setting up, so the heal sound found below comes from the
        // heal itself.
        clearSounds();
        heal(1000, Panel::CURE_NUMBER);
        EXPECT_EQ(board.getCurrentHP(), 1000 + c.amount) << c.name;
        const std::vector<Node*> numbers = healNumbers();
        ASSERT_EQ(numbers.size(), 1u) << c.name;
        EXPECT_EQ(rowDigits(numbers[0]), std::to_string(c.amount)) << c.name;
        EXPECT_EQ(numbers[0]->getColor(), engine::Color3B(76, 255, 255));
        const std::vector<std::string> sounds = soundsPlayed();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), "bt_m46.ogg"), sounds.end()) << c.name;
    }
}

// The heal is 1000 × 1.2 = 1200, so the HP ends at 2200. Applying the leader's boost a second time
// for the absent friend would heal 1440.
TEST_F(PanelHPTest, WithoutAFriendCellTheLeadersHealBoostCountsOnce) {
    writeLeaderSkills("1\t0\t25\t20\n");
    setTeam({10, 0, 0, 0, 0, 0, 0, 0, 0}, 0, -1);
    Panel& board = buildPanel();
    board.resumeHP(1000);
    heal(1000, Panel::CURE_NUMBER);
    EXPECT_EQ(board.getCurrentHP(), 2200);
}

// From 9500 there is room for 500, but the number shows the 1000 that was healed.
TEST_F(PanelHPTest, HealStopsAtMaxHPButShowsTheWholeAmount) {
    Panel& board = buildHPBoard();
    board.resumeHP(9500);
    heal(1000, Panel::CURE_NUMBER);
    EXPECT_EQ(board.getCurrentHP(), 10000);
    EXPECT_EQ(rowDigits(healNumbers().at(0)), "1000");
    runSeconds(1.1f);
    EXPECT_FLOAT_EQ(barScale(), 1.0f);
    EXPECT_EQ(hpDigits(), "10000");
}

TEST_F(PanelHPTest, HealTypesShowNumberHeartAndGaugeAtTheirTimes) {
    const struct {
        Panel::CureType type;
        bool number;
        bool heart;
        float gaugeStart;
    } cases[] = {{Panel::CURE_NUMBER, true, false, 0},
                 {Panel::CURE_HEART, true, true, 4.0f / 3},
                 {Panel::CURE_GAUGE, false, false, 0}};
    for (const auto& c : cases) {
        Panel& board = buildHPBoard();
        board.resumeHP(1000);
        // The heal layer is added for all three types, even for the gauge type that shows no
        // number, so the count grows by one there and by two with the heart.
        const size_t before = scene->getChildrenCount();
        bool called = false;
        heal(4000, c.type, &called);
        EXPECT_EQ(healNumbers().size(), c.number ? 1u : 0u) << c.type;
        // The heart burst is the one new child of the scene besides the heal layer.
        EXPECT_EQ(scene->getChildrenCount() - before, c.heart ? 2u : 1u) << c.type;

        float elapsed = 0;
        // Adds up the time over several calls. Only the last call, with its limit of 10 s, stops
        // early at the callback, so elapsed then holds the callback's time to within a frame; the
        // earlier calls have to run their full time.
        const auto runUntil = [&](float seconds) {
            while (elapsed < seconds && !(seconds > 5 && called)) {
                runFrames(1);
                elapsed += kFrameTime;
            }
        };
        // 4000 of 10000: eight thirtieths of a second.
        if (c.gaugeStart > 0) {
            // Just before the delayed start the bar must still stand at 1000 of 10000.
            runUntil(c.gaugeStart - 0.05f);
            EXPECT_FLOAT_EQ(barScale(), 0.1f) << c.type;
        }
        runUntil(c.gaugeStart + 0.35f);
        EXPECT_FLOAT_EQ(barScale(), 0.5f) << c.type;
        EXPECT_EQ(sparkle() != nullptr, c.type != Panel::CURE_GAUGE) << c.type;
        if (sparkle() != nullptr) {
            EXPECT_EQ(sparkle()->getPlayAnimeName(), "ef020203");
        }
        // The callback comes 1 s after the gauge started.
        runUntil(10);
        EXPECT_TRUE(called);
        EXPECT_NEAR(elapsed, c.gaugeStart + 1.0f, 3 * kFrameTime) << c.type;
        // The sparkle removes itself when its one play ends.
        runSeconds(1.0f);
        EXPECT_EQ(sparkle(), nullptr) << c.type;
    }
}

// Each full 500 HP, a twentieth of 10000, adds a thirtieth of a second: 10000 gives 20 thirtieths,
// 500 gives one, and 499 gives none, so the bar jumps at once.
TEST_F(PanelHPTest, HealGaugeTakesWholeThirtiethsPerTwentiethOfMaxHP) {
    const struct {
        int before;
        int amount;
        float duration;
    } cases[] = {{0, 10000, 2.0f / 3}, {5000, 499, 0}, {5000, 500, 1.0f / 30}};
    for (const auto& c : cases) {
        Panel& board = buildHPBoard();
        board.resumeHP(c.before);
        heal(c.amount, Panel::CURE_GAUGE);
        const float target = (c.before + c.amount) / 10000.0f;
        if (c.duration > 0) {
            runSeconds(c.duration - 0.05f);
            EXPECT_LT(barScale(), target) << c.amount;
        }
        // Lets through the case of two thirds of a second alone, the one long enough to be caught
        // in mid-rise.
        if (c.duration > 0.5f) {
            // While the bar rises the number already shows the new HP.
            EXPECT_EQ(hpDigits(), std::to_string(c.before + c.amount)) << c.amount;
        }
        runSeconds(c.duration > 0 ? 0.1f : 2 * kFrameTime);
        EXPECT_FLOAT_EQ(barScale(), target) << c.amount;
    }
}

// Each new number goes one step higher, 112 and then 113, so overlapping figures stay readable.
// They take themselves away within 3 s.
TEST_F(PanelHPTest, LaterHealNumbersDrawAboveEarlierOnes) {
    Panel& board = buildHPBoard();
    board.resumeHP(1000);
    heal(100, Panel::CURE_NUMBER);
    heal(200, Panel::CURE_HEART);
    const std::vector<Node*> numbers = healNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(rowDigits(numbers[0]), "100");
    EXPECT_EQ(rowDigits(numbers[1]), "200");
    EXPECT_FLOAT_EQ(numbers[0]->getChildren().at(1)->getGlobalZOrder(), 112);
    EXPECT_FLOAT_EQ(numbers[1]->getChildren().at(1)->getGlobalZOrder(), 113);
    EXPECT_EQ(numbers[1]->getPosition(), Vec2(PointM(360, 45)));
    runSeconds(3.0f);
    EXPECT_TRUE(healNumbers().empty());
}

// The ratio is cut, not rounded: 3333 of 10000 times 12000 is 3999.6 and becomes 3999. A full bar
// stays full when the maximum falls to 9000, and 0 stays 0.
TEST_F(PanelHPTest, NewMaximumKeepsTheRatioThroughAFloat) {
    const struct {
        int current;
        int maxHP;
        int expected;
    } cases[] = {{3333, 12000, 3999}, {5000, 12000, 6000}, {10000, 9000, 9000}, {0, 12000, 0}};
    for (const auto& c : cases) {
        Panel& board = buildHPBoard();
        board.resumeHP(c.current);
        board.setHP(c.maxHP, false);
        EXPECT_EQ(board.getMaxHP(), c.maxHP);
        EXPECT_EQ(board.getCurrentHP(), c.expected) << c.current;
        EXPECT_EQ(hpDigits(), std::to_string(c.expected));
        EXPECT_EQ(maxHPDigits(), std::to_string(c.maxHP));
        EXPECT_FLOAT_EQ(barScale(), static_cast<float>(c.expected) / c.maxHP);
        EXPECT_TRUE(healNumbers().empty());
    }
}

// The number is 12000 - 10000 = 2000, the growth of the maximum, and not the 1000 by which the
// current HP rises from 5000 to 6000.
TEST_F(PanelHPTest, NewMaximumShownPopsUpTheGainOverOriginHP) {
    Panel& board = buildHPBoard();
    board.resumeHP(5000);
    board.setHP(12000, true);
    const std::vector<Node*> numbers = healNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(rowDigits(numbers[0]), "2000");
    runFrames(2);
    EXPECT_NE(sparkle(), nullptr);
}

// Unlike a heal, a resumed value is not cut to the maximum: 12000 of 10000 gives a bar scale of
// 1.2.
TEST_F(PanelHPTest, ResumedHPIsTakenAsItIs) {
    Panel& board = buildHPBoard();
    board.resumeHP(12000);
    EXPECT_EQ(board.getCurrentHP(), 12000);
    EXPECT_EQ(hpDigits(), "12000");
    EXPECT_FLOAT_EQ(barScale(), 1.2f);
    EXPECT_EQ(board.getShake1Sprite()->getNumberOfRunningActions(), 0u);
}

TEST_F(PanelHPTest, NoMaximumGivesAnEmptyGaugeWithoutSpark) {
    // The leader skill takes 100 % or more of the HP.
    for (const char* skill : {"1\t0\t24\t0\t100\n", "1\t0\t22\t0\t150\n"}) {
        Panel& board = buildHPBoard(skill);
        // Everything below relies on a maximum of 0 or less, so the test stops here if the skills
        // do not bring that about.
        ASSERT_LE(board.getMaxHP(), 0) << skill;
        board.damageHP(100);
        EXPECT_EQ(spark(), nullptr);
        runSeconds(1.1f);
        // A ratio of 0 / 0 would be NaN, which is unequal to 0, so this comparison also catches a
        // division by the missing maximum.
        EXPECT_EQ(barScale(), 0.0f) << skill;
        heal(100, Panel::CURE_HEART);
        // Long enough to pass the heart's delay of 4/3 s and the gauge movement after it.
        runSeconds(2.5f);
        EXPECT_EQ(barScale(), 0.0f) << skill;
        board.resumeHP(50);
        EXPECT_EQ(barScale(), 0.0f) << skill;
        board.addStatusChangeData(StatusChangeGroup::MaxHPUp, StatusChangeType::MaxHPUp, 2, 20, 0,
                                  true);
        EXPECT_EQ(barScale(), 0.0f) << skill;
        board.addStatusChangeData(StatusChangeGroup::MaxHPUp, StatusChangeType::MaxHPUp, 2, 20, 0,
                                  false);
        runSeconds(1.1f);
        EXPECT_EQ(barScale(), 0.0f) << skill;
    }
}

}  // namespace
