// The raw deflate streams inside the server envelope.
#include "fuzz/FuzzSupport.h"
#include "net/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Starts non-empty so that the check after a failure shows Inflate cleared it, not that it was
    // empty from the beginning.
    std::string out = "left over";
    std::string error;
    if (Crypto::Inflate(data, size, out, error)) {
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(out.size() <= Crypto::INFLATE_LIMIT);
    } else {
        FUZZ_CHECK(out.empty());
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
