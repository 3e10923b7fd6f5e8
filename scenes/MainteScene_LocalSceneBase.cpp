/*
 * Builds the notice window shared by the maintenance sub-screens and performs their switch to the
 * title. The title button does not replace the scene itself: it closes the window, then requests a
 * change, and the sub-screen's destroy() calls openTitle().
 */
#include "scenes/MainteScene_LocalSceneBase.h"

#include "app/GameManager.h"
#include "app/WebPageSettings.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "scenes/TitleScene.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

namespace {

constexpr int kDetailsButton = 0;
constexpr int kTitleButton = 1;

}  // namespace

MainteScene* MainteScene_LocalSceneBase::getScene() const {
    // The cast holds because the sub-screens' init() accepts only a MainteScene.
    return static_cast<MainteScene*>(LocalSceneBase::getScene());
}

void MainteScene_LocalSceneBase::openNoticeWindow(const std::string& text) {
    MainteScene* scene = getScene();
    // Reserves a z level for the window; the failure path below must give it back with popBack().
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "運営より", text, {"詳細へ", "タイトルへ"}, level, [scene](WindowBase*, int index) {
            if (index == kDetailsButton) {
                const std::string page = WebPageSettings::getInstance().staticContentPage(
                    vlt::LocalizeString::getInstance()->get("mainte/url"));
                engine::Application::getInstance()->openURL(page);
            } else if (index == kTitleButton) {
                // The change waits in the close callback, so the scene is not left while its
                // window is still open.
                WindowQueue::getInstance().closeCurrentWindow(
                    [scene] { scene->changeLocalScene(QueueFlag::Leave, 0); });
            }
        });
    if (window == nullptr) {
        engine::log("MainteScene: the notice window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, scene, engine::Vec2(size.width / 2, size.height / 2));
}

void MainteScene_LocalSceneBase::openTitle() {
    engine::Director::getInstance()->replaceScene(TitleScene::createScene());
}
