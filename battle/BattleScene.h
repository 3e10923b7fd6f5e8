#pragma once

#include <cstdint>

#include "app/SceneBase.h"
#include "json/Json.h"

namespace engine {
class Scene;
}

// FIXME: stand-in for the battle scene until the battle lands: its entry point, keeping the
// quest it was given, and the node under which the party board builds its pieces.
class BattleScene : public SceneBase {
public:
    // quest: the "start_quest" answer or a resumed battle's data; mode 0 a new quest.
    static engine::Scene* createScene(const json11::Json& quest, int32_t mode);
    static BattleScene* create(const json11::Json& quest, int32_t mode);

    const json11::Json& getQuest() const { return mQuest; }
    int32_t getMode() const { return mMode; }
    // Whether the scene runs the tutorial battle (start mode 1).
    bool getTutorialFlag() const { return mMode == 1; }

protected:
    BattleScene() = default;
    // Fails when the data file's signature does not hold.
    bool init(const json11::Json& quest, int32_t mode);

private:
    json11::Json mQuest;
    int32_t mMode = 0;
};
