/*
 * Reads a tar archive in two stages. The index stage walks the headers, checks each one and
 * records where a file's data lies, without reading that data. The unpack stage runs the whole
 * walk first and then copies the recorded ranges out, so a malformed archive is refused before a
 * file is written.
 */
#include "host/PackArchive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace host {

namespace {

constexpr uint64_t kBlock = 512;

// Accepts leading spaces, then octal digits, then only spaces or NULs. A field without digits is
// an error rather than zero. For example, "0000644" followed by a NUL gives 420.
bool parseOctal(const char* field, size_t width, uint64_t& value) {
    value = 0;
    size_t i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    bool any = false;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        value = value * 8 + static_cast<uint64_t>(field[i] - '0');
        any = true;
    }
    for (; i < width; ++i) {
        if (field[i] != ' ' && field[i] != '\0')
            return false;
    }
    return any;
}

// A text that fills its field has no closing NUL, so the search stops at the field's width.
std::string field(const char* start, size_t width) {
    return std::string(start, std::find(start, start + width, '\0'));
}

bool checksumMatches(const char* header) {
    uint64_t stored = 0;
    if (!parseOctal(header + 148, 8, stored))
        return false;
    uint64_t sum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        // The sum is defined with its own eight bytes counted as spaces, since it could not
        // include itself. The bytes are added as unsigned, or those from 0x80 up would lower the
        // sum where char is signed.
        const bool inChecksum = i >= 148 && i < 156;
        sum += inChecksum ? static_cast<unsigned char>(' ') : static_cast<unsigned char>(header[i]);
    }
    return sum == stored;
}

// The member's path made safe to join to the pack folder, or false.
bool safeName(std::string raw, bool directory, std::string& name) {
    while (raw.compare(0, 2, "./") == 0)
        raw.erase(0, 2);
    while (!raw.empty() && raw.back() == '/')
        raw.pop_back();
    // Here name stays unset, which is harmless because index records no folders.
    if (raw.empty() || raw == ".")
        return directory;  // the archive's own root folder
    if (raw.front() == '/')
        return false;
    size_t start = 0;
    while (start <= raw.size()) {
        size_t end = raw.find('/', start);
        if (end == std::string::npos)
            end = raw.size();
        const std::string part = raw.substr(start, end - start);
        // Whole parts are compared, so "a..b" passes while "a/../b" and "a//b" are refused.
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    name = raw;
    return true;
}

}  // namespace

bool PackArchive::index(const std::string& archivePath, std::vector<Member>& members,
                        std::string& error) {
    members.clear();
    std::ifstream in(archivePath, std::ios::binary);
    if (!in) {
        error = "cannot read " + archivePath;
        return false;
    }
    in.seekg(0, std::ios::end);
    const uint64_t length = static_cast<uint64_t>(in.tellg());
    uint64_t position = 0;
    char header[kBlock];
    while (true) {
        if (position + kBlock > length) {
            error = "archive ends without its end marker";
            return false;
        }
        in.seekg(static_cast<std::streamoff>(position));
        in.read(header, kBlock);
        if (!in) {
            error = "cannot read " + archivePath;
            return false;
        }
        // This test has to come before the checksum, which a zero block would fail for want of
        // digits. One such block ends the walk.
        if (std::all_of(header, header + kBlock, [](char c) { return c == '\0'; }))
            return true;
        if (!checksumMatches(header) || field(header + 257, 5) != "ustar") {
            error = "not a ustar header at byte " + std::to_string(position);
            return false;
        }
        uint64_t size = 0;
        // Twelve octal digits at most, so the size stays below 2^36.
        if (!parseOctal(header + 124, 12, size)) {
            error = "bad member size at byte " + std::to_string(position);
            return false;
        }
        const char type = header[156];
        const bool directory = type == '5';
        if (!directory && type != '0' && type != '\0') {
            error = "member type '" + std::string(1, type) + "' is not a file or folder";
            return false;
        }
        // A path too long for the 100-byte name field has its front part here, without the joining
        // slash.
        const std::string prefix = field(header + 345, 155);
        const std::string rawName =
            (prefix.empty() ? std::string() : prefix + "/") + field(header, 100);
        std::string name;
        if (!safeName(rawName, directory, name)) {
            error = "member name \"" + rawName + "\" leaves the pack";
            return false;
        }
        const uint64_t data = position + kBlock;
        if (data + size > length) {
            error = "member \"" + rawName + "\" is cut short";
            return false;
        }
        if (!directory)
            members.push_back(Member{name, data, size});
        // Data is padded to whole blocks: a size of 513 moves on by 1024 bytes, 512 by 512, and 0
        // by none.
        position = data + (size + kBlock - 1) / kBlock * kBlock;
    }
}

bool PackArchive::unpack(const std::string& archivePath, const std::string& folder,
                         std::string& error) {
    std::vector<Member> members;
    if (!index(archivePath, members, error))
        return false;
    std::ifstream in(archivePath, std::ios::binary);
    std::vector<char> buffer(64 * 1024);
    for (const Member& member : members) {
        const std::filesystem::path target = std::filesystem::path(folder) / member.name;
        // A folder that could not be made shows up as a failure to open the target just below.
        std::error_code ignored;
        std::filesystem::create_directories(target.parent_path(), ignored);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + target.string();
            return false;
        }
        // Headers and padding lie between the members' data, so each copy starts with a seek. An
        // empty member skips the loop and still leaves an empty file.
        in.seekg(static_cast<std::streamoff>(member.offset));
        uint64_t left = member.size;
        while (left > 0) {
            const size_t chunk = static_cast<size_t>(std::min<uint64_t>(left, buffer.size()));
            if (!in.read(buffer.data(), static_cast<std::streamsize>(chunk)) ||
                !out.write(buffer.data(), static_cast<std::streamsize>(chunk))) {
                error = "cannot unpack " + member.name;
                return false;
            }
            left -= chunk;
        }
        // Flushing here brings out a late write error, such as a full disk, which the stream's
        // destructor would swallow.
        if (!out.flush()) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

}  // namespace host
