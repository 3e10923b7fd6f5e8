#pragma once

#include "ui/WindowBase.h"

// The window of the tutorials' explanations (the battle's lessons, the team-edit help). It pops in
// and gives way to a newer window.
class TutorialWindow : public WindowBase {
public:
    static TutorialWindow* create(const std::string& title, const std::string& text,
                                  const std::vector<std::string>& labels, float z,
                                  const Callback& callback);
    static TutorialWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                                  float z, const Callback& callback);

    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    TutorialWindow() = default;

private:
    using WindowBase::init;
};
