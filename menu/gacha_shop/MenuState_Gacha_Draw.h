#pragma once

#include "menu/MenuStateBase.h"

#include <cstdint>
#include <functional>

namespace ss {
class Player;
}

// The reveal after a successful draw (MenuState 64): behind the opened doors each drawn
// character rises in draw order while the cover fades away, then the effect of its rarity plays;
// after the last one the doors close over a darkening cover and the result grid is pushed. A
// draw of more than one character runs at double speed. The back key does nothing meanwhile.
class MenuState_Gacha_Draw : public MenuStateBase {
public:
    // Tags of a character's holder in the contents node: kHolderTagBase + box index.
    static constexpr int kHolderTagBase = 252;
    static constexpr const char* kEffectsPack = "m_effects.ssbp";
    static constexpr const char* kEffectsData = "m_effects";

    static MenuState_Gacha_Draw* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void goBack() override;
    void beforeFunc() override;

    virtual int32_t getCharaIndex() const { return mCharaIndex; }
    virtual void setCharaIndex(int32_t index) { mCharaIndex = index; }

    // Reveals the character at the current index and, one after another, every later one of
    // the draw; calls then once after the last.
    void playAnimation(const std::function<void()>& then);

protected:
    MenuState_Gacha_Draw() = default;

private:
    void playRarityEffect(int32_t rarity, const std::function<void()>& then);
    void onRarityEffectEnd(ss::Player* player, const std::function<void()>& then);
    // The last box index of the draw; below the first one for an empty draw.
    int32_t lastIndex() const;

    int32_t mCharaIndex = 0;
};
