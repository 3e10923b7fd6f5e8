#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <cstdint>
#include <string>

class CharaData;

// The 560 × 168 panel of a friend or guest helper, placed by its top centre: the leader
// character's icon (level always in digits), the owner's name on a plate, the owner's rank, the
// favourite mark of a friend, and on request the friend mark and how long ago the owner last
// played.
class MenuFriendWindow : public engine::ui::Scale9Sprite {
public:
    // The text-table text of how long ago, for seconds elapsed since the owner's last play: a
    // clock behind the server (below 0) reads as no time at all, not as a negative count.
    static std::string lastPlayTimeText(int64_t elapsedSeconds);

    // data is a FriendData or GuestData; owner parts of another record are left out. Null when
    // the frame cannot be set or data is null.
    static MenuFriendWindow* create(CharaData* data, bool withFriendInfo);

    virtual bool init(CharaData* data, bool withFriendInfo);

protected:
    MenuFriendWindow() = default;

private:
    using engine::ui::Scale9Sprite::init;
};
