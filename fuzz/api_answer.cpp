// Plain answers of the game server, as the API client stores them for the game.
#include <memory>

#include "engine/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpTransport.h"
#include "fuzz/FuzzSupport.h"
#include "net/APIClient.h"
#include "net/EnvelopeCipher.h"

namespace {

// Answers every request at once with the body it holds.
class AnswerTransport : public engine::network::HttpTransport {
public:
    void perform(std::shared_ptr<engine::network::HttpRequest> request, const Timeouts&,
                 Completion done) override {
        Result result;
        result.completed = true;
        result.responseCode = 200;
        result.body.assign(body.begin(), body.end());
        done(std::move(request), std::move(result));
    }
    std::string body;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<AnswerTransport> transport = [] {
        auto made = std::make_shared<AnswerTransport>();
        engine::network::HttpClient::getInstance()->setTransport(made);
        return made;
    }();
    static APIClient client;
    client.SetEncrypted(false);
    transport->body = fuzzing::text(data, size);

    // The login answer also installs the session; every answer must carry a usable code.
    for (const char* api : {"login", "get_user_info"}) {
        client.SendRequestData(api, json11::Json::object{});
        for (int frame = 0; frame < 3 && !client.IsResponseData(); ++frame)
            engine::MainThreadQueue::getInstance().drain();
        FUZZ_CHECK(client.IsResponseData());
        const json11::Json answer = client.GetResponseData();
        FUZZ_CHECK(EnvelopeCipher::hasUsableResultCode(answer));
    }
    return 0;
}
