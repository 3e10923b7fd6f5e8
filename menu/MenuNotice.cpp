/*
 * Shows message windows through the shared window queue and runs the caller's function once the
 * window has closed. notice() and confirm() take text keys, translate them and pass finished texts
 * to show(), which reserves a display level, makes the window and queues it. growthError() goes
 * through the scene's own message window instead.
 */
#include "menu/MenuNotice.h"

#include "app/GameManager.h"
#include "engine/Log.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

void MenuNotice::show(MenuScene* scene, const std::string& message,
                      const std::vector<std::string>& labels, const AfterClose& afterClose) {
    show(scene, "", message, labels, afterClose);
}

void MenuNotice::show(MenuScene* scene, const std::string& title, const std::string& message,
                      const std::vector<std::string>& labels, const AfterClose& afterClose) {
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create(title, message, labels, level, [afterClose](WindowBase*, int index) {
            // A tap first asks the queue to close its current window; afterClose runs from the
            // queue's callback, so it may be empty but must stay valid after show() returns, hence
            // the copies.
            WindowQueue::getInstance().closeCurrentWindow([afterClose, index] {
                if (afterClose)
                    afterClose(index);
            });
        });
    if (window == nullptr) {
        engine::log("MenuNotice: the window \"%s\" could not be made", message.c_str());
        // Gives back the level pushed above, as no window will use it; afterClose is not called in
        // this case.
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->enableGlayOut(level);
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, scene, engine::Vec2(size.width / 2, size.height / 2));
}

void MenuNotice::notice(MenuScene* scene, const std::string& textKey,
                        const std::function<void()>& afterClose) {
    // Adapts a function without arguments to one that receives the button index, which means
    // nothing with a single button.
    show(scene, text(textKey), {text("ok")}, [afterClose](int) {
        if (afterClose)
            afterClose();
    });
}

void MenuNotice::confirm(MenuScene* scene, const std::string& textKey,
                         const AfterClose& afterClose) {
    show(scene, text(textKey), {text("yes"), text("no")}, afterClose);
}

void MenuNotice::growthError(MenuScene* scene) {
    // Whichever index arrives, the answer leads one screen back, so the scene must still exist
    // when the button is tapped.
    scene->createAndAddMessageWindow("", text("error_arrart"), {text("ok")}, [scene](int) {
        scene->changeState(MenuStateHistory::Back, MenuState::None);
    });
}
