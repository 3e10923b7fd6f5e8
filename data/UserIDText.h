#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// How a user ID is shown: three groups of at least three digits, "%03d.%03d.%03d" of
// ID / 1000000, (ID / 1000) mod 1000 and ID mod 1000; 123456789 gives 123.456.789.
namespace UserIDText {

inline std::string format(int32_t userID) {
    char text[48];
    std::snprintf(text, sizeof text, "%03d.%03d.%03d", userID / 1000000, (userID / 1000) % 1000,
                  userID % 1000);
    return text;
}

}  // namespace UserIDText
