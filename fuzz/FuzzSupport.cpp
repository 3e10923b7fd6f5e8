/*
 * Gives the fuzz targets one temporary folder per process and a single start of the Android side
 * that keeps its data there. Both are set up on first use and shared by later inputs, so state
 * carries over between them.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "host/AndroidApp.h"
#include "platform/EncryptedUserDefault.h"

namespace fuzzing {

namespace {

struct Scratch {
    Scratch() {
        // mkdtemp writes the final name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/hollowick-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (made == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = std::string(made) + "/";
        engine::setLogSink([](const std::string&) {});
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which would end the process
        // inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

std::string writeScratch(const std::string& name, const std::string& bytes) {
    const std::string path = scratchFolder() + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

void startAndroidSide() {
    static std::unique_ptr<host::AndroidApp> app;
    if (app)
        return;
    host::HostSettings settings;
    settings.dataFolder = scratchFolder() + "data";
    settings.device.id = "a1b2c3d4e5f60718";
    std::filesystem::create_directories(settings.dataFolder);
    engine::FileUtils::getInstance()->setWritablePath(settings.dataFolder + "/");
    engine::UserDefault::getInstance()->setStoreFolder(settings.dataFolder);
    app = std::make_unique<host::AndroidApp>(settings);
    EncryptedUserDefault::getInstance().setKey(settings.device.id);
}

}  // namespace fuzzing
