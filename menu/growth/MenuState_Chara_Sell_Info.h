#pragma once

#include "menu/MenuStateBase.h"
#include "menu/growth/MaterialWarnings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MenuAlertWindow;

// The sale confirmation: the chosen characters and the coins they fetch, behind a warning for
// rare and one for levelled characters, then one "sell_character" request. A sale removes the
// characters from the box and goes back to the selection, which then starts empty.
class MenuState_Chara_Sell_Info : public MenuStateBase {
public:
    static MenuState_Chara_Sell_Info* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    // True when a team has unsent changes; init clears every change flag.
    bool isAfterLoadRequired() override;

    // Sends the chosen characters' unique IDs and polls the answer.
    void sendDataToAPI();

private:
    MenuState_Chara_Sell_Info() = default;

    // A hidden panel in the container.
    MenuAlertWindow* addPanel(const std::vector<std::string>& lines,
                              void (MenuState_Chara_Sell_Info::*onYes)());
    void onRarityAlertYes();
    void onUpedAlertYes();
    void onConfirmYes();

    MenuAlertWindow* mUpedAlertWindow = nullptr;
    MenuAlertWindow* mRarityAlertWindow = nullptr;
    engine::Node* mRoot = nullptr;
    int32_t mPrice = 0;
    MaterialWarnings mWarnings;
    // Cleared when the screen goes, so that buttons left in the contents do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
