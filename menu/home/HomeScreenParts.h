#pragma once

#include "engine/Types.h"
#include "menu/MenuState.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine
namespace vlt {
class Task;
}
class MenuScene;
class MenuStandardButton;
class MenuStateTemplate_ScrollView;
class MissionData;
class MyScrollView;

// The pieces the gift box and mission screens share: the list chrome and cell slots, the new
// mark, the message window over the dimmed blocker, the endings of their requests, and the
// mission cell and details body that the open and the received screens build alike.
namespace home_parts {

// Every list slot is 560 × 104 with 16 between slots, anchored at its top middle at x 344.
constexpr float kCellWidth = 560;
constexpr float kCellHeight = 104;
constexpr float kCellGap = 16;
constexpr const char* kFont = "scmarugo.ttf";

// The text of key in the text table.
std::string text(const std::string& key);
engine::Label* createLabel(const std::string& text, float size);

// Header full and footer with the tabs only, both animated.
void setListHeaderAndFooter(MenuScene* scene);
// The 140 × 60 button at the contents node's top right (590, -38), drawn above the list.
MenuStandardButton* addCornerButton(MenuScene* scene, const std::string& label,
                                    const std::function<void()>& callback);

// The frame of cell index: a 560 × 104 nine-slice tagged with the index, added to container
// with its top middle at (344, container height - topPadding - index × 120).
engine::ui::Scale9Sprite* createCellFrame(const std::string& frameName, engine::Node* container,
                                          int index, float topPadding);
// The y of slot index's top edge in container.
float slotTop(const engine::Node* container, int index, float topPadding);
// The mark of an unread gift or a new mission at the frame's top left, blinking for ever.
void addNewMark(engine::Node* frame);
// A picture of the menu sheets, opacity cascading, added to parent; null (nothing added) for "".
engine::Sprite* addPicture(engine::Node* parent, const std::string& frameName,
                           const engine::Vec2& anchor, const engine::Vec2& position);

// The built cell of index in the list, or null.
engine::Node* builtCell(MyScrollView* view, int index);
// Whether the touch ends inside the cell's box.
bool endsInside(const engine::Node* cell, engine::Touch* touch);

// The 545 × 312 text frame of the details screens.
engine::ui::Scale9Sprite* createTextFrame();

// The end of a request: the busy indicator goes, the next queued request is sent and the
// polling task ends.
void finishRequest(MenuScene* scene, vlt::Task* task);
// For a character reward: when the player's box has no room, shows the box-full window and
// answers true (the caller sends nothing).
bool refuseWhenBoxIsFull(MenuScene* scene);
// The retry window of a failed answer: yes sends the request again, no runs onNo and then ends
// the request.
void offerRetry(MenuScene* scene, vlt::Task* task, const std::function<void()>& onNo);

// What tells the two mission lists apart.
struct MissionList {
    const char* titleKey;
    const char* switchKey;
    // The list the corner button replaces this one by.
    MenuState switchTarget;
    // The details screen a tap opens.
    MenuState tapTarget;
    // The received missions rather than the open ones.
    bool received;
};
// The mission at index of the list as it is now; null past its end.
const MissionData* missionAt(const MissionList& list, int index);
// Builds a mission list screen: title bar, header and footer, the switch button and the list
// of the stored missions made by cellBuilder. False when the screen's base cannot be built.
bool initMissionList(MenuStateTemplate_ScrollView* screen, MenuScene* scene,
                     const MissionList& list,
                     const std::function<void(engine::Node*, int, float)>& cellBuilder);
// One mission cell; nothing for an index past the list's end (the open list keeps its count
// from creation while the fetched list may be shorter).
void createMissionCell(engine::Node* container, int index, float topPadding,
                       const MissionList& list);
// A touch that began on cell index and ended on it opens the mission's details.
void openTouchedMission(MenuScene* scene, MyScrollView* view, int index, engine::Touch* touch,
                        const MissionList& list);
// The body of a mission's details, under the title bar already in the contents node: a holder
// with the framed title and description and the reward picture, placed in the middle of the
// area below the bar. The received screen anchors the description at its middle and adds the
// "received already" note. The holder is returned so that a button can join it at its bottom.
engine::Node* createMissionDetails(MenuScene* scene, const MissionData& mission,
                                   bool receivedScreen);

}  // namespace home_parts
