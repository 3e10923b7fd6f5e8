#pragma once

#include "json/Json.h"

#include <string>
#include <vector>

class MenuScene;
class MenuTeamNameWindow;

// The rename panel of a team's name plate in the team editor: a curtain (scene tag 40 + team)
// and the team name window (scene tag 50 + team) with a ten-character field and "decision",
// which sends "change_team_name". The plate shows the new name once the server accepted it; a
// refused name brings up the NG-word window and leaves the panel open. Unsent team edits survive
// the answer.
class MenuTeamNameChange {
public:
    static constexpr int kCurtainTagBase = 40;
    static constexpr int kWindowTagBase = 50;
    static constexpr int kMaxLength = 10;
    // The NG-word window's fixed drawing level; it is added to the scene outside the window
    // queue and takes no level from the order manager.
    static constexpr float kRefusalLevel = 1002;

    // Opens the panel for team teamID, whose plate is plate.
    static void open(MenuScene* scene, MenuTeamNameWindow* plate, int teamID);

    // What is written back after an accepted rename when some team was flagged: {"data": the
    // renamed team's object taken before the answer, with "team_name" = name, then the objects
    // of the other flagged teams, as they were before the answer}. "data" is empty when no team
    // was flagged, and the answer then stands alone.
    static json11::Json writeBack(const json11::Json& renamedTeam, const std::string& name,
                                  const std::vector<json11::Json>& flaggedTeams);
};
