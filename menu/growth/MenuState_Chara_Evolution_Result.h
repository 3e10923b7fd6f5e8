#pragma once

#include "data/CharaData.h"
#include "engine/Types.h"
#include "framework/AutoreleaseObject.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Node;
class Touch;
}  // namespace engine
namespace ss {
class Player;
}

// The evolution result: a timed sequence over a dark backdrop in which the character before
// evolution dissolves under a white flash and the evolution effect, the evolved character comes
// in with an effect of its rarity, and the new character's details follow with header, footer
// and title back. A tap on the details, once shown, or the back key at any moment returns to
// the evolution base list. The screen sends nothing and changes no data.
class MenuState_Chara_Evolution_Result : public MenuStateBase {
public:
    static constexpr int kEffectTag = 25;
    static constexpr int kBackdropTag = 70;
    static constexpr int kFrameTag = 71;
    // The timeline, in seconds from the start.
    static constexpr float kEvolvedSeconds = 4.0f;
    static constexpr float kDetailsSeconds = 8.2f;

    // The rarity effect of the evolved character and whether its player shows.
    struct RarityEffect {
        const char* animation;
        bool visible;
    };
    static RarityEffect rarityEffect(int32_t rarity);

    static MenuState_Chara_Evolution_Result* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    // Leaves at any moment, showing the doors again.
    void goBack() override;

    bool isTapEnabled() const { return mIsTapEnabled; }

private:
    MenuState_Chara_Evolution_Result() = default;

    void buildSequence(CharaData& newChara);
    void addBefore(const engine::Size& size);
    void addAfter(const engine::Size& size);
    // The pack of the effects, added again when the door animation removed it.
    static void ensureEffects();
    void onEvolveEffectEnd();
    void showEvolvedChara();
    void showEvolvedDetails();
    bool onDetailsTouchBegan(engine::Touch* touch);

    bool mIsTapEnabled = false;
    engine::Node* mRoot = nullptr;
    engine::Node* mFlash = nullptr;
    engine::Node* mBefore = nullptr;
    engine::Node* mAfter = nullptr;
    engine::Node* mPictureD = nullptr;
    engine::Node* mDetails = nullptr;
    engine::Node* mTitle = nullptr;
    ss::Player* mEffect = nullptr;
    float mBeforeHeight = 0;
    AutoreleaseObject<CharaData*> mBeforeChara;
    AutoreleaseObject<CharaData*> mAfterChara;
    // Cleared when the screen goes, so that actions still running on its nodes do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
