/*
 * Wraps a content node in the alert frame by handing all sizing, centring and child handling to
 * MenuStandardWindow::framePanel, so layout changes there apply here too.
 */
#include "ui/MenuAlertWindow.h"

#include "ui/MenuStandardWindow.h"

MenuAlertWindow* MenuAlertWindow::create(engine::Node* content) {
    auto* panel = new MenuAlertWindow();
    return engine::finishCreate(panel, panel->init(content));
}

bool MenuAlertWindow::init(engine::Node* content) {
    return MenuStandardWindow::framePanel(this, content, "mui000101_11.png",
                                          engine::Rect(16, 16, 8, 8));
}
