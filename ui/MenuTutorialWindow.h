/*
 * Declares a window that takes its contents either as a ready node or as title and text, while
 * create offers only the node form.
 */
#pragma once

#include "ui/WindowBase.h"

// A menu window framing a one-time help picture, fully visible from creation.
class MenuTutorialWindow : public WindowBase {
public:
    static MenuTutorialWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                                      float z, const Callback& callback);

    // A derived class or a caller holding the window can use this form; create does not.
    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    MenuTutorialWindow() = default;

private:
    using WindowBase::init;
};
