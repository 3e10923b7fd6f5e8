// Downloaded asset packs: ustar archives indexed and unpacked by the downloader.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "host/PackArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string archive = fuzzing::writeScratch("pack.tar", fuzzing::text(data, size));
    const std::string folder = fuzzing::scratchFolder() + "pack/";
    std::error_code ignored;
    // Files left by the previous input would let the existence check below pass without this
    // archive having written them.
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);

    std::vector<host::PackArchive::Member> members;
    std::string error;
    const bool indexed = host::PackArchive::index(archive, members, error);
    // Refusing an archive without giving a reason counts as a failure.
    FUZZ_CHECK(indexed || !error.empty());
    for (const host::PackArchive::Member& member : members) {
        FUZZ_CHECK(!member.name.empty() && member.name.front() != '/');
        // A member's bytes have to lie inside the input: in one of 1024 bytes, a member at offset
        // 512 can have at most 512 bytes.
        FUZZ_CHECK(member.offset + member.size <= size);
    }
    if (host::PackArchive::unpack(archive, folder, error)) {
        // unpack may not accept what index refused.
        FUZZ_CHECK(indexed);
        for (const host::PackArchive::Member& member : members)
            FUZZ_CHECK(fs::exists(folder + member.name));
    }
    // Nothing is ever written outside the pack's folder.
    for (const auto& entry : fs::directory_iterator(fuzzing::scratchFolder())) {
        // A member named "../x", if written as named, would land beside pack.tar and fail here.
        const std::string name = entry.path().filename().string();
        FUZZ_CHECK(name == "pack.tar" || name == "pack");
    }
    return 0;
}
