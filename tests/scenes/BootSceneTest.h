#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ServerSettings.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "host/JavaRuntime.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "scenes/FirstScene.h"
#include "support/ScreenTest.h"

extern "C" JNIEXPORT void JNICALL
Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_stateChangedCallback(JNIEnv*, jclass,
                                                                                jint state);

// The asset-pack downloader of the app's Android side, scripted: check answers what the test
// says and records what it was given, the counters read what the test sets, and the final state
// comes when the test reports it, through the downloader's native callback as from its thread.
struct ScriptedDownloader {
    static constexpr const char* kClassPath =
        "jp/co/velta/hollowick/downloader/GooglePlayDownloader";

    void install(host::JavaRuntime& runtime) {
        runtime.registerIntMethod(kClassPath, "check_s", "(Ljava/lang/String;)I",
                                  [this](const host::JavaCall& call) {
                                      checks.push_back(parse(call.stringArgument(0)));
                                      return checkAnswer;
                                  });
        runtime.registerVoidMethod(kClassPath, "download_s", "()V",
                                   [this](const host::JavaCall&) { ++downloads; });
        runtime.registerIntMethod(kClassPath, "getDownloadedFileCount_s", "()I",
                                  [this](const host::JavaCall&) { return downloaded; });
        runtime.registerIntMethod(kClassPath, "getTotalFileCount_s", "()I",
                                  [this](const host::JavaCall&) { return total; });
        runtime.registerFloatMethod(kClassPath, "getProgress_s", "()F",
                                    [this](const host::JavaCall&) { return progress; });
        runtime.registerVoidMethod(kClassPath, "loadPackFiles_s", "(Ljava/lang/String;)V",
                                   [this](const host::JavaCall& call) {
                                       mounts.push_back(parse(call.stringArgument(0)));
                                   });
    }
    // The download ends with state, reported as the downloader's thread does: the game hears it
    // at the next frame.
    void report(int state) {
        Java_jp_co_velta_hollowick_downloader_GooglePlayDownloader_stateChangedCallback(
            nullptr, nullptr, state);
    }
    static json11::Json parse(const std::string& text) {
        std::string error;
        return json11::Json::parse(text, error);
    }

    int checkAnswer = 1;
    int downloaded = 0;
    int total = 0;
    float progress = 0;
    int downloads = 0;
    std::vector<json11::Json> checks;
    std::vector<json11::Json> mounts;
};

// The boot scene as the player meets it: servers set as the host sets them, the boot's texts in
// the text table, a scripted downloader and the in-process game server.
class BootSceneTest : public testing_support::ScreenTest {
protected:
    static constexpr const char* kApiServer = "https://api.test";
    static constexpr const char* kAssetServer = "https://cdn.test";
    // 2017-01-19 14:00:00 in Tokyo: the last second of the service.
    static constexpr time_t kServiceEnd = 1484802000;

    void SetUp() override {
        ScreenTest::SetUp();
        ServerSettings::getInstance().setApiServer(kApiServer);
        ServerSettings::getInstance().setAssetServer(kAssetServer);
        writeMaster("localize_ja.txt",
                    "\"first/notes\" = \"ご注意<br>本アプリは通信を行います\";\n"
                    "\"first/download/message\" = \"データをダウンロードします\";\n"
                    "\"first/download/downloading1\" = \"%d/%dファイル\";\n"
                    "\"first/download/downloading2\" = \"%d%%\";\n"
                    "\"first/download/download_failed\" = \"ダウンロードに失敗しました\";\n"
                    "\"first/download/unpack_failed\" = \"展開に失敗しました\";\n"
                    "\"first/download/sdcard_unavailable\" = \"保存先が使えません\";\n"
                    "\"error_message\" = \"エラーが発生しました\";\n"
                    "\"mainte/url\" = \"/maintenance/index.html\";\n");
        downloader.install(app->runtime());
    }

    void boot(FirstScene::Flag flag = FirstScene::Flag::Normal) {
        runScene(FirstScene::createScene(flag));
    }
    // Boots past the notice to the launch request.
    void bootToLaunch(FirstScene::Flag flag = FirstScene::Flag::Normal) {
        boot(flag);
        runUntil([this] { return server->pendingCount() > 0; }, "the launch request");
    }

    static json11::Json launchAnswer(const json11::Json::array& bundles) {
        return json11::Json::object{{"result_code", 0},
                                    {"result", json11::Json::object{{"asset_bundle", bundles}}}};
    }
    static json11::Json bundle(const std::string& name, int version, int size) {
        return json11::Json::object{{"name", name}, {"version", version}, {"size", size}};
    }

    template <class T>
    bool runUntilLocalScene(const std::string& what, float maxSeconds = 10) {
        return runUntil([this] { return localScene<T>() != nullptr; }, what, maxSeconds);
    }
    template <class T>
    bool runUntilScene(const std::string& what, float maxSeconds = 10) {
        return runUntil([this] { return sceneBase<T>() != nullptr; }, what, maxSeconds);
    }

    static int storedInteger(const std::string& name) {
        return EncryptedUserDefault::getInstance().getIntegerForKey(name, -1);
    }

    ScriptedDownloader downloader;
};
