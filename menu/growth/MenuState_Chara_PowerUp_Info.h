#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/MenuStateBase.h"
#include "menu/PowerUpTypes.h"
#include "menu/growth/MaterialWarnings.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine
class MenuAlertWindow;

// The power-up confirmation: the chosen base, up to ten materials, the coins kept and needed,
// the level and exp the base would reach (with a running campaign's effect) and the power-up
// button. The button leads through the warnings for rare and for levelled materials to a final
// confirmation and one "strengthen_character" request; its answer is left on the blackboard for
// the result screen. A tap on the material frame opens the material selection; a long press on
// the base opens its details.
class MenuState_Chara_PowerUp_Info : public MenuStateBase {
public:
    // The band of the base (view coordinates, y down) where a long press opens its details.
    static constexpr float kBaseBandTop = 142;
    static constexpr float kBaseBandHeight = 217;
    static constexpr int kMaxMaterials = 10;
    static constexpr const char* kPowerUpButtonName = "okButton";

    static MenuState_Chara_PowerUp_Info* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // True when a team has unsent changes; init clears every change flag.
    bool isAfterLoadRequired() override;

    // Stores the base's values before the power-up and sends the request.
    void sendDataToAPI();

private:
    MenuState_Chara_PowerUp_Info() = default;

    void buildLayout(engine::Node* root);
    engine::Node* buildMaterialFrame(engine::Node* baseFrame);
    void onMaterialFrameTapped();
    void onPowerUpButtonTapped();
    // The three panels in the root, hidden.
    MenuAlertWindow* addPanel(const std::vector<std::string>& lines,
                              void (MenuState_Chara_PowerUp_Info::*onYes)());
    void onRarityAlertYes();
    void onUpedAlertYes();
    void onConfirmYes();
    bool openDetails();

    engine::Label* mNeedCoinLabel = nullptr;
    MenuAlertWindow* mUpedAlertWindow = nullptr;
    MenuAlertWindow* mRarityAlertWindow = nullptr;
    MenuAlertWindow* mConfirmWindow = nullptr;
    bool mIsConfirming = false;
    LongPressWatcher mLongPress;

    engine::Node* mRoot = nullptr;
    // The material icons and the warnings about them.
    MaterialWarnings mWarnings;
    PowerUpCampaignType mCampaignType = PowerUpCampaignType::None;
    // Cleared when the screen goes, so that buttons left in the contents do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
