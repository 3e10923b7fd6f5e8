/*
 * Checks the battle and growth arithmetic of CalcData and the element colours of ColorData against
 * worked numbers. The rate and point tests compare with beats(), a separate statement of who beats
 * whom. The power-up tests need records in the player's box, because the experience formula takes
 * box positions; the box lives in UserData and is shared, so PowerUpTest empties it after each
 * test.
 */
#include "data/CalcData.h"

#include "MasterTableTest.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/ColorData.h"
#include "data/UserData.h"

#include <string>
#include <vector>

namespace {

Element element(int value) {
    return static_cast<Element>(value);
}

// Whether a beats d: Fire beats Wood, Wood beats Water, Water beats Fire, Light and Dark each
// other.
bool beats(int a, int d) {
    return (a == 1 && d == 3) || (a == 3 && d == 2) || (a == 2 && d == 1) || (a == 4 && d == 5) ||
           (a == 5 && d == 4);
}

// Tries all 81 pairs from -1 to 7. Fire on Wood gives 2, Wood on Fire 0.5, Light and Dark 2 both
// ways, and numbers outside 1 to 5 give 1.
TEST(CalcDataTest, DamageRateFollowsWhoBeatsWhom) {
    for (int attacker = -1; attacker <= 7; ++attacker) {
        for (int defender = -1; defender <= 7; ++defender) {
            float expected = 1.0f;
            if (beats(attacker, defender))
                expected = 2.0f;
            else if (beats(defender, attacker) && attacker <= 3)
                expected = 0.5f;
            EXPECT_EQ(CalcData::getElementDamageRate(element(attacker), element(defender)),
                      expected)
                << attacker << " on " << defender;
        }
    }
}

TEST(CalcDataTest, EnemyElementPoint) {
    for (int enemy = -1; enemy <= 7; ++enemy) {
        for (int chara = -1; chara <= 7; ++chara) {
            int expected = 0;
            // Has to come first: beats() holds both ways for Light and Dark, so the next branch
            // would expect 1.
            if (enemy >= 4 && chara >= 4 && beats(enemy, chara))
                expected = -1;  // Light and Dark: -1 in both directions.
            else if (beats(enemy, chara))
                expected = 1;
            else if (beats(chara, enemy))
                expected = -1;
            EXPECT_EQ(CalcData::getEnemyElementDamagePoint(element(enemy), element(chara)),
                      expected)
                << enemy << " on " << chara;
        }
    }
}

TEST(CalcDataTest, EnemyDamage) {
    const struct {
        int32_t attack;
        int attackerElement;
        int32_t defence;
        int defenderElement;
        bool critical;
        int32_t damage;
    } cases[] = {
        {101, 1, 0, 2, false, 50},  {100, 1, 100, 3, false, 100},
        {100, 1, 300, 3, false, 1}, {100, 1, 300, 3, true, 400},
        {0, 2, 50, 1, true, 0},     {0, 2, 50, 1, false, 1},
        {80, 4, 10, 5, false, 150}, {80, 5, 10, 4, false, 150},
        {100, 0, 99, 3, false, 1},  {100, 6, 98, 1, false, 2},
        {-10, 1, 0, 1, false, 1},   {2000000000, 1, 0, 3, false, 2147483647},
        {100, 1, 100, 1, false, 1},  // x equal to the defence is not greater: 1
        // A negative defence from bad master data: the difference wraps as on the device.
        {2000000000, 1, -2000000000, 1, false, -294967296},
        // So does the critical double of a large x.
        {2000000000, 1, 0, 1, true, -294967296},
        {2000000000, 1, 0, 3, true, -2},
    };
    // In the last row 4000000000 is first capped to 2147483647 and then doubled, which wraps to
    // -2; the two -294967296 results are 4000000000 - 4294967296.
    for (const auto& c : cases) {
        EXPECT_EQ(CalcData::getEnemyDamage(c.attack, element(c.attackerElement), c.defence,
                                           element(c.defenderElement), c.critical),
                  c.damage)
            << c.attack << " " << c.attackerElement << " " << c.defence << " " << c.defenderElement
            << " " << c.critical;
    }
}

// The fixed factor is 100: 50 x 3 x 100 = 15000.
TEST(CalcDataTest, EvolutionCoins) {
    EXPECT_EQ(CalcData::getEvolutionRequireCoin(50, 3), 15000);
    EXPECT_EQ(CalcData::getEvolutionRequireCoin(50, 0), 0);
}

// Elements 0, 6 and -1 fall back to white for both colours.
TEST(CalcDataTest, ElementColours) {
    const struct {
        int element;
        engine::Color3B st;
        engine::Color3B gauge;
    } cases[] = {
        {1, {255, 84, 0}, {255, 29, 0}},       {2, {13, 236, 222}, {28, 255, 227}},
        {3, {13, 236, 71}, {28, 255, 83}},     {4, {250, 216, 0}, {255, 242, 28}},
        {5, {174, 137, 255}, {189, 87, 255}},  {0, {255, 255, 255}, {255, 255, 255}},
        {6, {255, 255, 255}, {255, 255, 255}}, {-1, {255, 255, 255}, {255, 255, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorData::getSTColor(element(c.element)), c.st) << c.element;
        EXPECT_EQ(ColorData::getEnemyHPGaugeColor(element(c.element)), c.gauge) << c.element;
    }
}

// The power-up formulas read box characters, whose master columns come from "chara_data.tsv".
class PowerUpTest : public MasterTableTest {
protected:
    void SetUp() override {
        MasterTableTest::SetUp();
        writeFile("chara_data.tsv",
                  "charaID\telement\texp\tmaxLv\tpriceRate\n"
                  "1\t1\t15\t50\t50\n"
                  "2\t2\t15\t50\t50\n"
                  "3\t1\t25\t50\t50\n");
    }
    void TearDown() override {
        // UserData outlives the test; characters left in the box would shift the positions the
        // next test counts on.
        UserData::getInstance().initCharaList(CharaOwnerType::Player);
        MasterTableTest::TearDown();
    }

    // Box positions follow the order of these calls. The JSON gives ID and level; element, base
    // experience and price rate come from the master row through load().
    CharaData* addToBox(int charaID, int lv) {
        std::string error;
        CharaData* chara =
            CharaData::create(json11::Json::parse("{\"chara_id\": " + std::to_string(charaID) +
                                                      ", \"chara_lv\": " + std::to_string(lv) + "}",
                                                  error));
        CharaDataLoader::load({charaID},
                              [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
        UserData::getInstance().addChara(chara, CharaOwnerType::Player);
        return chara;
    }
};

TEST_F(PowerUpTest, AcquisitionExp) {
    addToBox(1, 3);   // 0: Fire, level 3, base exp 15
    addToBox(2, 3);   // 1: Water, level 3, base exp 15
    addToBox(3, 10);  // 2: Fire, level 10, base exp 25
    // A material gives base exp x level, times 1.5 if it shares the element: 15 x 3 x 1.5 = 67.5,
    // rounded to 68. Each is rounded before the sum, so {0, 0} gives 136, not 135; {2, 1} gives
    // 375 + 45 = 420.
    const struct {
        const char* name;
        std::vector<int32_t> positions;
        int32_t exp;
    } cases[] = {
        {"SameElementHalfAgainRoundedUp", {0}, 68},
        {"OtherElement", {1}, 45},
        {"TwoMaterials", {2, 1}, 420},
        {"EachRoundedOnItsOwn", {0, 0}, 136},
        {"NoMaterials", {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcData::getPowerUpAcquisitionExp(Element::Fire, c.positions), c.exp) << c.name;
}

// Level 20 x price rate 50 x 4 = 4000, with level and rate both read from the base character.
TEST_F(PowerUpTest, RequireCoin) {
    const CharaData* base = addToBox(1, 20);
    EXPECT_EQ(CalcData::getPowerUpRequireCoin(base, 4), 4000);
    EXPECT_EQ(CalcData::getPowerUpRequireCoin(base, 0), 0);
}

}  // namespace
