#pragma once

#include "ui/WindowBase.h"

// A window of the battle's frame: tips, revive, gem-shortage and retire dialogs. It pops in and
// gives way to a newer window.
class BattleWindow : public WindowBase {
public:
    static BattleWindow* create(const std::string& title, const std::string& text,
                                const std::vector<std::string>& labels, float z,
                                const Callback& callback);
    static BattleWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                                float z, const Callback& callback);

    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    BattleWindow() = default;

private:
    using WindowBase::init;
};
