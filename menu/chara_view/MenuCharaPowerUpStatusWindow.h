#pragma once

#include "menu/chara_view/MenuCharaStatusWindowBase.h"

// The status window of the power-up result: no cost, and below the level cap the exp bar grows
// to its fill 5.5 seconds after the window enters the running scene, over 0.4 seconds.
class MenuCharaPowerUpStatusWindow : public MenuCharaStatusWindowBase {
public:
    static constexpr float kGrowthDelay = 5.5f;
    static constexpr float kGrowthDuration = 0.4f;

    // Null when the frame picture is not among the loaded sprite frames, or chara is null.
    static MenuCharaPowerUpStatusWindow* create(CharaData* chara);

    virtual bool init(CharaData* chara);

protected:
    MenuCharaPowerUpStatusWindow() = default;

private:
    using MenuCharaStatusWindowBase::init;
};
