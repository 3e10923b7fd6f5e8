/*
 * Fills a framed box with a leader skill's title, name and description, and lets the two texts be
 * replaced later. init gives both labels names, and the setters find them again among the children
 * by those names, so no label pointers are kept; the setters need an init that succeeded.
 */
#include "menu/chara_view/MenuCharaLeaderSkillWindow.h"

#include "data/CharaData.h"
#include "data/LeaderSkillData.h"
#include "data/SkillNameData.h"
#include "engine/Label.h"

#include <cassert>

namespace {

constexpr const char* kNameLabel = "skillName";
constexpr const char* kDescriptionLabel = "skillDescription";

// A missing label, or a child of another type under that name, stops at the assert in debug
// builds; with NDEBUG the text is dropped.
void setLabelText(engine::Node* window, const char* name, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(window->getChildByName(name));
    assert(label != nullptr);
    if (label != nullptr)
        label->setString(text);
}

}  // namespace

MenuCharaLeaderSkillWindow* MenuCharaLeaderSkillWindow::create(CharaData* chara) {
    auto* window = new MenuCharaLeaderSkillWindow();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaLeaderSkillWindow::init(CharaData* chara) {
    if (chara == nullptr || !initFrame("mui020501_04.png", engine::Size(618, 88)))
        return false;
    const LeaderSkillData* skill = chara->getLeaderSkillData();
    const LeaderSkillNameData* names = skill != nullptr ? skill->getData() : nullptr;
    // Without a leader skill both labels are still created, with empty texts, so the setters can
    // fill them later.
    addTitleAndName("mui020502_03.png", names)->setName(kNameLabel);
    addDescription(names)->setName(kDescriptionLabel);
    return true;
}

void MenuCharaLeaderSkillWindow::setSkillName(const std::string& text) {
    setLabelText(this, kNameLabel, text);
}

void MenuCharaLeaderSkillWindow::setSkillDescription(const std::string& text) {
    setLabelText(this, kDescriptionLabel, text);
}
