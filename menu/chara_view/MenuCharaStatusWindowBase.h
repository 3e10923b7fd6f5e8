#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <cstdint>
#include <string>

class CharaData;

namespace engine {
class Label;
}

// The framed 453 × 79 strip of a character's numbers, shared by the three status windows. Its
// labels carry fixed tags (0 level or chara number, 1 HP or name, 2 ST) so that the screen holding
// a window can find them and place marks of its own beside them. Built once, never refreshed.
class MenuCharaStatusWindowBase : public engine::ui::Scale9Sprite {
public:
    static constexpr int kLvLabelTag = 0;
    static constexpr int kHPLabelTag = 1;
    static constexpr int kSTLabelTag = 2;

    // The experience figures of the bar: the exp at which the level begins and the next one
    // begins, the record's exp (all three 0 at the level cap), the exp still wanted for the next
    // level, and the bar's fill, full at the cap.
    struct ExpFigures {
        int32_t low = 0;
        int32_t high = 0;
        int32_t exp = 0;
        int32_t toNextLevel = 0;
        float ratio = 0;
        bool atCap = false;
    };
    static ExpFigures expFigures(const CharaData& chara);

    // The labels of tags 0, 1 and 2; null for a tag the window does not have.
    engine::Label* getLvLabel() const;
    engine::Label* getHPLabel() const;
    engine::Label* getSTLabel() const;

protected:
    MenuCharaStatusWindowBase() = default;

    // The frame "mui020501_01.png", 453 × 79, cascading opacity; false when the frame is missing.
    bool initFrame();
    // The point right of a label anchored at its bottom left, on its baseline.
    static engine::Vec2 rightOf(const engine::Label* label);
    // A one-line TTF label, left- and top-aligned, added in drawing order.
    engine::Label* addLabel(const std::string& text, float fontSize, const engine::Vec2& anchor,
                            const engine::Vec2& position, int tag = INVALID_TAG);
    // The level line, the exp bar and the HP, ST and cursor labels. Returns the bar's fill, at
    // scale (0, 1); null when a bar picture is missing.
    engine::ui::Scale9Sprite* addStatus(const CharaData& chara, const engine::Rect& fillInsets);

private:
    engine::Label* labelByTag(int tag) const;
};
