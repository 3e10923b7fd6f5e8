#pragma once

#include "data/CharaData.h"
#include "engine/Types.h"
#include "framework/AutoreleaseObject.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Touch;
}  // namespace engine

// The power-up result: a timed animation in which the materials circle in and merge into the
// base under the power-up effect, then the base's details with a +N mark for every value that
// rose and a banner for a great or super grade. While it builds, the screen gives the base its
// new exp and removes the spent materials from the box (highest index first) and stores the
// box. Back returns to the base list at any moment; a tap on the details, only once the
// animation has run.
class MenuState_Chara_PowerUp_Result : public MenuStateBase {
public:
    // Tags in the screen's root node, and of the +N labels in the status and stock skill windows.
    static constexpr int kBaseIconTag = 24;
    static constexpr int kEffectTag = 25;
    static constexpr int kGlowTag = 26;
    static constexpr int kLevelUpTag = 41;
    static constexpr int kHPUpTag = 42;
    static constexpr int kSTUpTag = 43;
    static constexpr int kSkillUpTag = 44;
    static constexpr int kPanelTag = 70;
    // The timeline, in seconds from the start.
    static constexpr float kRevealSeconds = 4.0f;
    static constexpr float kHideBaseIconSeconds = 4.5f;
    static constexpr float kStatusUpSeconds = 6.1f;

    // Where material i of count starts and where it pauses before it merges, and how long the
    // merge takes, around centre.
    struct CirclePlace {
        engine::Vec2 start;
        engine::Vec2 pause;
        float mergeSeconds;
    };
    static CirclePlace circlePlace(int i, int count, const engine::Vec2& centre);
    // The box indices of materials that may be removed, highest first: those inside the box,
    // each once. The blackboard list itself is sorted in place, highest first.
    static std::vector<int32_t> removalOrder(std::vector<int32_t>& selection, int32_t boxCount);

    static MenuState_Chara_PowerUp_Result* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    void goBack() override;

    bool isTapEnabled() const { return mTapEnabled; }

private:
    MenuState_Chara_PowerUp_Result() = default;

    void addMaterialCircle(const engine::Vec2& centre);
    void addPicture(engine::Node* details);
    void addUpLabels(engine::Node* details);
    void addBanner();
    void onEffectEnd();
    void revealResult();
    void hideBaseIcon();
    void playStatusUpAnimation();
    bool onResultTouchBegan(engine::Touch* touch);

    bool mLevelUp = false;
    bool mHPUp = false;
    bool mSTUp = false;
    bool mSkillUp = false;
    int32_t mSuccess = 1;
    bool mTapEnabled = false;

    engine::Node* mRoot = nullptr;
    engine::Node* mDetails = nullptr;
    engine::Node* mFlash = nullptr;
    // Shown together when the result is revealed.
    std::vector<engine::Node*> mRevealed;
    std::vector<engine::Node*> mUpLabels;
    AutoreleaseObject<CharaData*> mBase;
    // Cleared when the screen goes, so that actions still running on its nodes do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
