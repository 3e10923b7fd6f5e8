// The key-value store's file, as a crash, a full disk or another program may have left it.
#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::UserDefault;
    fuzzing::writeScratch(UserDefault::FILE_NAME, fuzzing::text(data, size));
    UserDefault* store = UserDefault::getInstance();
    store->setStoreFolder(fuzzing::scratchFolder());
    const std::string deviceID = store->getStringForKey("device_id", "none");
    const int version = store->getIntegerForKey("battle_resume_data_version", -1);
    store->getBoolForKey("bgm", true);

    // Whatever the file held, the store writes and reads back what it has.
    const std::string bytes("\xff\x00text", 6);
    store->setStringForKey("written", bytes);
    FUZZ_CHECK(store->flush());
    store->reload();
    FUZZ_CHECK(store->getStringForKey("written") == bytes);
    FUZZ_CHECK(store->getStringForKey("device_id", "none") == deviceID);
    FUZZ_CHECK(store->getIntegerForKey("battle_resume_data_version", -1) == version);
    return 0;
}
