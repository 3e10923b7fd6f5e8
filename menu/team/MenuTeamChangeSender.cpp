/*
 * Collects the teams whose change flag is set and sends them in one request while a screen change
 * waits. The flags in UserData are the shared state: the editing screens set them,
 * isAnyTeamChanged decides from them whether to send, and changeTeamBody picks the teams by them.
 * The screen change goes on through the continuation, which runs after an accepted answer.
 */
#include "menu/team/MenuTeamChangeSender.h"

#include "app/GameManager.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "framework/AutoreleaseObject.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"

namespace {

constexpr const char* kApiName = "change_team";

std::vector<const TeamData*> playerTeams() {
    const UserData& user = UserData::getInstance();
    std::vector<const TeamData*> teams;
    for (int32_t id : user.getTeamIDs())
        teams.push_back(user.getTeam(id));
    return teams;
}

}  // namespace

bool MenuTeamChangeSender::isAnyTeamChanged() {
    for (const TeamData* team : playerTeams()) {
        if (team != nullptr && team->getChangeFlag())
            return true;
    }
    return false;
}

void MenuTeamChangeSender::clearChangeFlags() {
    UserData& user = UserData::getInstance();
    for (int32_t id : user.getTeamIDs())
        user.getTeam(id)->setChangeFlag(false);
}

// With three teams of which the second is flagged, "data" holds one object; with none flagged it
// is an empty array, while "using_team" is still sent.
json11::Json MenuTeamChangeSender::changeTeamBody(const std::vector<const TeamData*>& teams,
                                                  int usingTeam) {
    json11::Json::array data;
    for (const TeamData* team : teams) {
        if (team != nullptr && team->getChangeFlag())
            data.push_back(team->getJsonData());
    }
    return json11::Json::object{
        {"team_info", json11::Json::object{{"using_team", usingTeam}, {"data", data}}}};
}

void MenuTeamChangeSender::send(MenuScene* scene, MenuStateBase* screen,
                                const MenuStateBase::Continuation& continuation) {
    sendUntilAccepted(
        scene, screen, kApiName,
        changeTeamBody(playerTeams(), UserData::getInstance().getSelectedTeamIndex()),
        [] { UserData::getInstance().saveTeamList(); }, continuation);
}

void MenuTeamChangeSender::sendUntilAccepted(MenuScene* scene, MenuStateBase* screen,
                                             const std::string& apiName, const json11::Json& body,
                                             const std::function<void()>& afterApply,
                                             const MenuStateBase::Continuation& continuation) {
    // The callback runs after this function has returned, so it captures this holder, afterApply
    // and the continuation by value.
    AutoreleaseObject<MenuStateBase*> kept;
    kept = screen;
    GameManager::getInstance().apiHelper(
        scene, apiName, body,
        [scene, kept, afterApply, continuation](vlt::Task* task, const json11::Json& answer) {
            // Returning here leaves the indicator, the task and the continuation alone, so the
            // screen change keeps waiting.
            if (answer["result_code"].int_value() != 0) {
                scene->createAndAddRetryWindow();
                return;
            }
            GameManager& manager = GameManager::getInstance();
            // The answer is applied before afterApply, so that send stores the updated team list.
            manager.updateData(answer);
            if (afterApply)
                afterApply();
            scene->removeIndicator();
            manager.nextRequest();
            continuation(false);
            // The task goes last, once everything the callback captured has been used.
            task->removeFromParent();
        });
}
