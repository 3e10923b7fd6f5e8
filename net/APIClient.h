#pragma once

#include <cstddef>
#include <mutex>
#include <string>

#include "json/Json.h"
#include "net/Crypto.h"

namespace engine {
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

// The game server's client. Each request travels as the form body "param=" followed by the
// envelope {"app_version", "data", "server_time", "session_id"}, posted to the base URL followed
// by the API name. The answer is kept, normalised to an object that always has a non-null
// "result_code" (10000 when the transfer failed or the body was unusable), until the game
// manager's poller collects it. One request is in flight at a time; the game manager's queue
// sees to that.
//
// Everything runs on the main thread except SyncHttpRequest, which a billing thread calls. The
// session ID, app version, server time, base URL and the enciphered switch are therefore kept
// behind a lock and copied out under it; the cipher keys guard themselves.
class APIClient {
public:
    // The outer envelope key, shared with the game server; a setting of the build.
    static const std::string AES_KEY;

    // The code the client makes for a failed transfer or an answer without a usable code.
    static constexpr int CLIENT_ERROR_CODE = 10000;

    APIClient();
    APIClient(const APIClient&) = delete;
    APIClient& operator=(const APIClient&) = delete;

    // Keys the outer cipher with AES_KEY, empties the inner key and the base URL.
    void Init();

    void SetAppVersion(const std::string& version);
    void SetSessionID(const std::string& sessionID);
    void SetServerTime(int serverTime);
    // The inner cipher key: the server's shared key of the login answer.
    void SetAuthKey(const std::string& key);
    // The prefix the API name is appended to, as it stands.
    void SetServerUrl(const std::string& url);
    // Switches the two-layer enciphered envelope on or off (on at creation).
    void SetEncrypted(bool encrypted);
    void SetCommonParams(const std::string& sessionID, const std::string& appVersion,
                         int serverTime);

    // Posts one request and returns at once; clears the ready flag until its answer is stored.
    void SendRequestData(const std::string& apiName, const json11::Json& request);
    bool IsResponseData() const { return mResponseReady; }
    // Clears the ready flag and hands out a copy of the stored answer, which stays.
    json11::Json GetResponseData();

    // Answer handlers, run on the main thread by the engine's HTTP client. The login handler
    // also installs "shared_key" and "session_id" of "result"."info" (emptying both when the
    // answer lacks them) before the result code is looked at.
    void EncryptResponseCallback(engine::network::HttpClient* client,
                                 engine::network::HttpResponse* response);
    void LoginResponseCallback(engine::network::HttpClient* client,
                               engine::network::HttpResponse* response);
    void LaunchResponseCallback(engine::network::HttpClient* client,
                                engine::network::HttpResponse* response);

    static std::string URLEncode(const std::string& text);

    // The same request as SendRequestData, performed here and now with libcurl on the calling
    // thread, verifying the server against the certificate bundle of
    // GameManager::getPemFilePath. answer always ends as an object with a non-null
    // "result_code". Touches neither the stored answer, the ready flag nor the API name.
    void SyncHttpRequest(const std::string& apiName, const json11::Json& request,
                         json11::Json& answer);
    // libcurl's write callback: appends size × count bytes to the std::string at target and
    // answers that count; without a target it answers 0, which ends the transfer.
    static size_t WriteData(char* bytes, size_t size, size_t count, void* target);

private:
    enum class AnswerKind { Login, Launch, Other };

    // The values every request carries, copied together under the lock.
    struct CommonParams {
        std::string sessionID;
        std::string appVersion;
        int serverTime = 0;
        std::string serverUrl;
        bool encrypted = true;
    };

    CommonParams commonParams() const;
    static json11::Json buildEnvelope(const CommonParams& params, const json11::Json& request);
    // "param=" and the plain or enciphered envelope.
    std::string requestBody(const CommonParams& params, const json11::Json& envelope,
                            bool encipher) const;
    void handleAnswer(AnswerKind kind, engine::network::HttpResponse* response);
    void storeAnswer(const json11::Json& answer);

    Crypto mOuterCipher;
    Crypto mInnerCipher;

    mutable std::mutex mParamsMutex;
    CommonParams mParams;

    std::string mAPIName;
    bool mResponseReady = false;
    json11::Json mResponse;
};
