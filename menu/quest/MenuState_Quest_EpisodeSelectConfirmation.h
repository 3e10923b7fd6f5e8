#pragma once

#include "menu/MenuStateBase.h"

#include <string>

namespace engine {
class Node;
}
class EpisodeData;
class URLScheme;

// One episode before its stage list: the banner, a panel with the story, the challenge
// condition and the final reward (a row too long for its plate scrolls back and forth), and the
// red start button, which pushes the stage list unless the area is not open yet. An episode
// tied to a sibling app also shows a link badge, bright once every stage is cleared: then it
// offers to open the sibling app, before that the notice page of the tie-in.
class MenuState_Quest_EpisodeSelectConfirmation : public MenuStateBase {
public:
    static MenuState_Quest_EpisodeSelectConfirmation* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

    // A heading plate and a text plate in a row of 520 × 42; a text 370 or more wide scrolls
    // for ever behind its plate's clipping, with an arrow at the plate's end.
    static engine::Node* createTextRow(const std::string& heading, const std::string& text);

protected:
    MenuState_Quest_EpisodeSelectConfirmation() = default;

private:
    engine::Node* addPanel(engine::Node* contents, const EpisodeData* episode, float height);
    void addLinkBadge(engine::Node* panel, const EpisodeData* episode);
    void onLinkBadge(const URLScheme& link, bool achieved);
};
