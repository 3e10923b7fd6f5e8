#pragma once

#include "engine/ui/EditBox.h"

#include <string>

// The game's one-line text input: the engine's edit box over a nine-slice background, with black
// text, the placeholder in the given font, a keyboard that learns nothing typed, one line and a
// "done" return key. It is its own delegate and leaves the text to the screen.
class TextFieldWrapper : public engine::ui::EditBox, public engine::ui::EditBoxDelegate {
public:
    static TextFieldWrapper* create(const engine::Size& size, const std::string& backgroundFrame,
                                    const std::string& placeholderFontName,
                                    int placeholderFontSize);

    virtual bool init(const engine::Size& size, const std::string& backgroundFrame,
                      const std::string& placeholderFontName, int placeholderFontSize);

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    // Closes the platform keyboard when there is one; nothing when it is not open.
    void closeKeyboard();

protected:
    TextFieldWrapper() = default;

private:
    using engine::ui::EditBox::init;
};
