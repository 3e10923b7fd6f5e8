/*
 * Declares a window on WindowBase that create() builds around a caller's node; init() has a title
 * and text form as well.
 */
#pragma once

#include "ui/WindowBase.h"

// A gold-framed window around a content node; hidden until the queue opens it.
class GoldFrameWindow : public WindowBase {
public:
    static GoldFrameWindow* create(engine::Node* content, const std::vector<std::string>& labels,
                                   float z, const Callback& callback);

    // Both forms are virtual, so a subclass can replace either, and create() picks the content
    // one.
    virtual bool init(const std::string& title, const std::string& text,
                      const std::vector<std::string>& labels, float z, const Callback& callback);
    virtual bool init(engine::Node* content, const std::vector<std::string>& labels, float z,
                      const Callback& callback);

protected:
    GoldFrameWindow() = default;

private:
    using WindowBase::init;
};
