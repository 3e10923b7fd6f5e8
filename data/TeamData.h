#pragma once

#include "data/CellPosition.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "json/Json.h"

#include <array>
#include <cstdint>
#include <string>

class CharaData;

// One team: ID, name, nine cells on a 3×3 grid, each a character record with a role, and the
// change flag of the team editor. Leader and member cells hold the box's own records; empty and
// friend cells hold a placeholder of chara ID 0. A team always has nine cells. Main thread only.
class TeamData : public engine::Ref {
public:
    // The role of a cell; the number is the one the server's positions imply.
    enum class Type : int32_t {
        Empty = 0,
        Member = 1,
        Leader = 2,
        Friend = 3,
    };

    static constexpr int32_t kCellCount = 9;

    // A team read from a team object of the server or the store. Autoreleased; null when init
    // fails.
    static TeamData* create(json11::Json json);

    ~TeamData() override;

    virtual bool init() { return true; }
    // Reads "team_id", "team_name" and the nine cells from "id", "leader_pos" and "friend_pos"
    // (friend only where the ID is negative, leader only where it is not). A cell past the end of
    // a short "id" list becomes an empty cell. So does a unique ID the box does not hold, but
    // the team keeps that ID (and its leader place) for getJsonData until the cell is edited, so
    // the member comes back once the box holds it again.
    virtual bool init(json11::Json json);
    virtual int32_t getIndex() const { return mTeamID; }
    virtual std::string getTeamName() const { return mTeamName; }
    virtual void setTeamName(const std::string& teamName) { mTeamName = teamName; }
    virtual bool getChangeFlag() const { return mChangeFlag; }
    virtual void setChangeFlag(bool changeFlag) { mChangeFlag = changeFlag; }

    // Puts the record into the cell; the role stays.
    void setChara(CellPosition cell, CharaData* chara);
    // Exchanges the records of two cells; the roles stay with the cells.
    void swapChara(CellPosition a, CellPosition b);
    CharaData* getChara(CellPosition cell) const;
    CharaData* getChara(int index) const;
    void setType(CellPosition cell, Type type);
    Type getType(CellPosition cell) const;
    // The first leader (or friend) cell, scanning column by column; (0, 0) when there is none.
    CellPosition getLeaderPos() const { return findFirst(Type::Leader); }
    CellPosition getFriendPos() const { return findFirst(Type::Friend); }
    // The record of the leader cell; a team without a leader answers with cell (0, 0).
    CharaData* getLeaderChara() const { return getChara(getLeaderPos()); }
    // The record of the friend cell; null when no cell is the friend's: such a team has no
    // friend, so nothing of cell (0, 0) counts as the friend's.
    CharaData* getFriendChara() const;
    // {"friend_pos", "id" (nine unique IDs, -1 for empty and friend cells), "leader_pos",
    // "team_id", "team_name"}: what the server sends and "change_team" carries. An empty cell
    // that kept a member the box lacked writes that member's unique ID.
    json11::Json getJsonData() const;

protected:
    TeamData();

private:
    static bool isCell(CellPosition cell);
    CellPosition findFirst(Type type) const;
    // Sets the cell list to nine placeholders, every role empty, nothing kept.
    void clearCells();
    // An edit of the cell replaces what it kept.
    void forgetAbsentMember(CellPosition cell);

    int32_t mTeamID = 0;
    std::string mTeamName;
    bool mChangeFlag = false;
    engine::Vector<CharaData*> mCharas;
    std::array<Type, kCellCount> mTypes{};
    // Per cell, the unique ID of a member the box did not hold when the team was read; -1 none.
    std::array<int32_t, kCellCount> mAbsentUniqueIDs{};
    // The cell of such a member that was the leader; -1 none.
    int32_t mAbsentLeaderIndex = -1;
};
