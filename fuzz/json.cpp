// JSON texts: server answers, stored sections, bridge answers and settings all go through parse.
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "json/Json.h"

namespace {

// Parse errors are logged, so their text is one of the fixed kinds and an offset, never input.
bool isPlainError(const std::string& error) {
    static const char* const kinds[] = {"syntax error at byte ", "unexpected end of input at byte ",
                                        "number out of range at byte ", "invalid JSON at byte ",
                                        "NUL byte at byte "};
    if (error == "exceeded maximum nesting depth" || error == "invalid JSON")
        return true;
    for (const char* kind : kinds) {
        const size_t length = std::strlen(kind);
        if (error.compare(0, length, kind) == 0 && error.size() > length &&
            error.find_first_not_of("0123456789", length) == std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using json11::Json;
    const std::string text = fuzzing::text(data, size);
    std::string error;
    const Json value = Json::parse(text, error);
    if (!error.empty()) {
        FUZZ_CHECK(value.is_null());
        FUZZ_CHECK(isPlainError(error));
        return 0;
    }
    // What the game writes it must read back as the same value.
    const std::string dumped = value.dump();
    const Json again = Json::parse(dumped, error);
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(again == value);
    return 0;
}
