#pragma once

#include "engine/Node.h"

#include <functional>
#include <string>

class MyButton2;

// The large red start button with a gear turning at each end. It looks enabled (white) or
// disabled (grey) and reports taps in both looks; the one-button touch lock decides which taps
// count.
class RedButtonWithGear : public engine::Node {
public:
    using Callback = std::function<void()>;

    // The button at its standard size, 340 × 80.
    static RedButtonWithGear* create(const std::string& text, const Callback& callback);
    static RedButtonWithGear* create(const std::string& text, const engine::Size& size,
                                     const Callback& callback);

    virtual bool init(const std::string& text, const engine::Size& size, const Callback& callback);
    // Tints the button, gears and label to white or grey over 1/6 s; nothing when the look is
    // already the one asked for.
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }

protected:
    RedButtonWithGear() = default;

private:
    using engine::Node::init;

    bool mEnabled = true;
};
