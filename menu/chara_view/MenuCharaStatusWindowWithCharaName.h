#pragma once

#include "menu/chara_view/MenuCharaStatusWindowBase.h"

// The status frame with the chara number (tag 0) and the character's name (tag 1) instead of
// the numbers; it has no tag 2.
class MenuCharaStatusWindowWithCharaName : public MenuCharaStatusWindowBase {
public:
    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaStatusWindowWithCharaName* create(CharaData* chara);

    virtual bool init(CharaData* chara);

protected:
    MenuCharaStatusWindowWithCharaName() = default;

private:
    using MenuCharaStatusWindowBase::init;
};
