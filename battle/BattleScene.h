#pragma once

#include "app/SceneBase.h"
#include "battle/EnemyActionList.h"
#include "battle/EnemySkillData.h"
#include "battle/Panel.h"
#include "data/CellPosition.h"
#include "data/Element.h"
#include "data/StageData.h"
#include "engine/Types.h"
#include "engine/Vector.h"
#include "framework/AutoreleaseObject.h"
#include "json/Json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Event;
class FiniteTimeAction;
class Scene;
class Touch;
}  // namespace engine
namespace vlt {
class Task;
class TaskList;
}  // namespace vlt
class BattleChara;
class ChainSkillData;
class Enemy;
class StockSkillData;
struct EnemyTurnStep;

// The layer on which a quest battle runs: built from a quest answer and a start mode, it walks
// through the quest's waves on the party board as a state machine. The battle has no update of
// its own: each state's entry action (setState) starts animations, step queues, windows or
// polling tasks, and the last of them enters the next state. Main thread only.
class BattleScene : public SceneBase {
public:
    // How a cursor picture is added or used up (the name is spelled so): 0 and 3 it flies in,
    // 1 it pops up in place, 2 it is used up.
    enum ReviceCursorType : int32_t {
        REVIVE_CURSOR_FLY_IN = 0,
        REVIVE_CURSOR_POP_UP = 1,
        REVIVE_CURSOR_USE_UP = 2,
        REVIVE_CURSOR_FLY_IN_AGAIN = 3,
    };
    // The kind of an enemy's speech balloon: its line when its turn comes, the name or the
    // description of one of its skills.
    enum EnemySkillSerifType : int32_t {
        ENEMY_SERIF = 0,
        ENEMY_SKILL_NAME = 1,
        ENEMY_SKILL_DESCRIPTION = 2,
    };

    // How a battle is entered; a plain int on the interface.
    struct StartMode {
        static constexpr int32_t NewQuest = 0;
        static constexpr int32_t Tutorial = 1;
        static constexpr int32_t Resume = 2;
    };

    // Where a stored battle goes on ("resume_type" of the snapshot): from its first wave, in the
    // player's turn, replaying the traced route, or reviving the party after a continue.
    enum class ResumeType : int32_t {
        Fresh = 0,
        PlayerTurn = 1,
        PlayerAttack = 2,
        AfterContinue = 3,
    };

    // The states of the battle; 0 is no state yet and has no entry action.
    enum class State : int32_t {
        None = 0,
        Move = 1,
        FirstAttack = 2,
        Start = 3,
        Ready = 4,
        StockSkillMenu = 5,
        StockSkill = 6,
        Touch = 7,
        PlayerAttack = 8,
        EnemyAttack = 9,
        StageClear = 10,
        GameOver = 11,
        Revive = 12,
        TutorialExplanation = 13,
    };

    // One wave of the quest.
    struct EnemyPopData {
        // Stage-enemy IDs in slot order.
        std::vector<int32_t> mEnemyIDList;
        // 0 none, 1 a character, 2 coins.
        int32_t mDropType = 0;
        // The slot of the enemy that carries the drop.
        int32_t mDropEnemyIndex = 0;
        int32_t mDropCoin = 0;
        int32_t mDropCharaID = 0;
        int32_t mDropCharaLevel = 0;
    };

    // Tags of the battle layer's children that the battle finds again.
    static constexpr int kBackgroundTag = 0;
    static constexpr int kEnemyLayerTag = 1;
    static constexpr int kChainSTTag = 3;
    static constexpr int kManualTargetTag = 6;
    static constexpr int kChainLabelTag = 9;
    static constexpr int kTouchTimerTag = 11;
    static constexpr int kHeaderTag = 13;
    static constexpr int kCoinCounterTag = 14;
    static constexpr int kDropCounterTag = 15;
    static constexpr int kMagicSquareTag = 17;
    static constexpr int kTutorialBalloonTag = 19;
    static constexpr int kGameOverTag = 20;

    // An engine scene holding the battle layer, or nothing when the battle cannot start (the
    // caller still runs the scene).
    static engine::Scene* createScene(const json11::Json& quest, int32_t mode);
    static BattleScene* create(const json11::Json& quest, int32_t mode);
    ~BattleScene() override;

    // Reads the waves and the stage, stores or reads the resume data by mode and starts loading
    // the battle's pictures; the screen is built once they are in. False when the layer fails
    // or the data file's signature does not hold.
    virtual bool init(const json11::Json& quest, int32_t mode);
    // Whether this is the tutorial battle.
    virtual bool getTutorialFlag() const { return mTutorialFlag; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Ends the stored battle and releases its pictures, sounds and animation packs; the end
    // flows call it as they hand over to the menu.
    void release();

    // The quest answer and start mode the battle was made with.
    const json11::Json& getQuest() const { return mQuest; }
    int32_t getMode() const { return mMode; }

    // State machine.

    // The only way to change the state: stores it and runs its entry action at once (which may
    // enter further states before it returns). State 4 saves the turn unless in the tutorial or
    // coming from no state, 5 or 7; state 8 saves the route unless in the tutorial.
    void setState(State state);
    State getState() const { return mState; }
    // Closes a turn: party and enemy status changes count down, the turn number grows.
    void endTurn();

    // Enemies of the current wave.

    void addEnemy(Enemy* enemy);
    // index below getEnemyCount().
    Enemy* getEnemy(int index) const;
    int getEnemyCount() const;
    // Whether any enemy of the wave has HP left.
    bool isEnemyAlive() const;
    // Builds the enemies of wave mBattleNumber on the enemy layer.
    void generateEnemy();

    Panel& getPanel() { return mPanel; }
    int32_t getBattleNumber() const { return mBattleNumber; }
    int32_t getBattleTurn() const { return mBattleTurn; }
    bool getFirstAttackFlag() const { return mFirstAttackFlag; }
    int32_t getTutorialStep() const { return mTutorialStep; }
    const std::vector<EnemyPopData>& getEnemyPopDataList() const { return mEnemyPopDataList; }
    StageData* getStageData() const { return mStageData.get(); }
    const std::vector<CellPosition>& getRouteList() const { return mRouteList; }
    int32_t getTotalStockSkillCount() const { return mTotalStockSkillCount; }
    bool getDamageFlag() const { return mDamageFlag; }
    int32_t getTotalAttackCount() const { return mTotalAttackCount; }
    int32_t getTotalChainCount() const { return mTotalChainCount; }
    int32_t getMaxChainCount() const { return mMaxChainCount; }
    int32_t getTotalFinishSkillCount() const { return mTotalFinishSkillCount; }
    int32_t getTotalMagicSquareCount() const { return mTotalMagicSquareCount; }
    bool getMagicSquareFlag() const { return mMagicSquareFlag; }
    bool getCriticalFlag(CellPosition cell) const { return mCriticalFlag[cell.x][cell.y]; }
    int32_t getChainST(CellPosition cell) const { return mChainST[cell.x][cell.y]; }
    const std::vector<CellPosition>& getAttackOrderList() const { return mAttackOrderList; }
    int32_t getManualTarget() const { return mManualTarget; }
    CellPosition getSelectedCell() const { return mSelectedCell; }

    // Tutorial.

    // Queues an explanation window of a title, a picture and a message; callback runs once the
    // window has closed.
    void createAndAddTutorialWindow(const std::string& title, const std::string& message,
                                    const std::string& picture,
                                    const std::function<void()>& callback);
    // Adds the balloon (tag 19) with the picture above the top-left chara; it does not remove
    // one already shown.
    void createAndAddTutorialBalloon(const std::string& picture);
    void removeTutorialBalloon();

    // Header strip and pause menu.

    // Builds the header strip: the pause button (not in the tutorial) and the counters of
    // dropped characters and coins.
    void createAndAddMenuButton();

    // Route, attack and board.

    // Whether a touch on the cell starts a route: it holds the leader or a friend's chara (a
    // guest's helper only follows).
    bool canStartRoute(CellPosition cell) const;
    // Whether a route on cell from may step to cell to now: a cursor of from's chara points to
    // it. While a route is traced, the cells its last cell may step to are those a move of the
    // finger takes next; the cursors the route used are gone, and those the battle gave back on
    // the way (every fifth step, an item passed) count.
    bool canRouteStep(CellPosition from, CellPosition to) const;
    // The finish skill of the route: the chain skill of the chara on the route's last cell when
    // the chain reaches its chain count; null when none fires (also for an empty route).
    const ChainSkillData* getChainSkillData() const;
    // The seconds after which chain step k (1 for the route's first cell) plays: (k - 1) × 8/30.
    static float getChainEffectDelay(int k);
    // Sets the manual target by enemy index; the target's index again clears it, a negative
    // one does nothing.
    void setManualTarget(int index);
    void removeManualTarget();

    // Adds one cursor to a chara of the board with the cursor effect of kind; callback (may be
    // empty) runs at the effect's end, or at once when no chara has room.
    virtual void reviveCursor(const std::function<void()>& callback, ReviceCursorType kind,
                              bool playSound);
    // Takes one cursor off a chara of the board that has one.
    virtual void removeCursor(bool playSound);
    // Brings every enemy's next attack n turns closer.
    virtual void quickEnemyTurn(int32_t n);

    // Stores the resume snapshot of the live battle with the ResumeType given as an int and
    // flushes the store; the other resume keys stay as they are.
    virtual void save(int32_t type);
    // The snapshot save() stores.
    json11::Json getResumeSnapshot(int32_t type) const;

    // End of the battle (battle/BattleSceneEnd.cpp).

    // The "chain_average" of the quest result: the mean route length rounded half up, 0
    // without attacks.
    static int32_t getChainAverage(int32_t totalChainCount, int32_t totalAttackCount);
    // The "get_quest_result" request of the counters.
    json11::Json getQuestResultRequest() const;

    // Enemy turn and damage to the party (battle/BattleSceneEnemyTurn.cpp; the rules are
    // EnemyTurn's and PartyDamage's). The state machine enters EnemyAttack after FirstAttack and
    // after a party attack; enemyAttack_init ends the phase with Start (wave opening),
    // FirstAttack after endTurn (an ordinary turn) or GameOver when the party HP is 0.

    // Entry action of EnemyAttack: chooses the actions (outside the opening) and plays them as
    // one action sequence on the scene.
    void enemyAttack_init();
    // Chooses the action set of every enemy that acts in this phase.
    void enemyAttack_calc();
    // The damage of one hit of the enemy's skill on the party; no side effects.
    int32_t calcPlayerDamage(Enemy* enemy, EnemySkillData skill);
    // Applies one hit of the enemy's skill to the party: the weak charas, the board and the
    // gauge shake, the hit sound plays and the damage flag is raised, a hit of 0 included.
    void playerDamageHP(Enemy* enemy, EnemySkillData skill);

private:
    // The steps of an enemy phase as one sequence on the scene; firstAttack picks the state the
    // End step enters.
    void runEnemyTurnSteps(const std::vector<EnemyTurnStep>& steps, bool firstAttack);
    void runEnemyTurnStep(const EnemyTurnStep& step, bool firstAttack);
    std::vector<Enemy*> getEnemies() const;

protected:
    BattleScene();
    // For subclasses that play a later wave or lesson of the battle (tests).
    void setBattleNumber(int32_t battleNumber) { mBattleNumber = battleNumber; }
    void setTutorialStep(int32_t step) { mTutorialStep = step; }

private:
    using SceneBase::init;

    // Frame.

    // The quest's waves; the scene build that follows the texture load.
    void readEnemyPopData(const json11::Json& quest);
    void buildScene(int32_t mode);
    // The stage's music, or its boss music, looping.
    void playStageMusic(bool boss);
    // Start mode 2: puts back the stored selection, fills the empty cells of the battle team
    // and rebuilds the helper.
    void readResumeSelection();
    // The first cell whose element icon (when tested) or body holds the point; false when none.
    bool findTouchedCell(const engine::Vec2& point, bool testIcons, CellPosition& cell,
                         bool& onElementIcon) const;
    bool findTouchedBody(const engine::Vec2& point, CellPosition& cell) const;
    void restartTouchTimer();

    // State entry actions.

    void move_init();
    void firstAttack_init();
    void start_init();
    void ready_init();
    void touch_init();
    void revive_init();
    void tutorialExplanation_init();
    // Stops every chara picture and tints those that cannot start a route grey.
    void showRouteStarters();

    // Waves.

    void playWaveBanner();
    void playBossWarning();
    void sendTutorialProgress();
    void onWalkEnd();
    // The warning marks over the wave's enemies; calls done once the first has faded out.
    void playWarningMarks(const std::vector<std::vector<int>>& marks,
                          const std::function<void()>& done);

    // Turn start steps.

    void dealCursor(CellPosition cell, const std::function<void()>& done);
    void reviveLeaderCursors(const std::function<void()>& done);
    void upgradeLeaderCursors(const std::function<void()>& done);
    void rollCriticalCursors(const std::function<void()>& done);
    void placeTurnItem();

    // Pause menu.

    void openPauseMenu();
    void closePauseMenu();
    void confirmRetire();
    void retire();

    // Resume data: what a new quest stores so that it can be resumed (the packs, the quest, the
    // selection and a fresh snapshot, marked resumable), and the restore of a stored battle
    // (battle/BattleSceneResume.cpp). The restore trusts no stored shape: entries beyond the
    // board, the slots or the wave's enemies are passed over, unknown values are dropped and a
    // missing member keeps the battle's own value; a snapshot without a known resume type or
    // of a wave the quest lacks starts the battle from its first wave.
    void writeResumeStart();
    void restoreResume();

    // Route, attack, stock skills and the end of the battle (built with them).

    // Appends the cell to the route; a touched step uses up the cursor, shows the next
    // steps and may end the route, a replayed one (touched false) only tests the magic square.
    void addRoute(CellPosition cell, bool touched);
    // Ends the route and chooses the next state.
    void touch_end();
    // The first living enemy whose picture holds the point, or none.
    void setManualTarget(const engine::Vec2& location);

    // Party attack (battle/BattleSceneAttack.cpp): the chain labels and ST of a route, then one
    // ball per attacker and target whose first arrival applies the hit; the last one hands over.
    void playerAttack_init();
    void createAndAddChainEffect();
    void removeChainEffect(int k, CellPosition cell);
    void createAndAddChainSparkEffect(int k);
    void createAndAddChainSTEffect();
    engine::Node* getChainSTEffectSprite(int k);
    void calcAttackOrder();
    void createAndAddAttackBallEffect(bool isStockSkill);
    // One attacker's targets (the main one first) and its planned damage per enemy index,
    // planned against the simulated HP; lastTarget is the main target of the attack so far.
    void calcTarget(const std::map<int, int32_t>& simulatedHP, int& lastTarget,
                    std::vector<int>& targets, std::map<int, int32_t>& damage,
                    CellPosition attacker, bool isStockSkill, bool isTribeFinisher);
    // Settles the defeats and the drop and hands the battle over; the charge advances only
    // after a route attack.
    void playerAttack_end(bool fromStockSkill);
    // Where a ball aimed at the enemy lands: near the manual-target marker, or at random in
    // the middle of the enemy's body.
    engine::Vec2 ballEndPoint(int target) const;
    // The effect of one hit on the enemy: a stock skill's turn or status change, or the damage
    // number, the damage with guts (judged on the enemy's HP at the start of the attack) and
    // the HP bar.
    void applyHit(const StockSkillData* stockSkill, Enemy* enemy, int32_t hpAtAttackStart,
                  const engine::Vec2& point, Element element, int32_t damage, bool critical);
    // The route-derived parts of an attack; none in a stock-skill attack.
    const ChainSkillData* firingFinishSkill(bool isStockSkill) const;
    bool isRouteLastCell(CellPosition cell, bool isStockSkill) const;
    // After seconds the healers' pictures dim and the party heals amount.
    void runHealAfter(float seconds, const std::vector<BattleChara*>& healers, int32_t amount);
    // The party heal of the leader skills of type 10, 0 when none.
    int32_t leaderHealAmount() const;
    // Counts the header's coin counter from one total to another in 22 steps of 1/30 s.
    void countCoinsUp(int32_t from, int32_t to);
    void collectDrop(const std::function<void()>& landed);

    // Stock skills (battle/BattleSceneStockSkill.cpp).
    void stockSkillMenu_init();
    void stockSkill_init();
    engine::Node* createStockSkillContent(BattleChara* user);
    void upgradeCursors(int32_t count, int32_t cursorType);
    void shuffleCursors();
    void removeItems(const StockSkillData& skill);
    void addOrUpgradeCursor(const StockSkillData& skill);

    // Stage clear and game over (battle/BattleSceneEnd.cpp).
    void stageClear_init();
    void playStageClearEffect(vlt::TaskList* steps);
    void showStageClearTip();
    void sendQuestResult();
    // A black curtain over the scene that fades in over 0.5 s, then runs then.
    void fadeToBlack(const std::function<void()>& then);
    // Queues a random tip of the option at level z, whose button runs onOk; false, with nothing
    // queued, when the tip file holds no tip of the option.
    bool queueTip(int32_t option, float z, const std::function<void()>& onOk);
    // Takes the answer of the API when it has come: true for code 0 with the answer in answer;
    // other codes are answered here (the result-code table or the retry window).
    bool takeAnswer(const std::string& apiName, json11::Json& answer);
    void gameOver_init();
    void gameOverStep(vlt::Task* task);
    void playKnockOut();
    void knockOutParty();
    void showGameOverEffect();
    void showReviveWindow();
    void showGemShortageWindow();
    void showRetireConfirmation();
    void giveUp();
    void pollGameOverAnswers(vlt::Task* task);

    // Resume snapshot (battle/BattleSceneResume.cpp).
    void restoreSnapshot(const json11::Json& snapshot, ResumeType type);
    void restoreBoard(const json11::Json& panel);
    void restoreEnemies(const json11::Json& enemies);
    void restoreBackground();
    // The stored route cells that lie on the board.
    static std::vector<CellPosition> readRoute(const json11::Json& route);

    Panel mPanel;
    int32_t mBattleNumber = 0;
    int32_t mBattleTurn = 0;
    bool mFirstAttackFlag = false;
    AutoreleaseObject<StageData*> mStageData;
    int32_t mTotalAttackCount = 0;
    int32_t mTotalChainCount = 0;
    int32_t mMaxChainCount = 0;
    int32_t mTotalStockSkillCount = 0;
    int32_t mTotalFinishSkillCount = 0;
    int32_t mTotalMagicSquareCount = 0;
    bool mDamageFlag = false;
    State mState = State::None;
    int32_t mTutorialStep = 0;
    bool mTutorialFlag = false;
    std::vector<CellPosition> mRouteList;
    int32_t mManualTarget = -1;
    bool mMagicSquareFlag = false;
    bool mManualTargetEnabled = false;
    int32_t mChainST[3][3] = {};
    bool mCriticalFlag[3][3] = {};
    std::vector<CellPosition> mAttackOrderList;
    CellPosition mSelectedCell;
    // Whether a touch has chosen mSelectedCell in this battle.
    bool mCellSelected = false;
    // Working data of the running attack: whether each enemy has shaken, and the hits shown.
    std::vector<bool> mAttackShaken;
    int32_t mAttackHitCount = 0;
    bool mStockSkillTapFlag = false;
    engine::Vector<Enemy*> mEnemyList;
    std::vector<EnemyPopData> mEnemyPopDataList;
    EnemyActionList mEnemyActionList;

    json11::Json mQuest;
    int32_t mMode = 0;
    // The pause menu's curtain and column while open; children of the layer.
    engine::Node* mPauseCurtain = nullptr;
    engine::Node* mPauseColumn = nullptr;
};
