#pragma once

#include "engine/Map.h"
#include "menu/LongPressWatcher.h"
#include "menu/MenuStateBase.h"
#include "menu/growth/EvolutionMatch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
}
class CharaData;
class MenuStandardButton;

// The details of one exchange offer: the reward (a character at a level, gems or coins), the
// materials it takes with the player's own characters matched to them, and the exchange button.
// The button is offered only when every material can be served, exchanges are left and the
// deadline has not passed. An exchange is a final confirmation, one "exchange_character"
// request and, on success, the given-up characters removed, the offer's count raised and the
// completion window. Long presses on the reward or a material open its details.
class MenuState_Chara_Exchange_Info : public MenuStateBase {
public:
    static constexpr int kMaxMaterials = 10;
    static constexpr const char* kExchangeButtonName = "exchangeButton";
    static constexpr const char* kCountOverNotice = "交換回数が残っていません";
    static constexpr const char* kDeadlineNotice = "交換期限を過ぎました";

    static MenuState_Chara_Exchange_Info* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    // Always claims the touch; on the reward or a material icon it starts the long press.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;

    // The chosen offer's rows from the payment and acceptance files.
    void importExchangeData();
    void sendDataToAPI();
    void createExchangedWindow();

private:
    MenuState_Chara_Exchange_Info() = default;

    void loadRecords();
    void logMatch() const;
    void buildLayout();
    void buildRewardDisplay();
    void buildMaterialGrid();
    void addFrameNotice(const char* text);
    void watchDeadline();
    void onExchangeButton();
    void onConfirmYes();
    bool openRewardDetails();
    bool openMaterialDetails(int32_t charaID);
    MenuStandardButton* exchangeButton() const;

    int32_t mType = 0;
    int32_t mItemID = 0;
    int32_t mCount = 0;
    int32_t mLevel = 0;
    std::vector<int32_t> mMaterialList;
    std::vector<int32_t> mDeliteList;
    bool mIsCountOver = false;
    LongPressWatcher mLongPress;

    EvolutionMatch::Result mMatch;
    // Master records by chara ID: the materials' and the reward's.
    engine::Map<int32_t, CharaData*> mMaterialRecords;
    // The reward's record at its level, alone (a material of the same chara ID keeps its own).
    engine::Map<int32_t, CharaData*> mRewardRecord;
    CharaData* mReward = nullptr;
    engine::Node* mOverlay = nullptr;
    engine::Node* mOuterFrame = nullptr;
    engine::Node* mInnerFrame = nullptr;
    engine::Node* mRewardPanel = nullptr;
    engine::Node* mRewardInfo = nullptr;
    engine::Node* mMaterialPanel = nullptr;
    // The filled material icons with their chara IDs.
    std::vector<std::pair<engine::Node*, int32_t>> mMaterialIcons;
    // Cleared when the screen goes, so that buttons left in the contents do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
