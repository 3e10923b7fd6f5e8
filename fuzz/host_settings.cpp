// The desktop app's settings file.
#include "fuzz/FuzzSupport.h"
#include "host/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeScratch("settings.json", fuzzing::text(data, size));
    host::HostSettings settings;
    std::string error;
    if (!settings.loadFile(path, error))
        FUZZ_CHECK(!error.empty());
    // Runs after a failed load too, so it must cope with whatever loadFile left in the settings;
    // no result is checked.
    settings.resolvedAssetsFolder();
    return 0;
}
