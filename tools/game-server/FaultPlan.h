#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game_server {

// What to do to an answer, for reliability tests.
enum class FaultKind {
    Delay,   // answer whole, after a pause
    Drop,    // close the connection after the headers: the transfer fails
    Cut,     // answer with the first half of the body only
    Garble,  // answer with bytes of the body replaced, so it no longer reads as JSON
};

struct Fault {
    FaultKind kind = FaultKind::Delay;
    int delayMilliseconds = 0;
};

// Faults waiting for the next answers of an API name, oldest first, each with the count of
// answers it still spoils. Thread-safe: tests add faults while the server answers.
class FaultPlan {
public:
    // The counts a rule's text may give: the answers it spoils, and its delay, which stays
    // within the 60 s the app waits for a whole answer (a longer one would show nothing more).
    static constexpr int kMaxTimes = 999999999;
    static constexpr int kMaxDelayMilliseconds = 60000;

    // The next `times` answers of apiName get the fault, after those queued before.
    void add(const std::string& apiName, Fault fault, int times = 1);
    // Takes the fault for the answer being sent now, if one waits.
    std::optional<Fault> take(const std::string& apiName);
    // The faults waiting for apiName, oldest first, each with the count of answers it spoils.
    std::vector<std::pair<Fault, int>> waiting(const std::string& apiName);

    // Reads "API:KIND[:TIMES]" or "API:delay:MILLISECONDS[:TIMES]" (KIND one of drop, cut,
    // garble), API one the game sends, TIMES from 1 to kMaxTimes (1 when it is left out),
    // MILLISECONDS from 0 to kMaxDelayMilliseconds. False, with a reason, for anything else.
    bool addFromText(const std::string& text, std::string& error);

private:
    struct Run {
        Fault fault;
        int times;
    };

    std::mutex mMutex;
    std::map<std::string, std::deque<Run>> mFaults;
};

// The body the fault makes of a whole answer body.
std::string applyToBody(FaultKind kind, const std::string& body);
// What the fault did to an answer, as the server's log line says it: "garbled", "delayed 250 ms".
std::string describe(const Fault& fault);

}  // namespace game_server
