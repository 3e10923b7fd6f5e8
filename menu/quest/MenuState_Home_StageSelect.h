#pragma once

#include "data/AreaStageData.h"
#include "framework/AutoreleaseObject.h"
#include "menu/MenuStateTemplate_ScrollView.h"

#include <cstdint>

class StageData;

// The stages of the selected area, newest on top under a header with the area's banner and
// name. A main area lists its cleared stages and the next one, other areas every stage. A tap
// on a stage that passes the count-limit and stamina checks selects it and pushes the helper
// choice; otherwise one window tells why, and a stamina shortage offers the stamina shop.
class MenuState_Home_StageSelect : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_StageSelect* create(MenuScene* scene);

    using MenuStateTemplate_ScrollView::init;
    // Ended area events are erased (and stored) before anything is read.
    bool init(MenuScene* scene) override;
    void onTouchEnded(engine::Touch* touch) override;

    virtual AutoreleaseObject<AreaStageData*> getAreaStageData() const { return mAreaStageData; }
    virtual int32_t getAppearStageCount() const { return mAppearStageCount; }
    virtual bool getStaminaHalf() const { return mStaminaHalf; }

protected:
    MenuState_Home_StageSelect() = default;

private:
    // The stage of row (1 … appear count); null when the position lies outside the area.
    const StageData* stageOfRow(int row) const;
    void buildRow(engine::Node* container, int row, float topPadding) const;
    void buildHeader(engine::Node* container, float topPadding) const;

    AutoreleaseObject<AreaStageData*> mAreaStageData;
    int32_t mAppearStageCount = 0;
    bool mStaminaHalf = false;
};
