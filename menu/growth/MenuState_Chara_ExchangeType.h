#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The exchange categories as a column of banner pictures, read from the category file on every
// entry. A tap on a banner makes its category the selected one and pushes the offer list.
class MenuState_Chara_ExchangeType : public MenuStateTemplate_ScrollView {
public:
    static constexpr float kDefaultRowHeight = 168;
    static constexpr float kGap = 20;

    static MenuState_Chara_ExchangeType* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Reads the category file into the map and the id list; answers how many categories have
    // a picture.
    int loadExchangeCategory();

protected:
    MenuState_Chara_ExchangeType() = default;

private:
    std::map<int32_t, std::string> mFilePathMap;
    std::vector<int32_t> mCategoryIDList;
};
