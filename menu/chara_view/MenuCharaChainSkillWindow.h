#pragma once

#include "menu/chara_view/MenuCharaSkillWindowBase.h"

class CharaData;

// The 453 × 88 box of a character's chain skill, beside its icon.
class MenuCharaChainSkillWindow : public MenuCharaSkillWindowBase {
public:
    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaChainSkillWindow* create(CharaData* chara);

    virtual bool init(CharaData* chara);

protected:
    MenuCharaChainSkillWindow() = default;

private:
    using MenuCharaSkillWindowBase::init;
};
