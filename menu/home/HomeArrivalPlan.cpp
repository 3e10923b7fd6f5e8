#include "menu/home/HomeArrivalPlan.h"

#include "engine/Clock.h"

std::vector<HomeArrivalPlan::Entry> HomeArrivalPlan::plan(const Flags& flags) {
    std::vector<Entry> steps;
    if (!flags.contactCodeConfirmed && flags.hasContactCode)
        steps.push_back({Step::ContactCodeNotice});
    if (flags.repair)
        steps.push_back({Step::SaveRepairNotice});
    if (flags.loginBonusShow)
        steps.push_back({Step::LoginBonusSheets});
    if (flags.friendPointShow)
        steps.push_back({Step::HelpedFriendMessage});
    // The sheets leave the show flag up, so fresh data without sheets still shows the page.
    if (flags.loginBonusShow)
        steps.push_back({Step::NotificationBrowser});
    for (size_t position = 0; position < flags.guides.size(); ++position) {
        const Guide& guide = flags.guides[position];
        if (guide.showed || !guide.matches)
            continue;
        steps.push_back({Step::GuidePopup, position});
        if (guide.guideID == kGachaGuideID)
            break;
    }
    steps.push_back({Step::KeepAlive});
    return steps;
}

bool HomeArrivalPlan::isLaterDay(time_t earlier, time_t now) {
    // Two separate results: a shared static buffer would compare a date with itself.
    const std::tm before = engine::Clock::localTime(earlier);
    const std::tm current = engine::Clock::localTime(now);
    if (current.tm_year != before.tm_year)
        return current.tm_year > before.tm_year;
    return current.tm_yday > before.tm_yday;
}
