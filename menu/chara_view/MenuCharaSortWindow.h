#pragma once

#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSortWindowBase.h"

#include <cstdint>
#include <functional>
#include <vector>

// The window of sort keys: up to twelve key buttons in three columns of four rows, filled row by
// row. A pressed key goes to onSelect, which decides what happens (the window changes nothing in
// the record itself). The Main window, opened by a list's sort button, also leads to the custom
// sort and filter windows; the KeyPicker, opened by the custom sort window, has only the keys.
class MenuCharaSortWindow : public MenuCharaSortWindowBase {
public:
    enum class Type : int32_t {
        Main = 0,
        KeyPicker = 1,
    };
    using SelectCallback = std::function<void(MenuCharaSortWindow*, MenuCharaSortData::Type)>;

    static constexpr int kMaxKeys = 12;

    // Null when the frame picture cannot be set. The caller sets the anchor, the close callback
    // and adds the window to the holder. Without onSelect the keys do nothing.
    static MenuCharaSortWindow* create(const std::vector<MenuCharaSortData::Type>& types,
                                       MenuCharaSortData* data, Type kind,
                                       const SelectCallback& onSelect);

    virtual bool init(const std::vector<MenuCharaSortData::Type>& types, MenuCharaSortData* data,
                      Type kind, const SelectCallback& onSelect);

protected:
    MenuCharaSortWindow() = default;
    using MenuCharaSortWindowBase::init;
};
