#pragma once

#include "menu/MenuStateBase_ScrollView.h"

#include <functional>
#include <string>
#include <vector>

enum class MainMenu : int32_t;

// The top menu of a footer tab: a column of large buttons under the full header and above the
// full footer, one per label, whose tap calls onSelect with the button's index. When the second
// button is the power-up entry it shows the first running menu campaign, its kind and a live
// countdown. The back key does nothing here.
class MenuStateBase_TopMenu : public MenuStateBase_ScrollView {
public:
    using MenuStateBase_ScrollView::init;
    // Builds the menu in the emptied contents node; ended campaigns are forgotten and stored.
    virtual bool init(MenuScene* scene, MainMenu tab, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onSelect);
    // Runs the touched button's callback, with "mn_m00", when the touch ends on it.
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;

    // "quest/left_time" and the time left in the two largest units (only seconds below a
    // minute); "quest/finish" below 0.
    static std::string getTimeString(int seconds);

protected:
    MenuStateBase_TopMenu() = default;
};
