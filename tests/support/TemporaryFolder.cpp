/*
 * Makes a uniquely named folder on disk and ties its life to the object. The constructor stores
 * the path with a trailing slash, which lets the other methods form file paths by plain joining.
 * Writing throws on failure, while reading a file that cannot be opened gives an empty string.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

TemporaryFolder::TemporaryFolder() {
    const std::string base = std::filesystem::temp_directory_path().string() + "/hollowick-XXXXXX";
    std::vector<char> pattern(base.begin(), base.end());
    // mkdtemp fills in the X's in place, so it needs a writable, zero-terminated buffer.
    pattern.push_back('\0');
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mPath = std::string(pattern.data()) + "/";
}

TemporaryFolder::~TemporaryFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + target.string());
    return target.string();
}

std::string TemporaryFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TemporaryFolder::exists(const std::string& name) const {
    return std::filesystem::exists(file(name));
}
