#pragma once

#include "menu/MenuScene.h"

// What the badge of each footer tab counts: the footer builds its badges with it and the
// header refresh updates them every second.
class MenuTabBadge {
public:
    // Home and Friend show a mark without a number.
    static bool isMarkOnly(MainMenu tab);
    // Home: unread gifts and achieved missions not yet received; Chara: new characters; Shop:
    // never; Gacha: single friend-point draws the player can pay for (0 without a friend-point
    // offer or with a free one); Friend: requests waiting for an answer.
    static int value(MainMenu tab);
};
