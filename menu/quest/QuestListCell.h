#pragma once

#include "menu/MenuState.h"
#include "menu/quest/QuestRules.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine
class MenuScene;

// The pieces the quest lists share: the cleared and new badges, the blink of a new mark, the
// per-frame tickers of remaining-time labels and the area cell of the area and event lists.
class QuestListCell {
public:
    // Whether a campaign mark carries its own remaining time (the main-story list) or not.
    enum class CampaignTime { Shown, NotShown };

    // Names of the labels that a ticker looks up in its cell.
    static constexpr const char* kCampaignMarkName = "dropText";
    static constexpr const char* kRemainingTimeName = "leastDaysText";

    // The cleared badge, or the new badge blinking for ever, anchored middle-left with cascading
    // opacity; null for none.
    static engine::Node* createBadge(QuestRules::Badge badge);
    // Fades to 70 over 1 s and back to 255 over 1 s, for ever.
    static void blinkForever(engine::Node* node);
    // Calls tick once per frame, from the next frame on, for as long as node runs its actions.
    static void tickEveryFrame(engine::Node* node, const std::function<void()>& tick);

    // The cell of area areaID, index index, added to container: the frame (tagged with the
    // index) with the area's name and picture when it has a row, and a mark for every running
    // campaign on the area; with CampaignTime::Shown, each mark also gets its remaining time,
    // removed together with the first mark once the campaign ends. Ended area events are then
    // erased. Returns the frame, on which the caller hangs the rest; null when the frame picture is
    // missing.
    static engine::Node* createAreaCell(engine::Node* container, int index, float topPadding,
                                        int32_t areaID, CampaignTime campaignTime);
    // A remaining-time label for the cell frame, named kRemainingTimeName, anchored
    // middle-right at (width - 10, 20); the caller styles it.
    static engine::Label* createRemainingTimeLabel(engine::Node* frame, int64_t seconds);
    // A tap on a list's area: it becomes the selected area of the menu scene and of the game
    // manager, and next is pushed.
    static void selectArea(MenuScene* scene, int32_t areaID, MenuState next);
    // The banner "ep%04d.png" of an episode; null (logged) when the picture cannot be loaded.
    static engine::Sprite* createEpisodeBanner(int32_t episodeID);
    // seconds as the remaining-time text, clamped to the range of the text's figures.
    static std::string timeText(int64_t seconds);
};
