/*
 * Checks the damage one enemy hit does to the player's whole party, from the base of the hit to
 * the final figure. Each row of the case table writes its own leader skill and enemy skill rows as
 * master data, builds a team and a panel, and compares one calculated number. The figures follow
 * the hit through the element affinity of the nine cells, the leader's skill, the friend's skill
 * and the guard, with a negative result held at 0 on the way. The leaders are read from the
 * selected team, so the board has to be set up before them. A last test calls the reduction
 * formula by itself.
 */
#include "battle/PartyDamage.h"

#include "BattleTest.h"
#include "battle/EnemySkillData.h"
#include "data/MasterTsvReader.h"

#include <array>
#include <ostream>
#include <string>

namespace {

// A leader skill row: function kind, option 1 (a rate with a fraction), option 2, option 3.
struct Skill {
    // Selects the rule, and 0 leaves the damage as it is, so an empty {} means no skill. Kind 5
    // counts the charas of the element in option 2, kind 6 those of the tribe and kind 18 those
    // not of the element. At a rate of 10 on kFourWater each of them gives 100 − 4 × 10 = 60.
    int32_t kind = 0;
    // Kept as text so that a fraction reaches the master file unchanged. The calculation drops it:
    // "10.9" on four charas gives 100 − 4 × 10 = 60, where the full rate would leave 56.
    const char* option1 = "0";
    int32_t option2 = 0;
    // Used by kinds 33 and 34, where it is the position the element or tribe of option 2 is looked
    // for. On kThreeWater position 1 matches and gives 100 − 3 × 10 = 70, while position 5 does
    // not match and leaves 100.
    int32_t option3 = 0;
};

// A party guard: status change type (0: none), rate and option.
struct Guard {
    // Type 1 works against any enemy, type 2 only if the option is the enemy's element and type 3
    // only if it is the enemy's tribe. A guard that does not match leaves the damage whole.
    int32_t type = 0;
    // Percent taken off after the leader skills. The order shows in the result: strength 7 raised
    // by 20 percent is 8.4, cut to 8, and half of that is 4; guarding first would give 3, then
    // 3.6, cut to 3.
    int32_t rate = 0;
    int32_t option = 0;
};

// An enemy skill: kind and options 1 and 2.
struct Hit {
    // With the default kind 1 the base is the enemy's strength, so {} is a plain attack. Kind 7
    // does no damage at all, even with a leader skill that raises damage.
    int32_t kind = 1;
    // For kind 12 this is the percentage of the party's current HP. For kind 11 a value of 1 makes
    // the amount fixed, so that affinity, leader skills and guard are passed over, and 0 lets them
    // work on it.
    int32_t option1 = 0;
    // For kind 6 a percentage of the strength: 99 at 50 percent is 49.5, cut to 49. For kind 11
    // the amount itself: 500 stays 500 when fixed, but becomes 650 against three Wood charas when
    // not.
    int32_t option2 = 0;
};

// The board's charas by element in board order; the tribe of each is its element's number. The
// leader stands in the centre, the friend in the bottom-right cell.
using Board = std::array<int32_t, 9>;
constexpr Board kFire{1, 1, 1, 1, 1, 1, 1, 1, 1};
// Three cells weak to Fire add 10 percent each, so strength 100 becomes 130. The leader's cell 4
// and the friend's cell 8 stay Fire here and in the two boards below.
constexpr Board kThreeWood{3, 3, 3, 1, 1, 1, 1, 1, 1};
// Three cells strong against Fire take off 10 percent each: 100 becomes 70, and 7 becomes 4.9,
// which is cut to 4 and not rounded.
constexpr Board kThreeWater{2, 2, 2, 1, 1, 1, 1, 1, 1};
// Four matching cells at a rate of 30 pass 100 percent, which is how the cases push the damage
// below zero: 100 − 4 × 30 = −20.
constexpr Board kFourWater{2, 2, 2, 2, 1, 1, 1, 1, 1};

// One row of the table. The rows are filled by position, so a new field belongs at the end with a
// default value, or the existing rows would shift.
struct DamageCase {
    const char* name;
    PartyDamage::Attacker enemy;
    Hit hit;
    Board board;
    Skill leader;
    // The friend's skill works on what the leader's skill left. With 40 percent off for each, 99
    // becomes 59.4, cut to 59, and then 35.4, cut to 35.
    Skill helper;
    Guard guard;
    // Matters for kind 12: half of 999 is 499.5, cut to 499, and half of 1 is cut to 0, so such a
    // hit may do nothing.
    int32_t partyHP;  // -1: full
    // Goes both to the panel and to the choice of leaders. With it set the friend's skill is not
    // applied, so the 99 of the case above stops at 59.
    bool tutorial;
    int32_t damage;
    // No cell is the friend's: the leader stands in cell 0, the helper's chara is a member.
    bool noFriendCell = false;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name when a test
    // fails; without it the parameter would be shown as raw bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

constexpr Element kFireEnemy = Element(1);
// Used where only a skill or guard is to change the damage: the Fire, Water and Wood cells are
// neutral to it, so the strength of 100 reaches the leader skills unscaled.
constexpr Element kLightEnemy = Element(4);

// The default tribe 9 is one that no chara on the boards has, as theirs run from 1 to 5. A tribe
// guard therefore matches through the enemy's tribe alone.
PartyDamage::Attacker enemyOf(int32_t st, Element element, int32_t tribe = 9) {
    return PartyDamage::Attacker{st, element, Tribe(tribe)};
}

// Charas 1 to 5 are of that element and tribe without leader skill; 301 to 305 carry leader
// skill 3 (the leader's) and 401 to 405 skill 4 (the friend's). Each has 1000 HP.
class PartyDamageTest : public BattleTest, public testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string rows = kCharaHeader;
        for (int skill : {0, 3, 4}) {
            for (int element = 1; element <= 5; ++element) {
                // The ID is skill × 100 + element, which lets board() pick a chara by adding 300
                // or 400 to the element number: 302 is a Water chara with leader skill 3.
                rows += std::to_string(skill * 100 + element) + "\t1\t" + std::to_string(element) +
                        "\t" + std::to_string(element) +
                        "\t1\t1000\t1000\t100\t100\t0\t3\t0\t0\t0\t" + std::to_string(skill) + "\n";
            }
        }
        rows += "21\t1\t1\t1\t10\t500\t5000\t70\t700\t0\t3\t0\t0\t0\t4\n";
        writeMaster("chara_data.tsv", rows);
    }

    static std::string skillRow(int id, const Skill& skill) {
        return std::to_string(id) + "\t0\t" + std::to_string(skill.kind) + "\t" + skill.option1 +
               "\t" + std::to_string(skill.option2) + "\t" + std::to_string(skill.option3) +
               "\t0\t0\n";
    }

    // Turns a case into a panel ready to be hit. Skills 3 and 4 are written anew for each case, so
    // the same chara IDs carry different skills from row to row.
    Panel& board(const DamageCase& c) {
        writeLeaderSkills(skillRow(3, c.leader) + skillRow(4, c.helper));
        // Without a friend cell the leader moves to cell 0, and the chara in cell 8 still gets its
        // 400 ID. Skill 4 is thus on the board but must not count, since its owner is an ordinary
        // member.
        const int leaderCell = c.noFriendCell ? 0 : 4;
        std::vector<int> ids;
        for (int i = 0; i < 9; ++i)
            ids.push_back(c.board[static_cast<size_t>(i)] +
                          (i == leaderCell ? 300 : i == 8 ? 400 : 0));
        setTeam(ids, leaderCell, c.noFriendCell ? -1 : 8);
        Panel& party = buildPanel(c.tutorial ? 1 : 0);
        // Zero is a real HP value here and only a negative one leaves the panel at full HP.
        if (c.partyHP >= 0)
            party.resumeHP(c.partyHP);
        // Type 0 must add nothing, because it stands for a case without guard and not for a status
        // change.
        if (c.guard.type != 0)
            party.addStatusChangeData(StatusChangeGroup::Guard, StatusChangeType(c.guard.type), 3,
                                      c.guard.rate, c.guard.option, true);
        return party;
    }

    // The record "enemy_skill.tsv" gives for the hit.
    EnemySkillData skillOf(const Hit& hit) {
        // Rewrites the file with a single row for each hit and reads it back, so the skill passes
        // through the same loading as master data instead of having its fields set by hand.
        writeMaster("enemy_skill.tsv",
                    "eSkillID\teSkillNameID\teSkillFuncID\toption1\toption2\toption3\toption4\t"
                    "option5\n1\t0\t" +
                        std::to_string(hit.kind) + "\t" + std::to_string(hit.option1) + "\t" +
                        std::to_string(hit.option2) + "\t0\t0\t0\n");
        EnemySkillData skill;
        const MasterTsvReader reader = MasterTsvReader::open("enemy_skill.tsv");
        // The loop runs over one row only; with more, the last one loaded would decide the result.
        for (const MasterTsvRow& row : reader.getRows(2))
            skill.load(row);
        return skill;
    }
};

}  // namespace

TEST_P(PartyDamageTest, DamageOfOneHit) {
    const DamageCase& c = GetParam();
    // Has to come before leadersOf, which takes the leader and the friend from the team that this
    // call selects.
    Panel& party = board(c);
    const PartyDamage::Leaders leaders =
        PartyDamage::leadersOf(user.getSelectedBattleTeam(), c.tutorial);
    EXPECT_EQ(PartyDamage::calcPlayerDamage(party, c.enemy, skillOf(c.hit), leaders), c.damage);
}

// Fire beats Wood (+1) and loses to Water (−1); Light is neutral against Fire, Water and Wood.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyDamageTest,
    testing::Values(
        DamageCase{"WeakCharasRaiseIt",
                   enemyOf(100, kFireEnemy),
                   {},
                   kThreeWood,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   130},
        DamageCase{"StrongCharasLowerIt",
                   enemyOf(100, kFireEnemy),
                   {},
                   kThreeWater,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   70},
        DamageCase{"ScaledInDoubleThenTruncated",
                   enemyOf(7, kFireEnemy),
                   {},
                   kThreeWater,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   4},
        DamageCase{"EveryCellCountsLeaderAndFriendToo",
                   enemyOf(100, kFireEnemy),
                   {},
                   {3, 3, 3, 3, 3, 3, 3, 3, 3},
                   {},
                   {},
                   {},
                   -1,
                   false,
                   190},
        DamageCase{"RateAttackTruncated",
                   enemyOf(99, kLightEnemy),
                   {6, 0, 50},
                   kFire,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   49},
        DamageCase{"FixedAttackIgnoresEverything",
                   enemyOf(100, kFireEnemy),
                   {11, 1, 500},
                   kThreeWood,
                   {5, "10", 1},
                   {23, "20"},
                   {1, 50, 0},
                   -1,
                   false,
                   500},
        DamageCase{"FixedAttackBelowZeroIsZero",
                   enemyOf(100, kFireEnemy),
                   {11, 1, -50},
                   kFire,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   0},
        DamageCase{"UnfixedAttackIsScaled",
                   enemyOf(100, kFireEnemy),
                   {11, 0, 500},
                   kThreeWood,
                   {},
                   {},
                   {},
                   -1,
                   false,
                   650},
        DamageCase{"PartyHPShareReturnsAtOnce",
                   enemyOf(100, kFireEnemy),
                   {12, 50},
                   kThreeWood,
                   {23, "20"},
                   {},
                   {1, 50, 0},
                   999,
                   false,
                   499},
        DamageCase{"PartyHPShareOfOneHP",
                   enemyOf(100, kFireEnemy),
                   {12, 50},
                   kFire,
                   {},
                   {},
                   {},
                   1,
                   false,
                   0},
        DamageCase{"NoDamageKind",
                   enemyOf(100, kFireEnemy),
                   {7, 50},
                   kThreeWood,
                   {23, "20"},
                   {},
                   {},
                   -1,
                   false,
                   0},
        DamageCase{"LeaderPerListedElement",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "10.9", 2},
                   {},
                   {},
                   -1,
                   false,
                   60},
        DamageCase{"LeaderPerListedTribe",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {6, "10", 2},
                   {},
                   {},
                   -1,
                   false,
                   60},
        DamageCase{"LeaderPerUnlistedElement",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {18, "10", 1},
                   {},
                   {},
                   -1,
                   false,
                   60},
        DamageCase{"LeaderAndFriendEachTruncated",
                   enemyOf(99, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "10", 2},
                   {5, "10", 2},
                   {},
                   -1,
                   false,
                   35},
        // The leader's 40 percent once: 100 → 60, not 36 as if the leader were the friend too.
        DamageCase{"NoFriendCellNoFriendsSkill",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "10", 2},
                   {5, "10", 2},
                   {},
                   -1,
                   false,
                   60,
                   true},
        DamageCase{"FriendLeftOutInTheTutorial",
                   enemyOf(99, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "10", 2},
                   {5, "10", 2},
                   {},
                   -1,
                   true,
                   59},
        // −20 after the leader is 0: the friend's reduction of −20 percent cannot make it 4.
        DamageCase{"BelowZeroStaysZeroThroughTheFriend",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "30", 2},
                   {5, "30", 2},
                   {},
                   -1,
                   false,
                   0},
        // Nor can a guard of more than 100 percent (−20 × −50 / 100 would be 10).
        DamageCase{"BelowZeroStaysZeroThroughTheGuard",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "30", 2},
                   {},
                   {1, 150, 0},
                   -1,
                   false,
                   0},
        // A negative base (an unfixed kind 11 of option 2 −100) is 0 before the leader's −20
        // percent, which would make it 20.
        DamageCase{"NegativeBaseStaysZeroThroughTheLeader",
                   enemyOf(100, kLightEnemy),
                   {11, 0, -100},
                   kFourWater,
                   {5, "30", 2},
                   {},
                   {},
                   -1,
                   false,
                   0},
        DamageCase{"NegativeEndIsZero",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFourWater,
                   {5, "30", 2},
                   {},
                   {},
                   -1,
                   false,
                   0},
        // The friend (Wood) counts the charas not of the team leader's element (Fire): three.
        DamageCase{"FriendCountsAgainstTheTeamLeader",
                   enemyOf(100, kLightEnemy),
                   {},
                   {1, 1, 1, 1, 1, 1, 3, 3, 3},
                   {},
                   {21, "10"},
                   {},
                   -1,
                   false,
                   70},
        DamageCase{"LeaderRaisesIt",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFire,
                   {23, "20"},
                   {},
                   {},
                   -1,
                   false,
                   120},
        DamageCase{"FriendRaisesIt",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFire,
                   {},
                   {25, "20"},
                   {},
                   -1,
                   false,
                   120},
        DamageCase{"FiveElements",
                   enemyOf(100, kFireEnemy),
                   {},
                   {1, 2, 3, 4, 5, 1, 1, 1, 1},
                   {28, "50"},
                   {},
                   {},
                   -1,
                   false,
                   50},
        DamageCase{"NotFiveElements",
                   enemyOf(100, kFireEnemy),
                   {},
                   kFire,
                   {28, "50"},
                   {},
                   {},
                   -1,
                   false,
                   100},
        DamageCase{"ElementAtThePosition",
                   enemyOf(100, kLightEnemy),
                   {},
                   kThreeWater,
                   {33, "10", 2, 1},
                   {},
                   {},
                   -1,
                   false,
                   70},
        DamageCase{"ElementNotAtThePosition",
                   enemyOf(100, kLightEnemy),
                   {},
                   kThreeWater,
                   {33, "10", 2, 5},
                   {},
                   {},
                   -1,
                   false,
                   100},
        DamageCase{"TribeAtThePosition",
                   enemyOf(100, kLightEnemy),
                   {},
                   kThreeWater,
                   {34, "10", 2, 2},
                   {},
                   {},
                   -1,
                   false,
                   70},
        DamageCase{"KindWithoutDamageRule",
                   enemyOf(100, kLightEnemy),
                   {},
                   kFire,
                   {1, "50", 1},
                   {},
                   {},
                   -1,
                   false,
                   100},
        DamageCase{
            "GuardAll", enemyOf(99, kFireEnemy), {}, kFire, {}, {}, {1, 50, 0}, -1, false, 49},
        DamageCase{"GuardAfterTheLeaders",
                   enemyOf(7, kLightEnemy),
                   {},
                   kFire,
                   {23, "20"},
                   {},
                   {1, 50, 0},
                   -1,
                   false,
                   4},
        DamageCase{"GuardOfTheEnemysElement",
                   enemyOf(100, kFireEnemy),
                   {},
                   kFire,
                   {},
                   {},
                   {2, 50, 1},
                   -1,
                   false,
                   50},
        DamageCase{"GuardOfAnotherElement",
                   enemyOf(100, kFireEnemy),
                   {},
                   kFire,
                   {},
                   {},
                   {2, 50, 3},
                   -1,
                   false,
                   100},
        DamageCase{"GuardOfTheEnemysTribe",
                   enemyOf(100, kFireEnemy, 9),
                   {},
                   kFire,
                   {},
                   {},
                   {3, 50, 9},
                   -1,
                   false,
                   50},
        DamageCase{"GuardOfAnotherTribe",
                   enemyOf(100, kFireEnemy, 9),
                   {},
                   kFire,
                   {},
                   {},
                   {3, 50, 1},
                   -1,
                   false,
                   100}));

// Covers the formula damage × (100 − rate × count) / 100 without the steps around it. It does not
// hold negative values at 0; the callers' cases above show that this happens outside the formula.
TEST(PartyDamageReduceTest, ReducesPerCountAndTruncatesTowardZero) {
    struct Case {
        int32_t damage, rate, count, result;
    };
    // A negative rate raises the damage: 100 at −20 gives 120. Two negatives turn positive, as −20
    // × (100 − 120) / 100 = 4, which is why a negative amount must be set to 0 before the next
    // reduction. −3.5 becomes −3, toward zero, and a rate of 0 changes nothing whatever the count.
    for (const Case& c : {Case{100, 10, 4, 60}, Case{100, -20, 1, 120}, Case{-20, 30, 4, 4},
                          Case{-7, 50, 1, -3}, Case{99, 0, 9, 99}})
        EXPECT_EQ(PartyDamage::calcReduceDamage(c.damage, c.rate, c.count), c.result)
            << c.damage << " " << c.rate << " " << c.count;
}
