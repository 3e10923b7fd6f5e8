#pragma once

#include <string>

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes away.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The folder's path, ending with '/'.
    const std::string& path() const { return mPath; }
    // path() + name.
    std::string file(const std::string& name) const { return mPath + name; }

    // Writes bytes to the file name inside the folder (creating sub-folders) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // The whole file name inside the folder; empty when missing.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string mPath;
};
