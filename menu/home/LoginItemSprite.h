#pragma once

#include "data/LoginSheetData.h"
#include "engine/Sprite.h"

#include <cstdint>

// One day of a login-bonus sheet: its frame with the day's reward in it, gems or coins with
// their amount in digit pictures, or a character's icon at the cell's level. The stamp of a
// reached day is added by the sheet window.
class LoginItemSprite : public engine::Sprite {
public:
    enum class DayType : int32_t { Normal = 0, Today = 1 };

    // The cell of cell index (from 0) of sheet, filling a square of size points (Normal) or
    // today's enlarged frame at scale 1 (Today). Null without the frame picture or for an
    // index outside the sheet.
    static LoginItemSprite* create(LoginSheetData* sheet, int index, int size, DayType dayType);
    // A node of count's decimal digits side by side, no leading zeros; no digit for 0 or less.
    static engine::Node* getCountLabel(int count);

    virtual bool init(LoginSheetData* sheet, int index, float size, DayType dayType);

protected:
    using engine::Sprite::init;
    LoginItemSprite() = default;
};
