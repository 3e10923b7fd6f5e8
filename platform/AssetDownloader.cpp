/*
 * Drives the Android downloader through static calls made by JniBridge, packing lists into JSON
 * text because the bridge passes only strings as arguments. The game asks for progress and pack
 * data, whereas the final state comes back unasked: the native callback posts it to the
 * main-thread queue, where deliverState runs the stored handler. That handler has no lock, so
 * setCallback belongs on the main thread as well.
 */
#include "platform/AssetDownloader.h"

#include <jni.h>

#include "engine/MainThreadQueue.h"
#include "json/Json.h"
#include "platform/JniBridge.h"

namespace {

constexpr const char* kClassPath = "jp/co/velta/hollowick/downloader/GooglePlayDownloader";

jint callInt(const char* method) {
    jint answer = 0;
    // A failed call leaves 0, which the caller cannot tell from a true count of 0.
    JniBridge::callStaticIntMethod(kClassPath, method, "()I", {}, answer);
    return answer;
}

}  // namespace

AssetDownloader::Callback AssetDownloader::getCallback() const {
    return mCallback;
}

void AssetDownloader::setCallback(const Callback& callback) {
    mCallback = callback;
}

int AssetDownloader::check(const std::string& baseUrl, const std::vector<std::string>& names,
                           const std::vector<int>& versions, const std::vector<int>& sizes) {
    const json11::Json request = json11::Json::object{
        {"baseUrl", baseUrl},
        {"fileKeyList", json11::Json::array(names.begin(), names.end())},
        {"fileVersionList", json11::Json::array(versions.begin(), versions.end())},
        {"tsvFileSizeList", json11::Json::array(sizes.begin(), sizes.end())},
    };
    jint answer = CHECK_FAILED;
    // The returned flag has to be tested: a failed call overwrites answer with 0, which equals
    // CHECK_DOWNLOAD_NEEDED and would read as packs to fetch.
    if (!JniBridge::callStaticIntMethod(kClassPath, "check_s", "(Ljava/lang/String;)I",
                                        {request.dump()}, answer)) {
        return CHECK_FAILED;
    }
    return answer;
}

void AssetDownloader::download() {
    JniBridge::callStaticVoidMethod(kClassPath, "download_s", "()V");
}

int AssetDownloader::getDownloadedFileCount() {
    return callInt("getDownloadedFileCount_s");
}

int AssetDownloader::getTotalFileCount() {
    return callInt("getTotalFileCount_s");
}

float AssetDownloader::getProgress() {
    jfloat progress = 0;
    JniBridge::callStaticFloatMethod(kClassPath, "getProgress_s", "()F", {}, progress);
    return progress;
}

void AssetDownloader::loadPackFiles(const std::vector<std::string>& names) {
    const json11::Json request =
        json11::Json::object{{"data", json11::Json::array(names.begin(), names.end())}};
    JniBridge::callStaticVoidMethod(kClassPath, "loadPackFiles_s", "(Ljava/lang/String;)V",
                                    {request.dump()});
}

PackData AssetDownloader::getPackData(const std::string& fileName) {
    std::string answer;
    JniBridge::callStaticStringMethod(kClassPath, "getPackData_s",
                                      "(Ljava/lang/String;)Ljava/lang/String;", {fileName}, answer);
    std::string error;
    // After a failed call the text is empty and does not parse; the null value then gives false,
    // "" and 0 below, so the file reads as absent.
    const json11::Json data = json11::Json::parse(answer, error);
    PackData pack;
    pack.exists = data["exists"].bool_value();
    pack.packFileName = data["packFileName"].string_value();
    pack.offset = data["offset"].int_value();
    pack.fileSize = data["fileSize"].int_value();
    return pack;
}

std::string AssetDownloader::getPackFilePath() {
    std::string path;
    JniBridge::callStaticStringMethod(kClassPath, "getPackFilePath_s", "()Ljava/lang/String;", {},
                                      path);
    return path;
}

void AssetDownloader::deliverState(int state) {
    // Running a copy lets the handler call setCallback without destroying the function that is
    // still executing.
    const Callback callback = getCallback();
    // An empty std::function throws when called. The cast checks no range, so a number outside
    // ResultCode reaches the handler as it is.
    if (callback)
        callback(static_cast<ResultCode>(state));
}

// Called by the downloader on its own thread: only the posted function touches game objects.
extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_stateChangedCallback(JNIEnv*, jclass,
                                                                                jint state) {
    // The lambda holds state by value because it may run after this native call has returned.
    engine::MainThreadQueue::getInstance().post(
        [state] { AssetDownloader::getInstance().deliverState(state); });
}
