#pragma once

#include "framework/AutoreleaseObject.h"
#include "json/Json.h"
#include "ui/MyButton2.h"

#include <cstdint>
#include <string>

class GachaData;
class MenuScene;
namespace vlt {
class Task;
}

// The draw button of one gacha offer and one draw count (1 a single draw, 2 to 11 a multi-draw,
// any other a button that only reports a shortage). A tap refuses an ended offer, reports a
// shortage of friend points or gems, or asks for confirmation, checks the box for room and sends
// "draw_gacha"; a successful answer fills the draw's selection list and new flags and opens the
// reveal. What a tap needs is fixed when the button is built.
class GachaButton : public MyButton2 {
public:
    static GachaButton* create(MenuScene* scene, GachaData* gacha, int count);
    // False only when the button itself cannot be made.
    virtual bool init(MenuScene* scene, GachaData* gacha, int count);

protected:
    GachaButton() = default;
    using MyButton2::init;

private:
    // What a tap works with. The offer is retained: the removal pass after every response
    // releases finished offers, and the answer still reads this one.
    struct ClickState {
        MenuScene* scene = nullptr;
        AutoreleaseObject<GachaData*> gacha;
        int count = 0;
        std::string title;
        std::string message;
        bool affordable = false;
        int32_t balance = 0;
        int32_t price = 0;
    };

    static void onGachaButtonClicked(const ClickState& state);
    static void requestDrawGacha(const ClickState& state);
    static void onDrawGachaResult(const ClickState& state, vlt::Task* task,
                                  const json11::Json& response);
};
