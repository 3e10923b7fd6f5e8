#pragma once

#include "json/Json.h"
#include "menu/MenuStateBase.h"

#include <functional>
#include <string>
#include <vector>

class MenuScene;
class TeamData;

// The leaving hooks of the screens that edit teams: whether any team carries unsent edits, and
// the request "change_team" that sends every flagged team before the screen change goes on.
// The send never clears a flag: only records rebuilt from the answer's "team_info" are clean.
class MenuTeamChangeSender {
public:
    // isAfterLoadRequired of those screens: some team of the player is flagged.
    static bool isAnyTeamChanged();
    // Drops the flag of every team of the player (pages that show a character start so).
    static void clearChangeFlags();
    // {"team_info": {"using_team", "data": the flagged teams' objects}}, teams given in team-ID
    // order.
    static json11::Json changeTeamBody(const std::vector<const TeamData*>& teams, int usingTeam);
    // afterLoad of those screens: sends the flagged teams behind the busy indicator; the
    // continuation runs once the server accepted them, after the answer was applied and the
    // team list stored. Any other answer offers the retry, with no way to give up; codes with a
    // system-wide meaning are the scene's. The screen is kept until then.
    static void send(MenuScene* scene, MenuStateBase* screen,
                     const MenuStateBase::Continuation& continuation);
    // The leaving request of those screens: apiName with body behind the busy indicator; once
    // the server accepted it the answer is applied, afterApply (may be empty) runs and then the
    // continuation. Any other answer offers the retry, with no way to give up; codes with a
    // system-wide meaning are the scene's. The screen is kept until then.
    static void sendUntilAccepted(MenuScene* scene, MenuStateBase* screen,
                                  const std::string& apiName, const json11::Json& body,
                                  const std::function<void()>& afterApply,
                                  const MenuStateBase::Continuation& continuation);
};
