#pragma once

#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSortWindowBase.h"

#include <vector>

class MenuCharaSortWindow;

// The custom sort window over a list's sort window: the priority flag and, for each of the three
// custom priorities, its key (chosen in a key picker) and its order. Every edit goes into the
// record at once; "ok" makes Custom the active key and closes every sort window, "reset" puts
// the priorities back to their defaults. Its own close callback shows the sort window again.
class MenuCharaCustomSortWindow : public MenuCharaSortWindowBase {
public:
    // types: the keys the list offers.
    static MenuCharaCustomSortWindow* create(MenuCharaSortWindow* sortWindow,
                                             const std::vector<MenuCharaSortData::Type>& types,
                                             MenuCharaSortData* data);

    virtual bool init(MenuCharaSortWindow* sortWindow,
                      const std::vector<MenuCharaSortData::Type>& types, MenuCharaSortData* data);
    // Rebuilds every child from the record.
    void updateDisplay(MenuCharaSortWindow* sortWindow,
                       const std::vector<MenuCharaSortData::Type>& types, MenuCharaSortData* data);

    // The order a column (0 or 1) means for a key: column 0 is Ascending, but Descending for
    // Login, whose larger values are the more recent.
    static MenuCharaSortData::Order orderOfColumn(MenuCharaSortData::Type type, int column);

protected:
    MenuCharaCustomSortWindow() = default;
    using MenuCharaSortWindowBase::init;

private:
    void addPriorityRow(int row, const std::vector<MenuCharaSortData::Type>& types,
                        MenuCharaSortData* data);
    // Opens the key picker of a priority row over this window.
    void openKeyPicker(int row, engine::Node* keyButton, engine::Node* mark,
                       const std::vector<engine::Node*>& orderButtons,
                       const std::vector<MenuCharaSortData::Type>& types, MenuCharaSortData* data);
};
