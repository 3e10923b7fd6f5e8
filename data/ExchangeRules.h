#pragma once

#include "data/UserData.h"

#include <cstdint>
#include <ctime>
#include <string>

// The count and deadline rules of an exchange offer. The client never resets a count itself:
// the reset type only names the period in a note. now is the device's clock, never the server's.
class ExchangeRules {
public:
    // The countdown replaces the date when at most this many seconds are left.
    static constexpr int64_t kCountdownSeconds = 86399;

    // How the count line of the offer list reads.
    enum class CountLook { Remaining, Exhausted, Unlimited };
    struct CountLine {
        std::string text;
        CountLook look = CountLook::Remaining;
    };

    // A maximum of 0 is unlimited, whatever the count says.
    static bool isExhausted(const UserData::ExchangeData& offer);
    static CountLine countLine(const UserData::ExchangeData& offer);
    // The offer list counts an offer ended at its end time itself.
    static bool hasEndedForList(int32_t endTime, time_t now);
    // The details screen counts the deadline passed only after the end time.
    static bool hasDeadlinePassed(int32_t endTime, time_t now);
    static bool showsCountdown(int32_t endTime, time_t now);
    // The period note under the deadline; "" for reset types without one (0 hides the note).
    static std::string resetNote(int32_t resetType);
};
