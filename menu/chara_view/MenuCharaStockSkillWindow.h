#pragma once

#include "menu/chara_view/MenuCharaSkillWindowBase.h"

#include <string>

class CharaData;
class StockSkillData;

namespace engine {
class Label;
}

// The 618 × 88 box of a character's stock skill, with a line of the skill level and the turns it
// needs (tag 0), hidden for a character without a stock skill to show.
class MenuCharaStockSkillWindow : public MenuCharaSkillWindowBase {
public:
    static constexpr int kLevelLineTag = 0;

    // The turns a skill of turnCount needs at stockSkillLevel (each level takes one off).
    static int turnsAtLevel(int turnCount, int stockSkillLevel);
    // "menu/sprite/sskill_text" with the level and the turns below the maximum level, else
    // "menu/sprite/sskill_text_lvmax" with the turns (also when the skill cannot level).
    static std::string levelLineText(int stockSkillLevel, int turnCount, int maxLevel);
    // The line of the character's own stock skill and level.
    static std::string levelLineText(const CharaData& chara);
    // False for a function type 0 (no stock skill to show) or no record.
    static bool showsLevelLine(const StockSkillData* skill);

    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaStockSkillWindow* create(CharaData* chara);

    virtual bool init(CharaData* chara);

    // The level line (tag 0).
    engine::Label* getSkillOptionText() const;

protected:
    MenuCharaStockSkillWindow() = default;

private:
    using MenuCharaSkillWindowBase::init;
};
