#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>
#include <vector>

// Every episode as a picture banner, by episode priority. An episode whose area is not open yet
// carries the coming-soon mark and is dimmed; the others carry a cleared, a new or no badge. A
// tap on a banner makes the episode's area the selected area and pushes the episode page.
class MenuState_Quest_EpisodeSelect : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Quest_EpisodeSelect* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    MenuState_Quest_EpisodeSelect() = default;

private:
    // The area of each banner's episode, in display order.
    std::vector<int32_t> mAreaIDs;
};
