#pragma once

#include "menu/chara_view/MenuCharaSortWindowBase.h"

class MenuCharaSortData;
class MenuCharaSortWindow;

// The filter window over a list's sort window: one button per element and per tribe, white
// while its filter is on and grey while off; a tap switches the filter in the record at once.
// "ok" closes every sort window, "reset" switches every filter on. Its own close callback shows
// the sort window again.
class MenuCharaFilterWindow : public MenuCharaSortWindowBase {
public:
    static MenuCharaFilterWindow* create(MenuCharaSortWindow* sortWindow, MenuCharaSortData* data);

    virtual bool init(MenuCharaSortWindow* sortWindow, MenuCharaSortData* data);
    // Rebuilds every child from the record.
    void updateDisplay(MenuCharaSortWindow* sortWindow, MenuCharaSortData* data);

protected:
    MenuCharaFilterWindow() = default;
    using MenuCharaSortWindowBase::init;
};
