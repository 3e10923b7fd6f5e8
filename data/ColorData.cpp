/*
 * Picks an element's colour from one of two fixed tables through a shared lookup.
 */
#include "data/ColorData.h"

namespace {

constexpr int kElementCount = 5;

// By element 1 to 5: Fire, Water, Wood, Light, Dark.
constexpr engine::Color3B kSTColors[kElementCount] = {
    {255, 84, 0}, {13, 236, 222}, {13, 236, 71}, {250, 216, 0}, {174, 137, 255},
};
constexpr engine::Color3B kEnemyHPGaugeColors[kElementCount] = {
    {255, 29, 0}, {28, 255, 227}, {28, 255, 83}, {255, 242, 28}, {189, 87, 255},
};

// Elements count from 1 and the tables from 0, so Wood (3) reads entry 2. The range check comes
// first because an Element cast from file data can hold any number.
engine::Color3B colorOf(const engine::Color3B (&colors)[kElementCount], Element element) {
    const int value = static_cast<int>(element);
    if (value < 1 || value > kElementCount)
        return engine::Color3B(255, 255, 255);
    return colors[value - 1];
}

}  // namespace

engine::Color3B ColorData::getSTColor(Element element) {
    return colorOf(kSTColors, element);
}

engine::Color3B ColorData::getEnemyHPGaugeColor(Element element) {
    return colorOf(kEnemyHPGaugeColors, element);
}
