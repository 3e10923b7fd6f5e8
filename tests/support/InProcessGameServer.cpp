/*
 * Plays the server's side of the API on top of the fake transport's list of pending requests.
 * Arriving bodies are read once into mRequests, under the form and key in force at that moment,
 * and the accessors serve copies from there. Answers are chosen by API name, a queued one before a
 * standing one, then put into the plain or enciphered form and handed to the transport. The shared
 * key links the two directions: a login answer can change it, so waiting requests are read before
 * any answer goes out.
 */
#include "support/InProcessGameServer.h"

#include <gtest/gtest.h>

#include "engine/Base64.h"
#include "host/CryptoClass.h"
#include "net/APIClient.h"
#include "support/PercentDecode.h"

using json11::Json;

namespace {

constexpr const char* kBodyPrefix = "param=";

std::string apiNameOf(const std::string& url) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// "login" and "launch" travel plain even in the enciphered form, and their answers have only
// the outer layer.
bool isOuterLayerOnly(const std::string& apiName) {
    return apiName == "login" || apiName == "launch";
}

// Success is judged by the error text and not by the value, because the valid text "null" also
// parses to a null value.
bool parseJson(const std::string& text, Json& value) {
    std::string error;
    value = Json::parse(text, error);
    return error.empty();
}

bool decipherBase64(const std::string& text, const std::string& key, std::string& plain) {
    return host::CryptoClass::decipher(engine::base64Decode(text), key, plain);
}

}  // namespace

InProcessGameServer::InProcessGameServer(std::shared_ptr<FakeHttpTransport> transport)
    : mTransport(std::move(transport)) {}

void InProcessGameServer::answer(const std::string& apiName, const Json& answer) {
    mQueued[apiName].push_back(Answer{answer, false});
}

void InProcessGameServer::failTransfer(const std::string& apiName) {
    mQueued[apiName].push_back(Answer{Json(), true});
}

// Replaces the standing answer set before for this name, whereas answer() adds to a queue.
void InProcessGameServer::answerAlways(const std::string& apiName, const Json& answer) {
    mStanding[apiName] = Answer{answer, false};
}

// An answered request leaves the pending list, so the index stays put and already points at the
// next one; it moves on only past a request without an answer. With A, B and C pending and an
// answer for B alone, A is passed at index 0, B is answered at index 1, C is then passed at index
// 1, and the result is 1.
int InProcessGameServer::serve() {
    readNewRequests();
    int served = 0;
    size_t index = 0;
    while (index < mTransport->pendingCount()) {
        const std::string apiName = apiNameOf(mTransport->pending(index).url);
        auto queued = mQueued.find(apiName);
        if (queued != mQueued.end() && !queued->second.empty()) {
            // A copy, because pop_front destroys the queued element before deliver uses it.
            const Answer answer = queued->second.front();
            queued->second.pop_front();
            deliver(index, apiName, answer);
        } else if (auto standing = mStanding.find(apiName); standing != mStanding.end()) {
            deliver(index, apiName, standing->second);
        } else {
            ++index;
            continue;
        }
        ++served;
    }
    return served;
}

void InProcessGameServer::answerPending(const Json& answer) {
    if (mTransport->pendingCount() == 0) {
        ADD_FAILURE() << "no request is pending to be answered";
        return;
    }
    readNewRequests();
    deliver(0, apiNameOf(mTransport->pending(0).url), Answer{answer, false});
}

void InProcessGameServer::deliver(size_t pendingIndex, const std::string& apiName,
                                  const Answer& answer) {
    if (answer.transferFails) {
        mTransport->fail(pendingIndex);
        return;
    }
    // A missing member at any depth reads as null and then as an empty string, so a login answer
    // without a key leaves the present one in force.
    const std::string key = answer.body["result"]["info"]["shared_key"].string_value();
    const std::string body = answerBody(apiName, answer.body);
    if (apiName == "login" && !key.empty())
        mSharedKey = key;
    // Comes last, because the completion runs inside this call and may send a request that already
    // relies on the new key.
    mTransport->answer(pendingIndex, 200, body);
}

// In the two-layer form only "result" is enciphered under the shared key and carried as Base64
// text; the object around it is then enciphered as a whole under the fixed key. An answer without
// "result" carries the enciphered text "null" there.
std::string InProcessGameServer::answerBody(const std::string& apiName, const Json& answer) const {
    if (!mEnciphered)
        return answer.dump();
    if (isOuterLayerOnly(apiName))
        return host::CryptoClass::serverEncipherAnswer(answer.dump(), APIClient::AES_KEY);
    Json::object outer = answer.object_items();
    outer["result"] = engine::base64Encode(
        host::CryptoClass::serverEncipherAnswer(answer["result"].dump(), mSharedKey));
    return host::CryptoClass::serverEncipherAnswer(Json(outer).dump(), APIClient::AES_KEY);
}

// Starts where the last look ended, so a request is never read again under a later key and an
// unreadable one fails the test only once.
void InProcessGameServer::readNewRequests() const {
    const std::vector<FakeHttpTransport::ReceivedRequest> all = mTransport->received();
    for (size_t i = mRequests.size(); i < all.size(); ++i) {
        mRequests.push_back(requestOf(all[i]));
        // For requests equal in URL and body, emplace keeps the index of the first.
        mIndexOfRequest.emplace(all[i].url + '\n' + all[i].body, i);
    }
}

InProcessGameServer::Request InProcessGameServer::requestOf(
    const FakeHttpTransport::ReceivedRequest& received) const {
    Request request;
    request.url = received.url;
    request.apiName = apiNameOf(received.url);
    request.body = received.body;
    request.envelope = readEnvelope(request.apiName, received.body);
    return request;
}

// The enciphered form is undone from the outside in: percent decoding, Base64, the fixed key and
// JSON give the envelope, whose "data" is again Base64 text, this time under the shared key. The
// plain form is parsed as it stands, without percent decoding.
Json InProcessGameServer::readEnvelope(const std::string& apiName, const std::string& body) const {
    if (body.rfind(kBodyPrefix, 0) != 0) {
        ADD_FAILURE() << "the body of \"" << apiName << "\" does not start with param=: " << body;
        return Json();
    }
    const std::string param = body.substr(std::string(kBodyPrefix).size());
    Json envelope;
    if (!mEnciphered || isOuterLayerOnly(apiName)) {
        if (!parseJson(param, envelope))
            ADD_FAILURE() << "the plain envelope of \"" << apiName << "\" is not JSON: " << param;
        return envelope;
    }
    std::string outerText;
    if (!decipherBase64(percentDecode(param), APIClient::AES_KEY, outerText) ||
        !parseJson(outerText, envelope)) {
        ADD_FAILURE() << "the outer layer of \"" << apiName << "\" does not decipher";
        return Json();
    }
    std::string dataText;
    Json data;
    if (!decipherBase64(envelope["data"].string_value(), mSharedKey, dataText) ||
        !parseJson(dataText, data)) {
        ADD_FAILURE() << "the data of \"" << apiName << "\" does not decipher under the shared key";
        return Json();
    }
    // The parsed envelope is immutable, so its members are copied to put the deciphered "data" in
    // place of the text.
    Json::object members = envelope.object_items();
    members["data"] = data;
    return members;
}

// Finds the record made on arrival and does not decipher the body again, since the shared key may
// have changed. The reference holds only until mRequests grows, so pending() returns a copy.
const InProcessGameServer::Request& InProcessGameServer::recordOf(
    const FakeHttpTransport::ReceivedRequest& received) const {
    readNewRequests();
    return mRequests[mIndexOfRequest.at(received.url + '\n' + received.body)];
}

InProcessGameServer::Request InProcessGameServer::pending(size_t index) const {
    if (index >= mTransport->pendingCount()) {
        ADD_FAILURE() << "no request is pending at index " << index;
        return Request();
    }
    return recordOf(mTransport->pending(index));
}

std::vector<InProcessGameServer::Request> InProcessGameServer::received() const {
    readNewRequests();
    return mRequests;
}

std::vector<std::string> InProcessGameServer::receivedNames() const {
    readNewRequests();
    std::vector<std::string> names;
    for (const Request& request : mRequests)
        names.push_back(request.apiName);
    return names;
}

InProcessGameServer::Request InProcessGameServer::lastReceived() const {
    readNewRequests();
    if (mRequests.empty()) {
        ADD_FAILURE() << "no request was received";
        return Request();
    }
    return mRequests.back();
}
