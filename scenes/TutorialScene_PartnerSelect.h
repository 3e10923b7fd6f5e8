#pragma once

#include <cstdint>

#include "data/CharaData.h"
#include "engine/Types.h"
#include "engine/Vector.h"
#include "scenes/TutorialScene_LocalSceneBase.h"

namespace vlt {
class Task;
}

// The partner choice: a strip of three partner pictures that the player swipes sideways or
// moves with three page buttons. The page nearest the centre line is the scene's selected
// partner, derived from the strip's position every frame; an info panel introduces it while the
// strip is at rest, and only then do the buttons act. The decision pushes the terms page; the
// first time this screen is left forward it sends tutorial step 1.
class TutorialScene_PartnerSelect : public TutorialScene_LocalSceneBase {
public:
    // Tags: the container on the content root, and the strip, the page buttons and the info
    // panel in the container.
    static constexpr int kContainerTag = 0;
    static constexpr int kCharaLayerTag = 1;
    static constexpr int kButtonLayerTag = 2;
    static constexpr int kCharaInfoTag = 3;
    // The distance between two pages of the strip.
    static constexpr float kPagePitch = 320;

    static TutorialScene_PartnerSelect* create(TutorialScene* scene);

    void initScene() override;
    // Stops a page move where it is and starts following the finger; takes every touch.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    // Snaps to the nearest page, or a page further on a fast swipe; a touch of no time does not.
    void onTouchEnded(engine::Touch* touch) override;
    // Sends tutorial step 1 unless "send_tutorial_step" says it was sent.
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    virtual bool init(TutorialScene* scene);

    // Rebuilds the info panel for the selected page.
    void createAndAddCharaInfo();
    // The partner records in table order, all five loaded.
    const engine::Vector<CharaData*>& getCharaList() const { return mCharaList; }

    // The page a released strip goes to: from the strip's x and the swipe speed (points per
    // second, positive when the finger moved left), clamped to the pages.
    static int32_t targetPage(float layerX, float speed);
    // The seconds a page move takes from the strip's x.
    static float moveDuration(float fromX, int32_t page);

protected:
    TutorialScene_PartnerSelect() = default;

private:
    using LocalSceneBase::init;

    engine::Node* container() const;
    engine::Node* charaLayer() const;
    engine::Node* buttonLayer() const;
    // Eases the strip to page from its x now, then rebuilds the info panel.
    void moveToPage(int32_t page, float fromX);
    void updateSelection(vlt::Task* task, float dt);
    void onPartnerButton(int32_t page);
    void onDecision();

    engine::Vec2 mLayerStartPosition;
    float mTouchTime = 0;
    engine::Vector<CharaData*> mCharaList;
};
