#pragma once

#include <string>

// The time left of an offer, in seconds and as the text the gacha screens show.
class TimeHelper {
public:
    // start + duration - now (unix seconds); negative after the end.
    static int getTimeLeftSecond(int duration, int start);
    // "残り時間　" with days and hours, hours and minutes, minutes and seconds or seconds,
    // whichever is the largest unit left; "終了しました" below 0.
    static std::string getTimeLeftString(int seconds);
};
