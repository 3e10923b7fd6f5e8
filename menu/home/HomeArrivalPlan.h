#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <vector>

// The popups the home screen queues on arrival, in their order, from the flags and guides as
// they stand when the queue is built.
class HomeArrivalPlan {
public:
    enum class Step {
        ContactCodeNotice,
        SaveRepairNotice,
        LoginBonusSheets,
        HelpedFriendMessage,
        NotificationBrowser,
        GuidePopup,
        KeepAlive,
    };
    // One queued step; guidePosition is the guide's position in the guide list (GuidePopup only).
    struct Entry {
        Step step;
        size_t guidePosition = 0;
        bool operator==(const Entry& other) const {
            return step == other.step && guidePosition == other.guidePosition;
        }
    };
    struct Guide {
        int32_t guideID = 0;
        bool showed = false;
        bool matches = false;
    };
    struct Flags {
        bool contactCodeConfirmed = false;
        bool hasContactCode = false;
        bool repair = false;
        bool loginBonusShow = false;
        bool friendPointShow = false;
        // In list order, after the day's reset.
        std::vector<Guide> guides;
    };

    // The guide whose popup ends the walk through the guides (its button leads to the gacha).
    static constexpr int32_t kGachaGuideID = 1;

    // Contact code (never confirmed, not empty), repair, the login-bonus sheets, the helper
    // report, the notices page (after fresh login-bonus data), each unshown matching guide in
    // list order up to the gacha guide, and last the keep-alive step.
    static std::vector<Entry> plan(const Flags& flags);
    // True when now falls on a later local calendar day (year, then day of the year) than
    // earlier, in the clock's time zone.
    static bool isLaterDay(time_t earlier, time_t now);
};
