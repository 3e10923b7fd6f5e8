#pragma once

#include <cstdint>
#include <functional>

#include "app/SceneBase.h"
#include "json/Json.h"

namespace engine {
class Scene;
}

// FIXME: stand-in for the battle scene until the battle lands: its entry point, keeping the
// quest it was given, the node under which the party board builds its pieces, and the calls of
// the board's items into the scene, which do nothing here but keep their contract's callback.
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

    // quest: the "start_quest" answer or a resumed battle's data; mode 0 a new quest.
    static engine::Scene* createScene(const json11::Json& quest, int32_t mode);
    static BattleScene* create(const json11::Json& quest, int32_t mode);

    const json11::Json& getQuest() const { return mQuest; }
    int32_t getMode() const { return mMode; }
    // Whether the scene runs the tutorial battle (start mode 1).
    bool getTutorialFlag() const { return mMode == 1; }

    // Adds one cursor to a chara of the board with the cursor effect of kind; callback (may be
    // empty) runs at the effect's end, or at once when no chara has room. The stand-in only
    // calls the callback.
    virtual void reviveCursor(const std::function<void()>& callback, ReviceCursorType kind,
                              bool playSound);
    // Takes one cursor off a chara of the board that has one. The stand-in does nothing.
    virtual void removeCursor(bool playSound);
    // Brings every enemy's next attack n turns closer. The stand-in does nothing.
    virtual void quickEnemyTurn(int32_t n);

protected:
    BattleScene() = default;
    // Fails when the data file's signature does not hold.
    bool init(const json11::Json& quest, int32_t mode);

private:
    json11::Json mQuest;
    int32_t mMode = 0;
};
