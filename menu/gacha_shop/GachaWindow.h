#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "framework/AutoreleaseObject.h"

class GachaData;
class MenuScene;

// The panel of one rare or event gacha offer in the gacha lists (560 × 720, anchored middle-top):
// its banner, or a bonus panel with a countdown while a multi-draw bonus runs; its period or its
// play-time countdown; its featured characters sliding past; prices, draw limits, the detail page
// button and the draw buttons, greyed when the offer is used up or its play time ran out. It also
// puts on the menu scene the one-time windows of a bonus just received and of the next bonus.
class GachaWindow : public engine::ui::Scale9Sprite {
public:
    static constexpr float kWidth = 560;
    static constexpr float kHeight = 720;
    // The names of the one-time bonus windows on the menu scene.
    static constexpr const char* kReceivedBonusWindowName = "gachaReceivedBonusWindow";
    static constexpr const char* kNextBonusWindowName = "gachaNextBonusWindow";

    // Null when the frame picture cannot be made.
    static GachaWindow* create(GachaData* gacha, MenuScene* scene);
    virtual bool init(GachaData* gacha, MenuScene* scene);

protected:
    GachaWindow() = default;
    using engine::ui::Scale9Sprite::init;

private:
    void addTopArea();
    void addPeriodLine();
    void addMiddleArea();
    void addPriceLine();
    void addDrawButtons();
    void onDetailButtonClicked();

    // Retained: the removal pass after every response releases finished offers.
    AutoreleaseObject<GachaData*> mGacha;
    MenuScene* mScene = nullptr;
};
