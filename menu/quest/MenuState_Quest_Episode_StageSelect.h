#pragma once

#include "menu/MenuStateBase_ScrollView.h"

#include <cstdint>

class AreaStageData;
class EpisodeData;

// The stages of the selected area's episode under its banner, newest on top: the cleared ones,
// the next, and at most one beyond the stages that can be played yet. A tap on a stage that can
// be played and paid for selects it and pushes the helper choice; otherwise one window, with its
// own grey-out curtain, tells why, and a stamina shortage offers the stamina shop. Every row is
// built at once.
class MenuState_Quest_Episode_StageSelect : public MenuStateBase_ScrollView {
public:
    static MenuState_Quest_Episode_StageSelect* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // Every child of the list's container is tested, in child order, the banner too.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    virtual int32_t getAppearStageCount() const { return mAppearStageCount; }

protected:
    MenuState_Quest_Episode_StageSelect() = default;

private:
    void addRows(engine::Node* container, const EpisodeData* episode, const AreaStageData* stages,
                 float titleHeight) const;

    int32_t mAppearStageCount = 0;
};
