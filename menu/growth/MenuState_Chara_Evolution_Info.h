#pragma once

#include "engine/Vector.h"
#include "menu/LongPressWatcher.h"
#include "menu/MenuState.h"
#include "menu/MenuStateBase.h"
#include "menu/growth/EvolutionMatch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Touch;
}  // namespace engine
class CharaData;
class CharaEvolutionData;

// The evolution confirmation: the chosen base and what it evolves into, the materials of its
// recipe matched against the box (each slot saying why it cannot be filled), the coins needed
// and owned, and the evolve button, enabled only when the base is at its maximum level, no
// team would go over its cost, the materials are there and the coins suffice. The button sends
// "evolve_character"; its answer removes the base and the materials from the box, locks the
// evolved character again when the base was locked and opens the result. Long presses open the
// details of the base, of the evolved character and of a material.
class MenuState_Chara_Evolution_Info : public MenuStateBase {
public:
    // Bands (view coordinates, y down) of the base and of the evolved character.
    static constexpr float kBaseBandTop = 198;
    static constexpr float kEvolvedBandTop = 596;
    static constexpr float kBandHeight = 199;
    static constexpr const char* kEvolveButtonName = "evolveButton";
    static constexpr const char* kParentName = "parent";

    static MenuState_Chara_Evolution_Info* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // True when a team has unsent changes; init clears every change flag.
    bool isAfterLoadRequired() override;

    virtual std::vector<int32_t> getDeliteList() const { return mDeliteList; }
    virtual void setDeliteList(const std::vector<int32_t>& list) { mDeliteList = list; }
    virtual CharaData* getBaseChara() const { return mBaseChara; }
    virtual void setBaseChara(CharaData* base) { mBaseChara = base; }

    // Sends the base and the delete list; the answer is polled on the menu scene.
    void sendDataToAPI();

private:
    // What the answer needs of the base, taken when the button is pressed: the answer reloads
    // the box before it is read.
    struct BaseValues {
        int32_t charaID = 0;
        int32_t uniqueID = 0;
        bool locked = false;
    };

    MenuState_Chara_Evolution_Info() = default;

    // The master record loaded for a chara ID (the evolved character and the materials).
    CharaData* recordOf(int32_t charaID) const;
    void buildLayout(engine::Node* parent, CharaData& base, const CharaEvolutionData& recipe);
    void buildMaterialBox(engine::Node* beforePanel, const CharaEvolutionData& recipe,
                          int32_t requiredCoins);
    void onEvolveButton();
    bool openDetails(MenuState number, int32_t charaID, bool levelOne);

    std::vector<int32_t> mDeliteList;
    CharaData* mBaseChara = nullptr;
    BaseValues mSent;
    EvolutionMatch::Result mMatch;
    int32_t mEvolvedCharaID = 0;
    engine::Vector<CharaData*> mRecords;
    engine::Node* mMaterialBox = nullptr;
    // The recipe slots' icons and their chara IDs.
    std::vector<std::pair<engine::Node*, int32_t>> mMaterialIcons;
    LongPressWatcher mLongPress;
    // Cleared when the screen goes, so that buttons left in the contents do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
