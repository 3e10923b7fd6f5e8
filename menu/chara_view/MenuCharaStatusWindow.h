#pragma once

#include "menu/chara_view/MenuCharaStatusWindowBase.h"

// A character's level against its cap, the exp still wanted with a bar, HP, ST, cursor count and
// cost.
class MenuCharaStatusWindow : public MenuCharaStatusWindowBase {
public:
    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaStatusWindow* create(CharaData* chara);

    virtual bool init(CharaData* chara);

protected:
    MenuCharaStatusWindow() = default;

private:
    using MenuCharaStatusWindowBase::init;
};
