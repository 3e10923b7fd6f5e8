/*
 * Builds a tar archive in memory, giving each member a 512-byte header followed by its content
 * padded to whole blocks.
 */
#include "support/TarArchive.h"

#include <cstdio>
#include <cstring>

std::string makeTar(const std::vector<std::pair<std::string, std::string>>& members, char type) {
    std::string archive;
    for (const auto& member : members) {
        char header[512] = {};
        // Copying at most 99 bytes keeps a terminating zero; longer names are cut.
        std::strncpy(header, member.first.c_str(), 99);
        std::snprintf(header + 100, 8, "%07o", 0644);
        std::snprintf(header + 108, 8, "%07o", 0);
        std::snprintf(header + 116, 8, "%07o", 0);
        std::snprintf(header + 124, 12, "%011o", static_cast<unsigned>(member.second.size()));
        std::snprintf(header + 136, 12, "%011o", 0);
        header[156] = type;
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum is summed with its own field read as eight spaces.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : header)
            sum += c;
        std::snprintf(header + 148, 8, "%06o", sum);
        archive.append(header, sizeof header);
        archive += member.second;
        // Content of 700 bytes gets 324 zeros; 512 gets none, thanks to the outer modulo.
        archive.append((512 - member.second.size() % 512) % 512, '\0');
    }
    archive.append(1024, '\0');
    return archive;
}
