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
    for (int id = 0; id < user.getTeamCount(); ++id)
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
    for (int i = 0; i < user.getTeamCount(); ++i) {
        if (TeamData* team = user.getTeam(i))
            team->setChangeFlag(false);
    }
}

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
    const json11::Json body =
        changeTeamBody(playerTeams(), UserData::getInstance().getSelectedTeamIndex());
    scene->createAndAddIndicator();
    GameManager::getInstance().sendRequest(kApiName, body);
    AutoreleaseObject<MenuStateBase*> kept;
    kept = screen;
    scene->addChild(vlt::Task::create([scene, kept, continuation](vlt::Task* task, float) {
        GameManager& manager = GameManager::getInstance();
        if (!manager.isResponseData(kApiName))
            return;
        const json11::Json answer = manager.getAPIClient().GetResponseData();
        if (!scene->checkResultCode(answer["result_code"].int_value()))
            return;
        if (answer["result_code"].int_value() != 0) {
            scene->createAndAddRetryWindow();
            return;
        }
        manager.updateData(answer);
        UserData::getInstance().saveTeamList();
        scene->removeIndicator();
        manager.nextRequest();
        continuation(false);
        task->removeFromParent();
    }));
}
