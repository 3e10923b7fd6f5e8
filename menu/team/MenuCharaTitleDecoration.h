#pragma once

#include "engine/Types.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine
class CharaData;

// The title bar of a character page names its character: "NO.<chara ID>" above the name, both
// left at 170, and one star per rarity point at the right end.
namespace MenuCharaTitleDecoration {

// The number and name labels' names.
constexpr const char* kNumberName = "charaNumber";
constexpr const char* kNameName = "charaName";
constexpr const char* kStarFrame = "mui020503_01.png";

// Where the parts of the decoration stand on a title bar of that size.
struct Layout {
    std::string number;
    // Bottom-left of the number label and top-left of the name label.
    engine::Vec2 numberPosition;
    engine::Vec2 namePosition;
    // Middle-top of each star, from the first.
    std::vector<engine::Vec2> stars;
};
Layout layoutFor(int charaID, int rarity, const engine::Size& titleBar);

// Adds the number and the name to the title bar, and the stars unless withStars is false.
// Returns the name label.
engine::Label* addTo(engine::Node* titleBar, const CharaData& chara, bool withStars = true);

}  // namespace MenuCharaTitleDecoration
