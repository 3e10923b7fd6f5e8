#pragma once

#include "data/StageCategory.h"
#include "engine/Node.h"

// The badge "スキルバトルステージ" of a skill battle stage, 214 × 34; there is none for any
// other category.
class StageCategoryIcon : public engine::Node {
public:
    // Null for every category but the skill battle.
    static StageCategoryIcon* create(StageCategory category);

    virtual bool init(StageCategory category);

protected:
    StageCategoryIcon() = default;

private:
    using engine::Node::init;
};
