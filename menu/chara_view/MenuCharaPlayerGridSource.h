#pragma once

#include "menu/chara_view/MenuCharaGridSource.h"

class MenuScene;
class TeamData;

// The grid's view of the player's state: the records and teams of UserData, the device clock
// and the selections of the menu scene (none without a scene).
class MenuCharaPlayerGridSource : public MenuCharaGridSource {
public:
    explicit MenuCharaPlayerGridSource(MenuScene* scene) : mScene(scene) {}

    int32_t getCharaCount(CharaOwnerType owner) const override;
    MenuCharaGridRecord getRecord(int32_t index, CharaOwnerType owner) const override;
    std::vector<int32_t> getTeamIDs() const override;
    std::vector<int32_t> getTeamMembers(int32_t teamID) const override;
    std::vector<int32_t> getSelectedTeamMembers() const override;
    int32_t getUserRank() const override;
    int64_t getNow() const override;
    std::vector<int32_t> getGuestNum() const override;
    std::vector<int32_t> getCharaMultipleSelectData() const override;

private:
    static std::vector<int32_t> membersOf(const TeamData* team);

    MenuScene* mScene;
};
