#pragma once

#include "menu/chara_view/MenuCharaSkillWindowBase.h"

#include <string>

class CharaData;

// The 618 × 88 box of a character's leader skill. Its name and description labels are named
// "skillName" and "skillDescription"; the team editor rewrites them when a team's leader changes.
class MenuCharaLeaderSkillWindow : public MenuCharaSkillWindowBase {
public:
    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaLeaderSkillWindow* create(CharaData* chara);

    virtual bool init(CharaData* chara);

    // Replace the texts; the layout stays, so a longer description grows downwards.
    void setSkillName(const std::string& text);
    void setSkillDescription(const std::string& text);

protected:
    MenuCharaLeaderSkillWindow() = default;

private:
    using MenuCharaSkillWindowBase::init;
};
