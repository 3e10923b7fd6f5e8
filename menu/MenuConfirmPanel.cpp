/*
 * Builds yes/no panels as a column of texts above a row of buttons, and animates them and the
 * nodes they concern. create() only returns the panel: the caller adds it to a node and then calls
 * open(). Nothing here closes a panel after "yes", so that is left to onYes. pulse() runs until
 * rest() is called on the same node.
 */
#include "menu/MenuConfirmPanel.h"

#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";

}  // namespace

MenuAlertWindow* MenuConfirmPanel::create(MenuScene* scene, const std::vector<std::string>& lines,
                                          const std::function<void()>& onYes,
                                          const std::function<void()>& beforeBack) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    MenuStandardButton* yes = MenuStandardButton::create(texts->get("yes"), onYes);
    // The button keeps the bare scene pointer and its own copy of beforeBack, so the scene must
    // still exist when "no" is tapped.
    MenuStandardButton* no = MenuStandardButton::create(texts->get("no"), [scene, beforeBack] {
        if (beforeBack)
            beforeBack();
        scene->changeState(MenuStateHistory::Back, MenuState::None);
    });
    // Checked before any layout is built, so a missing button leaves no half-made column behind.
    if (yes == nullptr || no == nullptr) {
        engine::log("MenuConfirmPanel: the buttons could not be made");
        return nullptr;
    }
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The gap above the first line is already in place; two lines give gap, line, gap, line,
        // gap, buttons.
        if (i > 0)
            column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
        engine::Label* label =
            engine::Label::createWithTTF(lines[i], kFont, i == 0 ? kFirstLineSize : kLineSize);
        column->addSprite(label, engine::Vec2::ZERO);
    }
    column->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->addSprite(yes, engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
    row->addSprite(no, engine::Vec2::ZERO);
    column->addSprite(row, engine::Vec2::ZERO);
    MenuAlertWindow* panel = MenuAlertWindow::create(column);
    if (panel == nullptr)
        engine::log("MenuConfirmPanel: the frame could not be made");
    return panel;
}

void MenuConfirmPanel::open(engine::Node* panel) {
    // Set before the panel becomes visible, so that it does not flash at its former size.
    panel->setScale(0);
    panel->setVisible(true);
    panel->runAction(engine::ScaleTo::create(kOpenSeconds, 1));
}

void MenuConfirmPanel::pulse(engine::Node* node) {
    // One cycle lasts 0.4 s and ends at the rest scale, so the repeats join without a jump.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseStepSeconds, kPulseSmallScale),
                                 engine::ScaleTo::create(kPulseStepSeconds, kPulseRestScale),
                                 nullptr)));
}

void MenuConfirmPanel::rest(engine::Node* node) {
    // Stops every action on the node, not just the pulse. A pulse cut short can leave any scale
    // from 0.65 to 0.75, hence the reset below.
    node->stopAllActions();
    node->setScale(kPulseRestScale);
}
