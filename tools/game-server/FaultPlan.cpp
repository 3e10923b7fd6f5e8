/*
 * Turns rule text into queued faults and hands them out one answer at a time. addFromText checks
 * the text and ends in add, which appends a run to its API name's queue; take counts down the
 * front run and removes it once used up, so runs are spent in the order they came. The queues
 * share one mutex, while parsing, describe and applyToBody work on their arguments alone. The
 * sender takes a fault first and then passes its kind to applyToBody, which alters the bytes for a
 * cut or a garble only.
 */
#include "tools/game-server/FaultPlan.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tools/game-server/ApiNames.h"

namespace game_server {

namespace {

// The two failures stay apart so that addFromText can name the allowed range for a number outside
// it and keep its general format message for other text.
enum class CountRead { Read, OutOfRange, NotANumber };

// Reads a whole number written in digits, a minus before them or not, that lies within the range.
CountRead readCount(const std::string& text, int lowest, int highest, int& value) {
    const bool negative = !text.empty() && text[0] == '-';
    // A lone "-" leaves no digits and is not a number, while "-5" is one and fails on the range
    // instead.
    const std::string digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return CountRead::NotANumber;
    // Leading zeros don't count towards the length: "007" gives "7". For "000" the search finds
    // nothing, and the minimum falls back to the last digit, giving "0".
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    const std::string significant = digits.substr(first);
    // Ten digits or more lie past every range here, and would overflow.
    if (significant.size() > 9)
        return CountRead::OutOfRange;
    const int number = (negative ? -1 : 1) * std::atoi(significant.c_str());
    if (number < lowest || number > highest)
        return CountRead::OutOfRange;
    value = number;
    return CountRead::Read;
}

}  // namespace

void FaultPlan::add(const std::string& apiName, Fault fault, int times) {
    // take() lowers the count before it compares with zero, so a run queued with 0 would go to -1
    // and stay at the front.
    if (times < 1)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    mFaults[apiName].push_back(Run{fault, times});
}

std::vector<std::pair<Fault, int>> FaultPlan::waiting(const std::string& apiName) {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::pair<Fault, int>> runs;
    auto found = mFaults.find(apiName);
    if (found != mFaults.end()) {
        for (const Run& run : found->second)
            runs.emplace_back(run.fault, run.times);
    }
    return runs;
}

std::optional<Fault> FaultPlan::take(const std::string& apiName) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mFaults.find(apiName);
    // A queue stays in the map after its last run is popped, so an empty one has to be checked as
    // well as a missing one.
    if (found == mFaults.end() || found->second.empty())
        return std::nullopt;
    Run& next = found->second.front();
    // Copied before the pop, which destroys the run that next refers to.
    const Fault fault = next.fault;
    if (--next.times == 0)
        found->second.pop_front();
    return fault;
}

bool FaultPlan::addFromText(const std::string& text, std::string& error) {
    // Every part, an empty last one too ("login:drop:" names no count).
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t colon = text.find(':', from);
        // Without a further colon the length is huge and substr stops at the end of the text.
        // After a closing colon, from equals the text's size, which substr accepts and answers
        // with an empty part.
        parts.push_back(text.substr(from, colon - from));
        if (colon == std::string::npos)
            break;
        from = colon + 1;
    }
    // Set ahead of the checks as the reason for each plain return below; narrower reasons
    // overwrite it, and success clears it.
    error = "a fault reads API:drop|cut|garble[:TIMES] or API:delay:MILLISECONDS[:TIMES]: " + text;
    if (parts.size() < 2 || parts[0].empty())
        return false;
    if (!ApiNames::isKnown(parts[0])) {
        error = "no API of the game is named " + parts[0] + ": " + text;
        return false;
    }
    Fault fault;
    // Index of the optional count: 2 in "login:drop:3", but 3 in "login:delay:250:3", where the
    // milliseconds come first.
    size_t timesAt = 2;
    if (parts[1] == "drop") {
        fault.kind = FaultKind::Drop;
    } else if (parts[1] == "cut") {
        fault.kind = FaultKind::Cut;
    } else if (parts[1] == "garble") {
        fault.kind = FaultKind::Garble;
    } else if (parts[1] == "delay") {
        fault.kind = FaultKind::Delay;
        if (parts.size() < 3)
            return false;
        const CountRead delay =
            readCount(parts[2], 0, kMaxDelayMilliseconds, fault.delayMilliseconds);
        if (delay == CountRead::OutOfRange)
            error = "a fault's MILLISECONDS is a delay from 0 to " +
                    std::to_string(kMaxDelayMilliseconds) +
                    ", the longest the app waits for an answer: " + text;
        if (delay != CountRead::Read)
            return false;
        timesAt = 3;
    } else {
        return false;
    }
    if (parts.size() > timesAt + 1)
        return false;
    int times = 1;
    // A rule spoils at least one answer: one of none would quietly inject nothing.
    if (parts.size() == timesAt + 1) {
        const CountRead count = readCount(parts[timesAt], 1, kMaxTimes, times);
        if (count == CountRead::OutOfRange)
            error =
                "a fault's TIMES is a count from 1 to " + std::to_string(kMaxTimes) + ": " + text;
        if (count != CountRead::Read)
            return false;
    }
    // Reached only after each part has passed, so refused text leaves the plan as it was.
    add(parts[0], fault, times);
    error.clear();
    return true;
}

std::string describe(const Fault& fault) {
    switch (fault.kind) {
        case FaultKind::Delay:
            return "delayed " + std::to_string(fault.delayMilliseconds) + " ms";
        case FaultKind::Drop:
            return "dropped";
        case FaultKind::Cut:
            return "cut";
        case FaultKind::Garble:
            return "garbled";
    }
    return "";
}

std::string applyToBody(FaultKind kind, const std::string& body) {
    switch (kind) {
        case FaultKind::Cut:
            return body.substr(0, body.size() / 2);
        case FaultKind::Garble: {
            // The opening brace goes first, so that no reader can take the rest as an object.
            std::string garbled = body;
            // Every seventh byte changes, from index 0, and the length stays the same: '{' (0x7b)
            // becomes '!' (0x21). An empty body stays empty.
            for (size_t i = 0; i < garbled.size(); i += 7)
                garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
            return garbled;
        }
        case FaultKind::Delay:
        case FaultKind::Drop:
            break;
    }
    return body;
}

}  // namespace game_server
