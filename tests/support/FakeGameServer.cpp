/*
 * Answers game API posts from a loopback HTTP or HTTPS server with replies the test sets, and
 * records each request for it to examine. Both constructors install the same route; start must
 * come before baseUrl for the address to carry the real port. Requests and replies are shared
 * between the server's threads and the test under one mutex.
 */
#include "support/FakeGameServer.h"

#include <httplib.h>

#include <chrono>

#include "support/LoopbackServer.h"
#include "support/SelfSignedCertificate.h"

namespace {

// The JSON after the prefix is parsed as it stands, with no URL decoding. A missing prefix or a
// parse error gives null, and the caller still records the raw body.
json11::Json decodeEnvelope(const std::string& body) {
    static const std::string kPrefix = "param=";
    if (body.compare(0, kPrefix.size(), kPrefix) != 0)
        return json11::Json();
    std::string error;
    json11::Json envelope = json11::Json::parse(body.substr(kPrefix.size()), error);
    return error.empty() ? envelope : json11::Json();
}

}  // namespace

FakeGameServer::FakeGameServer() : mServer(std::make_unique<httplib::Server>()) { route(); }

FakeGameServer::FakeGameServer(const SelfSignedCertificate& certificate)
    : mSecure(true),
      mServer(std::make_unique<httplib::SSLServer>(certificate.certificate(), certificate.key())) {
    route();
}

FakeGameServer::~FakeGameServer() { stop(); }

void FakeGameServer::route() {
    mServer->Post(R"(/api/([A-Za-z0-9_]+))", [this](const httplib::Request& request,
                                                    httplib::Response& response) {
        const std::string apiName = request.matches[1];
        Answer answer{"{\"result_code\": 0}", 200};
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mReceived.push_back(Received{apiName, request.get_header_value("Content-Type"),
                                         request.body, decodeEnvelope(request.body)});
            const auto found = mAnswers.find(apiName);
            if (found != mAnswers.end())
                answer = found->second;
        }
        // Notified before the response is written, so a test woken by waitForReceived may run
        // while the client still awaits its answer.
        mArrived.notify_all();
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    // One answer per connection, so that stopping never waits out an idle kept connection.
    mServer->set_keep_alive_max_count(1);
}

bool FakeGameServer::start() {
    mLoopback = std::make_unique<LoopbackServer<httplib::Server>>(*mServer);
    return mLoopback->start() > 0;
}

void FakeGameServer::stop() {
    // The destructor also comes here, possibly without start having been called.
    if (mLoopback)
        mLoopback->stop();
}

std::string FakeGameServer::baseUrl(const std::string& host) const {
    return std::string(mSecure ? "https" : "http") + "://" + host + ":" +
           std::to_string(mLoopback ? mLoopback->port() : 0) + "/api/";
}

void FakeGameServer::setAnswer(const std::string& apiName, const std::string& body, int status) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswers[apiName] = Answer{body, status};
}

std::vector<FakeGameServer::Received> FakeGameServer::received() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

// Counts all requests since construction, not new ones: after 2 have arrived, waiting for one more
// takes a count of 3. The wait releases the mutex, which lets the handler record meanwhile.
bool FakeGameServer::waitForReceived(size_t count) const {
    std::unique_lock<std::mutex> lock(mMutex);
    return mArrived.wait_for(lock, std::chrono::seconds(20),
                             [&] { return mReceived.size() >= count; });
}
