/*
 * Configures the engine's edit box once, at creation, and registers the object as its own
 * delegate. The delegate callbacks are empty, so editing events change nothing here and a screen
 * has to ask the field for its text. The keyboard can also be closed from code, by way of the edit
 * box's platform implementation.
 */
#include "ui/TextFieldWrapper.h"

namespace {

// The stretchable centre of the background frame.
const engine::Rect kBackgroundCapInsets(9, 9, 22, 22);

}  // namespace

TextFieldWrapper* TextFieldWrapper::create(const engine::Size& size,
                                           const std::string& backgroundFrame,
                                           const std::string& placeholderFontName,
                                           int placeholderFontSize) {
    auto* field = new TextFieldWrapper();
    return engine::finishCreate(
        field, field->init(size, backgroundFrame, placeholderFontName, placeholderFontSize));
}

bool TextFieldWrapper::init(const engine::Size& size, const std::string& backgroundFrame,
                            const std::string& placeholderFontName, int placeholderFontSize) {
    engine::ui::Scale9Sprite* background =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(backgroundFrame, kBackgroundCapInsets);
    // The base sets up the edit box first; when it fails, none of the settings below are applied
    // and create receives false.
    if (!initWithSizeAndBackgroundSprite(size, background))
        return false;
    setFontColor(engine::Color3B::BLACK);
    setPlaceholderFont(placeholderFontName, placeholderFontSize);
    setPlaceholderFontColor(engine::Color3B::BLACK);
    setInputFlag(InputFlag::SENSITIVE);
    setInputMode(InputMode::SINGLE_LINE);
    setReturnType(KeyboardReturnType::DONE);
    setDelegate(this);
    return true;
}

void TextFieldWrapper::editBoxEditingDidBegin(engine::ui::EditBox* /*editBox*/) {}

void TextFieldWrapper::editBoxEditingDidEnd(engine::ui::EditBox* /*editBox*/) {}

void TextFieldWrapper::editBoxTextChanged(engine::ui::EditBox* /*editBox*/,
                                          const std::string& /*text*/) {}

void TextFieldWrapper::editBoxReturn(engine::ui::EditBox* /*editBox*/) {}

// The implementation pointer is tested first, so the call does nothing on a field that has none.
void TextFieldWrapper::closeKeyboard() {
    if (engine::ui::EditBoxImpl* impl = getImpl())
        impl->closeKeyboard();
}
