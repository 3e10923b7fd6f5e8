#pragma once

#include "data/Element.h"
#include "engine/Types.h"

// The colour of each element for the battle's attack figures and enemy HP gauges; white for a
// value outside 1 to 5. No state.
class ColorData {
public:
    static engine::Color3B getSTColor(Element element);
    static engine::Color3B getEnemyHPGaugeColor(Element element);
};
