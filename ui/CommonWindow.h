/*
 * Declares a window whose create() takes a title and a text, while init() also accepts a content
 * node, a form left to subclasses and direct callers of init().
 */
#pragma once

#include "ui/WindowBase.h"

// A menu window of a title and a text, fully visible from creation.
class CommonWindow : public WindowBase {
public:
    static CommonWindow* create(const std::string& title, const std::string& text,
                                const std::vector<std::string>& labels, float z,
                                const Callback& callback);

    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    // Protected, so outside code gets its windows through create().
    CommonWindow() = default;

private:
    using WindowBase::init;
};
