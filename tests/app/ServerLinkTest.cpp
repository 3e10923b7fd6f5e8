/*
 * Builds a new plain scene base for each test, adds it to an engine scene before that scene runs,
 * and gives tests the game manager singleton.
 */
#include "ServerLinkTest.h"

#include "app/GameManager.h"

namespace server_link_test {

PlainSceneBase* PlainSceneBase::create() {
    auto* scene = new PlainSceneBase();
    return engine::finishCreate(scene, scene->init());
}

void ServerLinkTest::SetUp() {
    ScreenTest::SetUp();
    engine::Scene* holder = engine::Scene::create();
    scene = PlainSceneBase::create();
    holder->addChild(scene);
    runScene(holder);
}

GameManager& ServerLinkTest::manager() {
    return GameManager::getInstance();
}

}  // namespace server_link_test
