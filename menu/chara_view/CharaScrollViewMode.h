#pragma once

#include <cstdint>

// The bits a screen passes when it builds its character list. Some behaviours test a whole
// value (0x14, the team-edit pick) rather than a bit.
namespace CharaScrollViewMode {

// A character in a leader or member cell of any team is in use.
constexpr int32_t InUseAnyTeam = 0x002;
// One bit of the team-edit pick (0x14).
constexpr int32_t TeamCellPick = 0x004;
// The same marking as InUseAnyTeam, for the selection screens.
constexpr int32_t InUseAnyTeamForSelection = 0x008;
constexpr int32_t MarkSelected = 0x010;
// Each entry carries its place in the scene's multiple-selection list.
constexpr int32_t MultipleSelect = 0x020;
// The list ends with the box-extension entry (index -1).
constexpr int32_t BoxExtensionCell = 0x040;
// The helper choice before a quest: friends, then guests.
constexpr int32_t Helpers = 0x080;
// Accepted friends.
constexpr int32_t Friends = 0x100;
// Pending friend requests.
constexpr int32_t FriendRequests = 0x200;
constexpr int32_t PowerUpBase = 0x400;
constexpr int32_t Evolution = 0x800;
constexpr int32_t Box = 0x1000;

// Any of these puts the list's sort settings into friend mode.
constexpr int32_t FriendModes = Helpers | Friends | FriendRequests;
// The team-edit pick: only the selected team's cells are in use, and their cost is summed.
constexpr int32_t TeamEditPick = TeamCellPick | MarkSelected;

}  // namespace CharaScrollViewMode
