#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// An asset pack as the downloader fetches it: a plain (uncompressed) ustar archive of regular
// files and folders. Pack files are kept whole after unpacking, so a member can also be read
// straight from the archive at its offset.
class PackArchive {
public:
    struct Member {
        // Path inside the pack, '/'-separated, without "./" or a trailing '/'.
        std::string name;
        uint64_t offset = 0;
        uint64_t size = 0;
    };

    // The regular files of the archive, in archive order. False, with a reason, for a malformed
    // or cut archive, for members other than files and folders (links, devices), and for names
    // that would leave the pack's folder (absolute, or with "..").
    static bool index(const std::string& archivePath, std::vector<Member>& members,
                      std::string& error);

    // Writes every file of the archive under folder (which must exist).
    static bool unpack(const std::string& archivePath, const std::string& folder,
                       std::string& error);
};

}  // namespace host
