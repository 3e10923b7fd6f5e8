#pragma once

#include "ui/MyButton2.h"

#include <functional>
#include <string>

// The standard framed text button of the menus, the title screen and the tutorial, under the
// one-button touch lock. A disabled button still takes presses: it shows grey and answers with
// the refusal sound instead of its callback. Clicks are ignored while the running scene base
// changes sub-screens.
class MenuStandardButton : public MyButton2 {
public:
    using Callback = std::function<void()>;

    // 168 × 64.
    static MenuStandardButton* create(const std::string& label, const Callback& callback);
    static MenuStandardButton* create(const std::string& label, const engine::Size& size,
                                      const Callback& callback);

    // label is the text shown and the button's name; callback may be empty.
    virtual bool init(const std::string& label, const engine::Size& size, const Callback& callback);

    // White when enabled, grey (127, 127, 127) when not; the engine widget stays enabled.
    void setEnabled(bool enabled) override;
    bool getEnabled() const { return mEnabled; }

protected:
    MenuStandardButton() = default;
    using MyButton2::init;

private:
    void onClick(const Callback& callback);

    bool mEnabled = false;
};
