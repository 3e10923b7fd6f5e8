#include "tools/game-server/FaultPlan.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "tools/game-server/ApiNames.h"

namespace game_server {

namespace {

bool readCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return true;
}

}  // namespace

void FaultPlan::add(const std::string& apiName, Fault fault, int times) {
    if (times < 1)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    mFaults[apiName].push_back(Run{fault, times});
}

std::optional<Fault> FaultPlan::take(const std::string& apiName) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto found = mFaults.find(apiName);
    if (found == mFaults.end() || found->second.empty())
        return std::nullopt;
    Run& next = found->second.front();
    const Fault fault = next.fault;
    if (--next.times == 0)
        found->second.pop_front();
    return fault;
}

bool FaultPlan::addFromText(const std::string& text, std::string& error) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, ':');)
        parts.push_back(part);
    error = "a fault reads API:drop|cut|garble[:TIMES] or API:delay:MILLISECONDS[:TIMES]: " + text;
    if (parts.size() < 2 || parts[0].empty())
        return false;
    if (!ApiNames::isKnown(parts[0])) {
        error = "no API of the game is named " + parts[0] + ": " + text;
        return false;
    }
    Fault fault;
    size_t timesAt = 2;
    if (parts[1] == "drop") {
        fault.kind = FaultKind::Drop;
    } else if (parts[1] == "cut") {
        fault.kind = FaultKind::Cut;
    } else if (parts[1] == "garble") {
        fault.kind = FaultKind::Garble;
    } else if (parts[1] == "delay") {
        fault.kind = FaultKind::Delay;
        if (parts.size() < 3 || !readCount(parts[2], fault.delayMilliseconds))
            return false;
        timesAt = 3;
    } else {
        return false;
    }
    int times = 1;
    // A rule spoils at least one answer: one of none would quietly inject nothing.
    if (parts.size() > timesAt + 1 ||
        (parts.size() == timesAt + 1 && (!readCount(parts[timesAt], times) || times < 1)))
        return false;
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
