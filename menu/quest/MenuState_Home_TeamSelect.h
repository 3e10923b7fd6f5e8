#pragma once

#include "engine/Types.h"
#include "engine/Vector.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <vector>

class AreaData;
namespace engine {
class Node;
}

// The team check before a quest: what the quest is (area icon, stage name, stamina cost,
// category badge, the kinds of items it drops, the episode's condition), the ring of team pages
// to pick the team that goes, the story button once a story may be seen again, and the
// departure, which the area's challenge conditions may refuse. Nothing is sent from here.
class MenuState_Home_TeamSelect : public MenuStateBase {
public:
    static constexpr const char* kGroupName = "group";
    static constexpr const char* kStartButtonName = "quest_start_button";
    static constexpr int kContainerTag = 6;

    static MenuState_Home_TeamSelect* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // A swipe of more than 50 points between press and release moves one team on or back.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Ignored while a window is queued.
    void goBack() override;

    // The distance between two pages.
    int getInterval() const;
    // Shows the team (a team key) unless the pages move: the slide, the battle team index and
    // the departure button's look.
    void changeSelectedTeamIndex(int32_t index);
    void playTeamChangeAnimation();
    // One step to the next team (the pages move left) and to the previous one.
    void moveLeftTeam();
    void moveRightTeam();
    void scrollPages();
    void handleMoveLogic(engine::Touch* touch);

    // The selected battle team against the conditions of the menu scene's area; false for an
    // unknown area.
    bool isCondisionMatch() const;
    bool isMatchElement(const AreaData* area, int position) const;
    bool isSetChara(const AreaData* area, int position) const;

protected:
    MenuState_Home_TeamSelect() = default;

private:
    using MenuStateBase::init;

    engine::Node* buildStagePanel(int32_t stageID);
    void addStoryButton(engine::Node* panel, bool prologue, bool epilogue);
    void onStoryTapped(bool prologue, bool epilogue);
    void onDepartureTapped(int32_t stageID);
    void refuseDeparture();
    // One page per team, in the order of teamIDs.
    void buildPages(engine::Node* container, const std::vector<int32_t>& teamIDs);
    void addArrows(engine::Node* group);
    void arrangeRingForFirstView();
    // Applies a ring step of the pure rules to the page nodes.
    void rotatePages(bool toNext);
    // The ID of the team that many places on in the ring from the battle team; only with teams.
    int32_t neighbourTeamID(int32_t steps) const;
    engine::Node* group() const;

    bool mIsMoving = false;
    int32_t mMoveDirection = 0;
    engine::Vec2 mTouchBeganPoint;
    engine::Vector<engine::Node*> mTeamPages;
    float mPagesPositionX = 0;
};
