#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>

// The plate at the top of the team editor for one team: a tappable name plate (tag 0) with the
// team's name (tag 1 on the plate), the team's total HP (tag 3) and its total cost against the
// player's cost limit (tag 2). Only leader and member cells count.
class MenuTeamNameWindow : public engine::ui::Scale9Sprite {
public:
    using Callback = std::function<void(MenuTeamNameWindow*)>;

    static constexpr int kNamePlateTag = 0;
    static constexpr int kNameLabelTag = 1;
    static constexpr int kCostLabelTag = 2;
    static constexpr int kHPLabelTag = 3;

    // callback runs with the plate when its name plate is tapped; it may be empty.
    static MenuTeamNameWindow* create(int teamID, const Callback& callback);

    virtual bool init(int teamID, const Callback& callback);

    void setTeamName(const std::string& text);
    // "%d" of the HP total.
    void setTeamHP(const std::string& text);
    // "%d/%d" of the cost total and the cost limit.
    void setTeamCost(const std::string& text);

protected:
    MenuTeamNameWindow() = default;
    using engine::ui::Scale9Sprite::init;
};
