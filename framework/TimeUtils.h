#pragma once

#include <cstdint>
#include <string>

namespace vlt {

// Date texts ("2016-12-01 15:00:00", "2016/12/01 15:00") read as the device's local time, as
// 32-bit unix seconds, and the period questions of every timed feature. "Now" is the engine's
// clock at the call. A period runs from just after its start up to and including its end.
class TimeUtils {
public:
    // Unix seconds of the text; 0 when it cannot be read (a date without a time of day included).
    // Years after 2037 read as 2038-01-01 00:00:00.
    static int32_t convertToTimestamp(const std::string& text);

    // start < moment <= end.
    static bool inSession(const std::string& start, const std::string& end);
    static bool inSession(const std::string& start, const std::string& end,
                          const std::string& moment);
    static bool inSession(const std::string& start, const std::string& end, int32_t moment);
    static bool inSession(int32_t start, int32_t end);
    static bool inSession(int32_t start, int32_t end, int32_t moment);

    // start < now (or moment).
    static bool isStarted(const std::string& start);
    static bool isStarted(int32_t start);
    static bool isStarted(int32_t start, int32_t moment);

    // end < now (or moment): at the very second of the end the period is still running.
    static bool isEnded(const std::string& end);
    static bool isEnded(const std::string& end, int32_t moment);
    static bool isEnded(int32_t end);
    static bool isEnded(int32_t end, int32_t moment);

    // start - now (or moment); negative once started.
    static int32_t getRemainingTimeStart(const std::string& start);
    static int32_t getRemainingTimeStart(int32_t start);
    static int32_t getRemainingTimeStart(int32_t start, int32_t moment);

    // end - now (or moment); negative once ended.
    static int32_t getRemainingTimeEnd(const std::string& end);
    static int32_t getRemainingTimeEnd(int32_t end);
    static int32_t getRemainingTimeEnd(int32_t end, int32_t moment);

    // now - moment.
    static int32_t getElapsedTime(int32_t moment);

    // "h:mm:ss"; hours are neither padded nor limited to 24.
    static std::string getTimeString(int32_t seconds);
};

}  // namespace vlt
