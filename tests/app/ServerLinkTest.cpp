#include "ServerLinkTest.h"

#include "app/GameManager.h"
#include "app/LocalSceneBase.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/network/HttpClient.h"
#include "framework/LocalizeString.h"
#include "ui/WindowBase.h"

namespace server_link_test {

PlainSceneBase* PlainSceneBase::create() {
    auto* scene = new PlainSceneBase();
    return engine::finishCreate(scene, scene->init());
}

void ServerLinkTest::SetUp() {
    AndroidUiTest::SetUp();
    engine::FileUtils::getInstance()->setSearchPaths(
        {testing_support::uiFixturesPath(), std::string(HOLLOWICK_TEST_FIXTURES) + "/app"});
    vlt::LocalizeString::getInstance()->load();
    transport = FakeHttpTransport::install();

    engine::Scene* holder = engine::Scene::create();
    scene = PlainSceneBase::create();
    holder->addChild(scene);
    runScene(holder);
}

void ServerLinkTest::TearDown() {
    engine::network::HttpClient::getInstance()->setTransport(nullptr);
    AndroidUiTest::TearDown();
}

GameManager& ServerLinkTest::manager() { return GameManager::getInstance(); }

std::vector<std::string> ServerLinkTest::sentNames() const {
    std::vector<std::string> names;
    for (const auto& request : transport->received())
        names.push_back(request.url);
    return names;
}

json11::Json ServerLinkTest::lastSentEnvelope() const {
    const auto received = transport->received();
    if (received.empty())
        return json11::Json();
    std::string error;
    return json11::Json::parse(received.back().body.substr(6), error);
}

void ServerLinkTest::answer(const json11::Json& response) {
    ASSERT_GT(transport->pendingCount(), 0u) << "no request is in flight";
    transport->answerFront(200, response.dump());
    runFrames(2);
}

WindowBase* ServerLinkTest::shownWindow() const { return findNode<WindowBase>("WindowBase"); }

std::vector<std::string> ServerLinkTest::texts(const engine::Node* node) {
    std::vector<std::string> found;
    if (node == nullptr)
        return found;
    if (const auto* label = dynamic_cast<const engine::Label*>(node))
        found.push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) {
        const std::vector<std::string> inner = texts(child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

void ServerLinkTest::tapWindowButton(int index) {
    runSeconds(0.2f);
    WindowBase* window = shownWindow();
    ASSERT_NE(window, nullptr) << "no window is shown";
    ASSERT_LT(index, window->getButtonCount());
    tapNode(window->getButton(index));
    runSeconds(0.5f);
}

}  // namespace server_link_test
