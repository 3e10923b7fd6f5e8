/*
 * Wraps each game request in a common envelope, posts it and turns whatever comes back into an
 * answer with a result code. SendRequestData works through the engine's HTTP client: its callbacks
 * meet in handleAnswer, which deciphers the body by kind of request and stores it for a poller
 * watching the ready flag. SyncHttpRequest does the same work with libcurl on the calling thread
 * and returns the answer directly. Both start from a locked copy of the shared parameters, and a
 * login answer supplies the session ID and inner key that later requests use.
 */
#include "net/APIClient.h"

#include <curl/curl.h>

#include <vector>

#include "app/GameManager.h"
#include "engine/Log.h"
#include "engine/network/CurlGlobal.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "net/EnvelopeCipher.h"

// Init copies this into the outer cipher, so no APIClient may be constructed before this file's
// static objects are initialised.
const std::string APIClient::AES_KEY = HOLLOWICK_ENVELOPE_KEY;

namespace {

constexpr const char* kContentType = "Content-Type:application/x-www-form-urlencoded";

// The bodies carry the session ID and account codes, so only these banners are logged.
void logRequestBanner(const std::string& apiName) {
    engine::logDebug("~~~~~~~~~~~~~~~~~~~~~~~リクエスト【%s】~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
                apiName.c_str());
}

void logResponseBanner() {
    engine::logDebug("~~~~~~~~~~~~~~~~~~~~~~~レスポンス~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
}

// An answer without an integer "result_code" (also a non-object, or null) becomes the client's
// error answer; anything else stays as it is.
json11::Json normalise(const json11::Json& answer) {
    return EnvelopeCipher::hasUsableResultCode(answer) ? answer : EnvelopeCipher::failedAnswer();
}

// Gives null for text that does not parse, which normalise then turns into the client's error
// answer.
json11::Json parsePlain(const std::string& text) {
    std::string error;
    json11::Json value = json11::Json::parse(text, error);
    return error.empty() ? value : json11::Json();
}

}  // namespace

APIClient::APIClient() { Init(); }

// Resets the keys and the base URL only; session ID, app version, server time and the enciphered
// switch keep their values. SetServerUrl must follow before a request can be sent.
void APIClient::Init() {
    mOuterCipher.SetKey(AES_KEY);
    mInnerCipher.SetKey("");
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.serverUrl.clear();
}

void APIClient::SetAppVersion(const std::string& version) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.appVersion = version;
}

void APIClient::SetSessionID(const std::string& sessionID) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.sessionID = sessionID;
}

void APIClient::SetServerTime(int serverTime) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.serverTime = serverTime;
}

void APIClient::SetAuthKey(const std::string& key) { mInnerCipher.SetKey(key); }

void APIClient::SetServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.serverUrl = url;
}

void APIClient::SetEncrypted(bool encrypted) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.encrypted = encrypted;
}

// Sets the three values under one lock, so a request being built on another thread gets either all
// the old ones or all the new ones. Three separate setter calls would not give that.
void APIClient::SetCommonParams(const std::string& sessionID, const std::string& appVersion,
                                int serverTime) {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    mParams.sessionID = sessionID;
    mParams.appVersion = appVersion;
    mParams.serverTime = serverTime;
}

APIClient::CommonParams APIClient::commonParams() const {
    std::lock_guard<std::mutex> lock(mParamsMutex);
    return mParams;
}

json11::Json APIClient::buildEnvelope(const CommonParams& params, const json11::Json& request) {
    return json11::Json::object{
        {"app_version", params.appVersion},
        {"data", request},
        {"server_time", params.serverTime},
        {"session_id", params.sessionID},
    };
}

// Enciphers only when both the caller and the switch ask for it; either one alone gives the plain
// form.
std::string APIClient::requestBody(const CommonParams& params, const json11::Json& envelope,
                                   bool encipher) const {
    if (encipher && params.encrypted)
        return EnvelopeCipher::encipherRequestBody(mOuterCipher, mInnerCipher, envelope);
    // The server reads the plain body as it stands, so the JSON text is not percent-encoded.
    return "param=" + envelope.dump();
}

// Clears the ready flag before sending, so that an earlier answer is not taken for this one. The
// callbacks capture this, so the client must outlive a request in flight.
void APIClient::SendRequestData(const std::string& apiName, const json11::Json& request) {
    mResponseReady = false;
    mAPIName = apiName;
    const CommonParams params = commonParams();

    auto* httpRequest = new engine::network::HttpRequest();
    httpRequest->setRequestType(engine::network::HttpRequest::Type::POST);
    httpRequest->setHeaders({kContentType});
    // No separator is put in: a base ending in "api/" gives "api/launch", one ending in "api"
    // gives "apilaunch".
    httpRequest->setUrl(params.serverUrl + apiName);

    const json11::Json envelope = buildEnvelope(params, request);
    // The kind settles two things together: which callback reads the answer and whether the body
    // may be enciphered.
    AnswerKind kind = AnswerKind::Other;
    if (apiName == "login")
        kind = AnswerKind::Login;
    else if (apiName == "launch")
        kind = AnswerKind::Launch;
    switch (kind) {
    case AnswerKind::Login:
        httpRequest->setResponseCallback(
            [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
                LoginResponseCallback(client, response);
            });
        break;
    case AnswerKind::Launch:
        httpRequest->setResponseCallback(
            [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
                LaunchResponseCallback(client, response);
            });
        break;
    case AnswerKind::Other:
        httpRequest->setResponseCallback(
            [this](engine::network::HttpClient* client, engine::network::HttpResponse* response) {
                EncryptResponseCallback(client, response);
            });
        break;
    }
    // "login" and "launch" travel plain even with the enciphered form on.
    const std::string body = requestBody(params, envelope, kind == AnswerKind::Other);

    logRequestBanner(apiName);
    httpRequest->setRequestData(body.data(), body.size());
    engine::network::HttpClient::getInstance()->send(httpRequest);
    // Gives up the reference held since new; the request must not be used here after this.
    httpRequest->release();
}

json11::Json APIClient::GetResponseData() {
    mResponseReady = false;
    return mResponse;
}

void APIClient::EncryptResponseCallback(engine::network::HttpClient*,
                                        engine::network::HttpResponse* response) {
    handleAnswer(AnswerKind::Other, response);
}

void APIClient::LoginResponseCallback(engine::network::HttpClient*,
                                      engine::network::HttpResponse* response) {
    handleAnswer(AnswerKind::Login, response);
}

void APIClient::LaunchResponseCallback(engine::network::HttpClient*,
                                       engine::network::HttpResponse* response) {
    handleAnswer(AnswerKind::Launch, response);
}

void APIClient::handleAnswer(AnswerKind kind, engine::network::HttpResponse* response) {
    // A failed transfer is stored as an answer too, otherwise the poller would wait for ever. It
    // returns before the login step, so the current session ID and inner key stay as they are.
    if (response == nullptr || !response->isSucceed()) {
        storeAnswer(EnvelopeCipher::failedAnswer());
        return;
    }
    const std::vector<char>& data = *response->getResponseData();
    const std::string body(data.begin(), data.end());
    logResponseBanner();

    json11::Json answer;
    // The switch is read when the answer arrives, not when the request was sent, so changing it in
    // between changes how the body is read. Ordinary answers pass through both ciphers; login and
    // launch answers use only the outer one, as the inner key comes with the login answer itself.
    if (!commonParams().encrypted)
        answer = parsePlain(body);
    else if (kind == AnswerKind::Other)
        answer = EnvelopeCipher::decipherAnswer(mOuterCipher, mInnerCipher, body);
    else
        answer = EnvelopeCipher::decipherOuterAnswer(mOuterCipher, body);

    if (kind == AnswerKind::Login) {
        // Indexing a null or incomplete json11 value gives null, and string_value of that is an
        // empty string, so no check is needed for a malformed login answer. Both values are
        // installed before the answer is marked ready, so a request sent in reaction to it already
        // carries them.
        const json11::Json& info = answer["result"]["info"];
        SetAuthKey(info["shared_key"].string_value());
        SetSessionID(info["session_id"].string_value());
    }
    storeAnswer(normalise(answer));
}

void APIClient::storeAnswer(const json11::Json& answer) {
    mResponse = answer;
    // Set last, once the answer it announces is in place.
    mResponseReady = true;
}

std::string APIClient::URLEncode(const std::string& text) {
    return EnvelopeCipher::URLEncode(text);
}

size_t APIClient::WriteData(char* bytes, size_t size, size_t count, void* target) {
    if (target == nullptr)
        return 0;
    static_cast<std::string*>(target)->append(bytes, size * count);
    return size * count;
}

// One copy of the parameters decides the URL, the body and the reading of the answer, so a setter
// called on another thread during the transfer has no effect on it. The answer is read through the
// outer cipher alone for every API name.
void APIClient::SyncHttpRequest(const std::string& apiName, const json11::Json& request,
                                json11::Json& answer) {
    const CommonParams params = commonParams();
    const json11::Json envelope = buildEnvelope(params, request);
    // The blocking path enciphers every API name alike.
    const std::string body = requestBody(params, envelope, true);
    const std::string url = params.serverUrl + apiName;
    const std::string bundlePath = GameManager::getInstance().getPemFilePath();
    logRequestBanner(apiName);

    std::string answerText;
    engine::network::initialiseCurlOnce();
    CURL* handle = curl_easy_init();
    if (handle == nullptr) {
        engine::log("Curl error is %s", "cannot create a handle");
    } else {
        // libcurl keeps a pointer to this list, so it is freed only after the handle is cleaned
        // up.
        curl_slist* headers = curl_slist_append(nullptr, kContentType);
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        // The explicit size spares libcurl from measuring the text. It does not copy the
        // POSTFIELDS data, so body must stay alive and unchanged until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answerText);
        curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        // With 2 the certificate must also name the host being called; peer verification alone
        // only checks the chain against the bundle.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(handle, CURLOPT_CAINFO, bundlePath.c_str());
        // Signals cannot reach a thread safely; the base URL is a setting, so only web schemes.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
        // 0x075500 reads as 7.85.0 (hex 55 is 85), the release that brought in the string form of
        // this option.
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
        const CURLcode code = curl_easy_perform(handle);
        // A failure is only logged; the text received so far, often empty, goes through the same
        // reading below. An HTTP error status does not count as a failure here, so its body is
        // read as an answer.
        if (code != CURLE_OK)
            engine::log("Curl error is %s", curl_easy_strerror(code));
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }
    logResponseBanner();

    if (params.encrypted)
        answer = EnvelopeCipher::decipherOuterAnswer(mOuterCipher, answerText);
    else
        answer = normalise(parsePlain(answerText));
}
