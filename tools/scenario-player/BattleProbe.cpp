#include "tools/scenario-player/BattleProbe.h"

#include <algorithm>

#include "battle/BattleChara.h"
#include "battle/BattleScene.h"
#include "battle/Enemy.h"
#include "data/CellPosition.h"
#include "data/CharaOwnerType.h"
#include "data/TeamData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tools/scenario-player/Finger.h"
#include "tools/scenario-player/ScreenCovers.h"
#include "tools/scenario-player/ScreenProbe.h"
#include "ui/WindowQueue.h"

namespace screen_probe {

namespace {

constexpr int kCellCount = 9;

std::string cellList(const std::vector<int>& cells) {
    std::string text;
    for (int cell : cells)
        text += (text.empty() ? "" : " ") + std::to_string(cell);
    return text;
}

// The characters' cells a route may step to from cell now, by the battle's own rule.
std::vector<int> stepsFrom(BattleScene& battle, int cell) {
    std::vector<int> cells;
    for (int next = 0; next < kCellCount; ++next) {
        if (next != cell && characterAt(battle.getPanel(), next) != nullptr &&
            battle.canRouteStep(CellPosition(cell), CellPosition(next)))
            cells.push_back(next);
    }
    return cells;
}

// Whether the battle lets a route step from one character's cell to another's now.
bool stepAllowed(BattleScene& battle, int from, int to) {
    const std::vector<int> steps = stepsFrom(battle, from);
    return std::find(steps.begin(), steps.end(), to) != steps.end();
}

std::string noCursorTo(BattleScene& battle, int from, int to) {
    const std::vector<int> steps = stepsFrom(battle, from);
    return "has no cursor to " + std::to_string(to) + " (" +
           (steps.empty() ? "it has none" : "its cursors: to " + cellList(steps)) + ")";
}

// The role a character's cell plays in routes, as the screen marks it.
std::string roleOf(const BattleChara* chara) {
    if (chara->getType() == TeamData::Type::Leader)
        return " (leader)";
    switch (chara->getOwnerType()) {
        case CharaOwnerType::Friend:
            return " (friend's helper)";
        case CharaOwnerType::Guest:
            return " (guest's helper)";
        default:
            return "";
    }
}

// Why no finger could trace these cells now, "" when one could: every cell holds a character,
// and a route of two cells or more starts where the battle starts one and takes a cursor of
// that cell for its first step (nothing changes the cursors before it). The later steps are the
// battle's to judge as the route comes to them.
std::string whyRouteRefused(const std::vector<int>& cells) {
    BattleScene* battle = runningBattle();
    if (battle == nullptr)
        return "no battle runs";
    if (cells.empty())
        return "a route needs a cell";
    for (int cell : cells) {
        if (cell < 0 || cell >= kCellCount)
            return "there is no cell " + std::to_string(cell) + " (cells 0 to 8, row by row)";
        BattleChara* chara = characterAt(battle->getPanel(), cell);
        if (chara == nullptr || chara->getSprite() == nullptr)
            return "cell " + std::to_string(cell) + " holds no character";
    }
    if (cells.size() < 2)
        return "";
    if (!battle->canStartRoute(CellPosition(cells.front())))
        return "a route starts at the leader or a friend's helper, not at cell " +
               std::to_string(cells.front());
    if (!stepAllowed(*battle, cells[0], cells[1]))
        return "cell " + std::to_string(cells[0]) + " " + noCursorTo(*battle, cells[0], cells[1]);
    return "";
}

// A finger on the battle's grid that traces a route step by step, taking each step only when
// the battle takes it now; it lifts as it goes, which ends the route where it stands.
class RouteFinger {
public:
    RouteFinger(BattleScene& battle, int first)
        : mBattle(battle),
          mFinger(tracePointOf(characterAt(battle.getPanel(), first))),
          mCells{first} {}
    ~RouteFinger() { mFinger.lift(engine::EventTouch::EventCode::ENDED); }
    RouteFinger(const RouteFinger&) = delete;
    RouteFinger& operator=(const RouteFinger&) = delete;

    // Moves on to the character of cell when the battle takes the step now; false, with why,
    // when it does not.
    bool stepTo(int cell, std::string& why) {
        const int from = mCells.back();
        if (mBattle.getState() != BattleScene::State::Touch) {
            why = "the battle ended the route on cell " + std::to_string(from) + " and took " +
                  cellList(mCells);
            return false;
        }
        const std::string endedThere =
            " once the route came there, so it ended there and the battle took " +
            cellList(mCells);
        if (!stepAllowed(mBattle, from, cell)) {
            why = "cell " + std::to_string(from) + " " + noCursorTo(mBattle, from, cell) +
                  endedThere;
            return false;
        }
        const size_t before = mBattle.getRouteList().size();
        mFinger.move(engine::EventTouch::EventCode::MOVED,
                     tracePointOf(characterAt(mBattle.getPanel(), cell)));
        if (mBattle.getRouteList().size() == before) {
            why = "cell " + std::to_string(from) + " led to no step to " + std::to_string(cell) +
                  endedThere;
            return false;
        }
        mCells.push_back(cell);
        return true;
    }
    const std::vector<int>& cells() const { return mCells; }

private:
    BattleScene& mBattle;
    Finger mFinger;
    std::vector<int> mCells;
};

// The longest way on from the end of route to cells not yet on it, by the steps the battle
// allows now; best holds the longest route found.
void extendRoute(BattleScene& battle, std::vector<int>& route, std::vector<int>& best) {
    if (route.size() > best.size())
        best = route;
    for (int next : stepsFrom(battle, route.back())) {
        if (std::find(route.begin(), route.end(), next) != route.end())
            continue;
        route.push_back(next);
        extendRoute(battle, route, best);
        route.pop_back();
    }
}

}  // namespace

BattleScene* runningBattle() {
    return findOfType<BattleScene>(engine::Director::getInstance()->getRunningScene());
}

bool battleRuns() {
    return runningBattle() != nullptr;
}

BattleChara* characterAt(Panel& panel, int cell) {
    BattleChara* chara = panel.getChara(CellPosition(cell));
    if (chara == nullptr || chara->getType() == TeamData::Type::Empty)
        return nullptr;
    // A record the master data does not hold (the tutorial's friend on content without it) is
    // no character: it has no picture, no name, no cursors and nothing to fight with.
    return chara->getImageID() != 0 || !chara->getName().empty() ? chara : nullptr;
}

engine::Vec2 tracePointOf(const BattleChara* chara) {
    return chara->getSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO) + engine::Vec2(0, -40);
}

std::vector<std::string> battleState() {
    std::vector<std::string> lines;
    BattleScene* battle = runningBattle();
    if (battle == nullptr)
        return lines;
    Panel& panel = battle->getPanel();
    const std::string waves = std::to_string(battle->getEnemyPopDataList().size());
    const bool cleared = static_cast<size_t>(battle->getBattleNumber()) >=
                         battle->getEnemyPopDataList().size();
    lines.push_back((cleared ? "wave " + waves + " of " + waves + " cleared"
                             : "wave " + std::to_string(battle->getBattleNumber() + 1) + " of " +
                                   waves) +
                    ", turn " + std::to_string(battle->getBattleTurn()) + "; party HP " +
                    std::to_string(panel.getCurrentHP()) + " of " +
                    std::to_string(panel.getMaxHP()));
    for (int i = 0; i < battle->getEnemyCount(); ++i) {
        const Enemy* enemy = battle->getEnemy(i);
        std::string line = "enemy " + std::to_string(i + 1) + ": ";
        if (enemy->getCurrentHP() <= 0) {
            line += "defeated";
        } else {
            line += "HP " + std::to_string(enemy->getCurrentHP()) + " of " +
                    std::to_string(enemy->getMaxHP()) + ", attacks in " +
                    std::to_string(enemy->getRemainingTurn()) + " turn" +
                    (enemy->getRemainingTurn() == 1 ? "" : "s");
        }
        lines.push_back(line);
    }
    for (int cell = 0; cell < kCellCount; ++cell) {
        BattleChara* chara = characterAt(panel, cell);
        if (chara == nullptr)
            continue;
        const std::vector<int> steps = stepsFrom(*battle, cell);
        const std::string name = chara->getName();
        lines.push_back("cell " + std::to_string(cell) + roleOf(chara) +
                        (name.empty() ? "" : " " + name) + ": " +
                        (steps.empty() ? "no cursor" : "cursors to " + cellList(steps)));
    }
    lines.push_back(
        battle->getState() == BattleScene::State::Ready
            ? "a route starts at the leader or a friend's helper and follows the cursors; "
              "one cell is a tap (its stock skill)"
            : "the battle takes no route now");
    return lines;
}

bool battleWaitsForRoute() {
    BattleScene* battle = runningBattle();
    return battle != nullptr && battle->getState() == BattleScene::State::Ready &&
           WindowQueue::getInstance().getCurrentWindow() == nullptr;
}

bool battlePlaysOn() {
    BattleScene* battle = runningBattle();
    if (battle == nullptr || ScreenCovers::ofRunningScene().top() != nullptr)
        return false;
    switch (battle->getState()) {
        case BattleScene::State::None:
        case BattleScene::State::Ready:
        case BattleScene::State::StockSkillMenu:
        case BattleScene::State::TutorialExplanation:
            return false;
        default:
            return true;
    }
}

bool traceRoute(const std::vector<int>& cells, std::string* why) {
    std::string reason = whyRouteRefused(cells);
    if (reason.empty()) {
        RouteFinger finger(*runningBattle(), cells.front());
        for (size_t i = 1; i < cells.size() && reason.empty(); ++i)
            finger.stepTo(cells[i], reason);
    }
    if (why != nullptr)
        *why = reason;
    return reason.empty();
}

std::vector<int> longestCursorRoute() {
    std::vector<int> best;
    BattleScene* battle = runningBattle();
    if (battle == nullptr)
        return best;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (characterAt(battle->getPanel(), cell) == nullptr ||
            !battle->canStartRoute(CellPosition(cell)))
            continue;
        std::vector<int> route{cell};
        extendRoute(*battle, route, best);
    }
    return best;
}

std::vector<int> traceLongestRoute() {
    BattleScene* battle = runningBattle();
    std::vector<int> route = longestCursorRoute();
    if (battle == nullptr || route.size() < 2)
        return {};
    RouteFinger finger(*battle, route.front());
    std::string why;
    // The plan takes the cursors as they stand; once it is traced, the route goes on as far as
    // the cursors the battle gave back on the way lead.
    for (size_t next = 1; next < route.size(); ++next) {
        if (!finger.stepTo(route[next], why))
            return finger.cells();
        if (next + 1 == route.size()) {
            std::vector<int> traced = finger.cells();
            extendRoute(*battle, traced, route);
        }
    }
    return finger.cells();
}

}  // namespace screen_probe
