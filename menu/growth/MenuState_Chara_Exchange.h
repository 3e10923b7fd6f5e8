#pragma once

#include "data/ExchangeMasterTables.h"
#include "engine/Map.h"
#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CharaData;

// The live offers of the selected exchange category, one cell each: the reward, the title, the
// exchanges left, the deadline (a countdown on its last day), the period note, the required
// characters and a button that opens the offer's details, exhausted and ended offers too.
// Entering the list erases the offers that have ended and stores the map.
class MenuState_Chara_Exchange : public MenuStateTemplate_ScrollView {
public:
    static constexpr float kCellHeight = 174;
    static constexpr float kGap = 16;
    static constexpr const char* kDeadlineCaptionName = "limitText";

    static MenuState_Chara_Exchange* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    bool init(MenuScene* scene) override;
    // A row reacts only through its button.
    void onTouchEnded(engine::Touch* touch) override;

    // Reads the three offer files into the four maps.
    void importExchangeData();
    // "quest/left_time" and the two largest units of the time left; "quest/finish" below 0.
    static std::string getTimeString(int seconds);
    // The local date of unix time, "%Y年%m月%d日".
    static std::string getExitTimeString(int unixTime);

protected:
    MenuState_Chara_Exchange() = default;

private:
    void makeExchangeCell(engine::Node* container, int index, float topPadding);

    int mExchangeCount = 0;
    ExchangeMasterTables::OfferTables mTables;
    // Reward chara ID → its record, shared by the offers that give it.
    engine::Map<int32_t, CharaData*> mCharaDataMap;
    std::vector<int32_t> mCharaIDList;
    // List position (1 first) → exchange ID.
    std::map<int, int32_t> mPositionMap;
};
