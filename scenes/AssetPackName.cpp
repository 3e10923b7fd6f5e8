/*
 * isSafe judges a single name, and safeNames applies it to each element of a JSON array.
 */
#include "scenes/AssetPackName.h"

#include "engine/Log.h"

namespace AssetPackName {

bool isSafe(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (const char c : name) {
        // As a signed char, a UTF-8 byte such as 0xE3 would be -29 and fail the test below 0x20.
        // The unsigned value is 227, so names outside ASCII pass.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

std::vector<std::string> safeNames(const json11::Json& names, const char* origin) {
    std::vector<std::string> safe;
    for (const json11::Json& name : names.array_items()) {
        if (name.is_string() && isSafe(name.string_value())) {
            safe.push_back(name.string_value());
        } else {
            engine::log("AssetPackName: %s holds an unusable pack name %s; it is left out", origin,
                        name.dump().c_str());
        }
    }
    return safe;
}

}  // namespace AssetPackName
