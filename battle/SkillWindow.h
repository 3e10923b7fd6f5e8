#pragma once

#include "ui/WindowBase.h"

// The stock-skill window: the battle's frame around a content node, each button with a sound
// of its own. It pops in and gives way to a newer window.
class SkillWindow : public WindowBase {
public:
    static SkillWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                               const std::vector<std::string>& sounds, float z,
                               const Callback& callback);

    virtual bool init(engine::Node* content, const std::vector<std::string>& labels,
                      const std::vector<std::string>& sounds, float z, const Callback& callback);

protected:
    SkillWindow() = default;

private:
    using WindowBase::init;
};
