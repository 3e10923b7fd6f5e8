#pragma once

#include "menu/chara_view/MenuCharaSortData.h"
#include "ui/MyButton2.h"

// The framed 136 × 64 button that names a sort key, under the one-button touch lock. It keeps
// no key of its own: its one child is the label, and its callers hold the key.
class MenuCharaSortButton : public MyButton2 {
public:
    static MenuCharaSortButton* create(MenuCharaSortData::Type type);

    virtual bool init(MenuCharaSortData::Type type);

    // Shows the label of another key.
    void setType(MenuCharaSortData::Type type);

protected:
    MenuCharaSortButton() = default;
    using MyButton2::init;
};
