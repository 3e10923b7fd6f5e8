#pragma once

#include "engine/Types.h"

#include <string>

class BattleChara;

namespace engine {
class ActionInterval;
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

namespace engine::ui {
class Scale9Sprite;
}

namespace ss {
class Player;
}

namespace vlt {
class NumberSprite;
}

// Node helpers shared by the party board and its characters.
class BattleNodes {
public:
    // The frame "gf010301_%02d.png" shown by every battle figure (HP, turns, damage, heals).
    static constexpr const char* kFigureFrames = "gf010301_%02d.png";
    // The tag of the turn number on a status icon.
    static constexpr int kStatusTurnTag = 0;
    // The repeat count that the battle's endless animations run for.
    static constexpr unsigned int kEndlessRepeat = 4294967295u;

    // A sprite of the named frame, anchored at its centre; a frame the cache lacks is logged and
    // gives an empty sprite, so that the node structure others find by tag stays whole.
    static engine::Sprite* createFrameSprite(const std::string& frameName);
    // A nine-slice sprite of the named frame and cap insets; a frame the cache lacks is logged
    // and gives an empty nine-slice sprite, for the same reason.
    static engine::ui::Scale9Sprite* createNineSlice(const std::string& frameName,
                                                     const engine::Rect& capInsets);
    // An animation player of the pack playing the animation once from frame 0 at level z; it
    // removes itself from its parent when the play ends.
    static ss::Player* createEffect(const std::string& pack, const std::string& animation, float z);
    // Where node's anchor lies in world space; the origin for a node without a parent.
    static engine::Vec2 worldPosition(const engine::Node* node);
    // The centre of the chara's cell in world space: where the root of its board node lies.
    static engine::Vec2 centreOf(const BattleChara* chara);
    // The action repeated kEndlessRepeat times.
    static engine::ActionInterval* endless(engine::FiniteTimeAction* action);
    // A figure of as many digits as value needs; a value below 0 shows no digits.
    static vlt::NumberSprite* createFigure(int value, const std::string& frameFormat);
    // The level z + step, summed in double precision as the fixed battle levels are.
    static float levelAbove(float z, double step);

    // A status icon of frame icon (colour and opacity cascading, scale 0, opacity 0, at level z)
    // with an overlay at its bottom-right corner (none when overlay is empty, level z + 0.1) and
    // the remaining turns above it (level z + 0.2, half size, tag kStatusTurnTag).
    static engine::Sprite* createStatusIcon(const std::string& icon, const std::string& overlay,
                                            float z, int turn);
    // Stops the icon's actions, moves it to position in 0.25 s (cubic ease-out) and restarts the
    // endless blink of its turn number.
    static void placeStatusIcon(engine::Node* icon, const engine::Vec2& position);
    // Places every icon of holder, n of them, k-th at (0, (n - 1) × 50 / 2 - 50k): stacked 50
    // points apart, centred on the holder, the first at the top.
    static void layoutStatusIcons(engine::Node* holder);
    // Scales every icon of holder up to 1 in 1/3 s (back ease-out) while it fades in over 1/6 s.
    static void popInStatusIcons(engine::Node* holder);
    // Shows turn on the icon's number.
    static void showStatusTurn(engine::Node* icon, int turn);
};
