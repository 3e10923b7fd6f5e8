#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

#include <string>
#include <vector>

// A list screen of the system menu: a title bar over one large cell per entry (560 × 104, 120
// apart). A touch that begins and ends on the same cell runs its entry.
class SystemMenuList : public MenuStateTemplate_ScrollView {
public:
    using MenuStateTemplate_ScrollView::init;
    // The template with title, then the list of labels.
    bool initList(MenuScene* scene, const std::string& title,
                  const std::vector<std::string>& labels);
    void onTouchEnded(engine::Touch* touch) override;

protected:
    SystemMenuList() = default;

    // Runs entry index of the list.
    virtual void onEntry(int index) = 0;

private:
    std::vector<std::string> mLabels;
};
