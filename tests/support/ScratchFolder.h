#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary directory for the files one test writes; removed
// with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hollowick-XXXXXX").string();
        if (::mkdtemp(&pattern[0]) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return mPath; }

    // Writes the bytes as they stand (no newline translation) and returns the file's full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string full = mPath + "/" + name;
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out << bytes;
        return full;
    }

private:
    std::string mPath;
};
