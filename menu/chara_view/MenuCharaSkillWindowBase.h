#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <string>

class SkillNameData;

namespace engine {
class Label;
}

// The framed 88-point-high box of one of a character's skills, shared by the chain, stock and
// leader skill windows: a title picture saying which kind of skill, the skill's name beside it
// and its description wrapped below. Built once from the character.
class MenuCharaSkillWindowBase : public engine::ui::Scale9Sprite {
public:
    // A title picture anchored at its left middle at (8, y) in parent, and a white label of the
    // text 8 points right of it; the label is returned.
    static engine::Label* addTitledText(engine::Node* parent, const std::string& titleFrame,
                                        float y, const std::string& text);

protected:
    MenuCharaSkillWindowBase() = default;

    // The frame of the picture, sized, cascading opacity; false when the frame is missing.
    bool initFrame(const std::string& frameName, const engine::Size& size);
    // The title picture at the top left and the name right of it (empty for a null record).
    engine::Label* addTitleAndName(const std::string& titleFrame, const SkillNameData* names);
    // The description, black, wrapped at the window's width less 24 and running down from y 53.
    engine::Label* addDescription(const SkillNameData* names);
};
