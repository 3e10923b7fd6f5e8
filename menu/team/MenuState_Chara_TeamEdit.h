#pragma once

#include "data/CellPosition.h"
#include "engine/Vector.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine
class MenuCharaLeaderSkillWindow;
class MenuStandardButton;
class MenuTeamNameWindow;
class TeamData;

// The team editor (MenuState 26): every team as a page of a wrap-around carousel, the page on
// screen always the team in use. Drag and drop between cells, a tap opens the member picker
// (27), a long press the character's details (29); the change-leader and remove modes; renaming
// a team through its plate. Edits change the teams at once and flag them; they are sent when the
// screen is left. The touch handling is in MenuState_Chara_TeamEditTouch.cpp.
class MenuState_Chara_TeamEdit : public MenuStateBase {
public:
    enum class LocalScene : int32_t {
        Normal = 0,
        // The page strip slides to another team; every touch is refused.
        TeamChange = 1,
        // The next tapped leader or member cell becomes the leader.
        ChangeLeader = 2,
        // Tapped member cells are emptied.
        RemoveChara = 3,
    };

    // Tags of the editor's nodes; the scene's own children are tagged kDraggedIconTag,
    // kLongPressTimerTag and, during a rename, 40 + team and 50 + team.
    static constexpr int kEditorTag = 4;
    static constexpr int kStripTag = 6;
    static constexpr int kPanelTag = 7;
    static constexpr int kDraggedIconTag = 8;
    static constexpr int kLongPressTimerTag = 9;
    static constexpr int kDotRowTag = 10;
    static constexpr int kDotZoneRowTag = 11;
    static constexpr float kEditorHeight = 687;
    static constexpr float kLongPressSeconds = 0.4f;

    static MenuState_Chara_TeamEdit* create(MenuScene* scene);
    ~MenuState_Chara_TeamEdit() override;

    bool init(MenuScene* scene) override;
    void destroy() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    bool isAfterLoadRequired() override;
    void afterLoad(const Continuation& continuation) override;

    void setLocalScene(LocalScene mode);
    LocalScene getLocalScene() const { return mLocalScene; }
    // Shows the next team (the arrow on the right).
    void moveLeftTeam();
    // Shows the previous team (the arrow on the left).
    void moveRightTeam();
    void changeSelectedTeamIndex(int teamID);
    void playTeamChangeAnimation(int teamID);
    // Rebuilds the icon of a cell of the team in use in the look of its role.
    void updateChara(CellPosition cell);
    // The icon of a cell on team's page; null when there is none.
    engine::Node* getCharaSprite(int team, CellPosition cell) const;
    int getInterval() const;
    // The value label of an element row (0 to 4) on the page of the team in use.
    void setSTValue(int elementRow, const std::string& text);

    // The pages in carousel order, leftmost first.
    const engine::Vector<engine::Node*>& getTeamNodes() const { return mTeamNodes; }
    float getTeamOffsetX() const { return mTeamOffsetX; }

protected:
    MenuState_Chara_TeamEdit() = default;

private:
    engine::Node* buildPage(int teamID);
    void buildModeButtons(engine::Node* editor);
    void buildDots(engine::Node* editor, int teamCount);
    void buildArrows(engine::Node* editor);
    void arrangeWrapAround();
    void showDots(int selected);
    engine::Node* strip() const;
    engine::Node* panelOf(int team) const;
    TeamData* selectedTeam() const;
    // The place in the carousel of the team with that ID, and of the team in use.
    int positionOf(int teamID) const;
    int selectedPosition() const;
    void showValues(int teamID);

    // Touch handling (MenuState_Chara_TeamEditTouch.cpp).
    bool touchDotZone(engine::Touch* touch);
    void stepCarouselTo(int teamID);
    int hitCell(engine::Touch* touch) const;
    void startLongPressTimer(int cellIndex);
    void removeLongPressTimer();
    void onLongPress(int cellIndex);
    void startDrag(engine::Touch* touch, int cellIndex);
    void drop(engine::Touch* touch, int cellIndex);
    void endModeTap(engine::Touch* touch);
    void onChangeLeaderButton();
    void onRemoveCharaButton();
    void onArrow(bool left);

    bool mIsChangeTeam = false;
    bool mIsDragging = false;
    bool mIsLongPress = false;
    LocalScene mLocalScene = LocalScene::Normal;
    MenuStandardButton* mChangeLeaderButton = nullptr;
    MenuStandardButton* mRemoveCharaButton = nullptr;
    // The team IDs in page order, ascending; the lists below are indexed by page.
    std::vector<int32_t> mTeamIDs;
    std::vector<MenuTeamNameWindow*> mTeamNameWindows;
    std::vector<engine::Label*> mSTLabels;
    std::vector<MenuCharaLeaderSkillWindow*> mLeaderSkillWindows;
    engine::Vector<engine::Node*> mTeamNodes;
    float mTeamOffsetX = 0;
};
