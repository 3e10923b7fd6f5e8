#pragma once

#include "ui/WindowBase.h"

// The standard message and question window: a title and a text, or a content node, above a
// row of buttons; hidden until the queue opens it.
class AlertWindow : public WindowBase {
public:
    static AlertWindow* create(const std::string& title, const std::string& text,
                               const std::vector<std::string>& labels, float z,
                               const Callback& callback);
    static AlertWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                               float z, const Callback& callback);

    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    AlertWindow() = default;

private:
    using WindowBase::init;
};
