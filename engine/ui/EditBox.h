#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
namespace ui {

class EditBox;

// Told about the editing of an edit box.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*editBox*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*editBox*/) {}
    virtual void editBoxTextChanged(EditBox* /*editBox*/, const std::string& /*text*/) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

// The platform keyboard of an edit box. The stand-in has no keyboard: tests play the player's
// part with typeText and pressReturn while it is open.
class EditBoxImpl {
public:
    explicit EditBoxImpl(EditBox* editBox) : mEditBox(editBox) {}

    // Opening tells the delegate that editing began; closing that it ended. Each does nothing
    // when the keyboard already is in that state.
    void openKeyboard();
    void closeKeyboard();
    bool isKeyboardOpen() const { return mOpen; }

    // Appends text as typed (cut at the maximum length, in characters) and tells the delegate;
    // nothing while the keyboard is closed.
    void typeText(const std::string& text);
    // The return key: closes the keyboard (editing ends), then tells the delegate.
    void pressReturn();

private:
    EditBox* mEditBox;
    bool mOpen = false;
};

// A one-line text input over a nine-slice background. A tap (released inside) opens the keyboard.
class EditBox : public Widget {
public:
    enum class InputMode {
        ANY = 0,
        EMAIL_ADDRESS = 1,
        NUMERIC = 2,
        PHONE_NUMBER = 3,
        URL = 4,
        DECIMAL = 5,
        SINGLE_LINE = 6
    };
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE = 1,
        INITIAL_CAPS_WORD = 2,
        INITIAL_CAPS_SENTENCE = 3,
        INITIAL_CAPS_ALL_CHARACTERS = 4,
        LOWERCASE_ALL_CHARACTERS = 5
    };
    enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };

    static constexpr const char* DEFAULT_FONT_NAME = "Helvetica";
    static constexpr int DEFAULT_FONT_SIZE = 20;

    // Null when the background is null.
    static EditBox* create(const Size& size, Scale9Sprite* normalBackground,
                           Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    // Null when the picture cannot be found.
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground);
    ~EditBox() override;

    void setText(const std::string& text) { mText = text; }
    const std::string& getText() const { return mText; }

    void setFont(const std::string& fontName, int fontSize);
    void setFontName(const std::string& fontName) { mFontName = fontName; }
    const std::string& getFontName() const { return mFontName; }
    void setFontSize(int fontSize) { mFontSize = fontSize; }
    int getFontSize() const { return mFontSize; }
    void setFontColor(const Color3B& color) { mFontColor = Color4B(color, 255); }
    void setFontColor(const Color4B& color) { mFontColor = color; }
    const Color4B& getFontColor() const { return mFontColor; }

    void setPlaceHolder(const std::string& text) { mPlaceHolder = text; }
    const std::string& getPlaceHolder() const { return mPlaceHolder; }
    void setPlaceholderFont(const std::string& fontName, int fontSize);
    void setPlaceholderFontName(const std::string& fontName) { mPlaceholderFontName = fontName; }
    const std::string& getPlaceholderFontName() const { return mPlaceholderFontName; }
    void setPlaceholderFontSize(int fontSize) { mPlaceholderFontSize = fontSize; }
    int getPlaceholderFontSize() const { return mPlaceholderFontSize; }
    void setPlaceholderFontColor(const Color3B& color) { mPlaceholderFontColor = Color4B(color, 255); }
    void setPlaceholderFontColor(const Color4B& color) { mPlaceholderFontColor = color; }
    const Color4B& getPlaceholderFontColor() const { return mPlaceholderFontColor; }

    void setInputMode(InputMode mode) { mInputMode = mode; }
    InputMode getInputMode() const { return mInputMode; }
    void setInputFlag(InputFlag flag) { mInputFlag = flag; }
    InputFlag getInputFlag() const { return mInputFlag; }
    void setReturnType(KeyboardReturnType type) { mReturnType = type; }
    KeyboardReturnType getReturnType() const { return mReturnType; }
    // In characters; below 1 means no limit (the default).
    void setMaxLength(int maxLength) { mMaxLength = maxLength; }
    int getMaxLength() const { return mMaxLength; }

    void setDelegate(EditBoxDelegate* delegate) { mDelegate = delegate; }
    EditBoxDelegate* getDelegate() const { return mDelegate; }

    void openKeyboard();
    Scale9Sprite* getBackgroundSprite() const { return mBackground; }
    EditBoxImpl* getImpl() const { return mEditBoxImpl.get(); }

    void setContentSize(const Size& size) override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    EditBox() = default;

    std::unique_ptr<EditBoxImpl> mEditBoxImpl;

private:
    Scale9Sprite* mBackground = nullptr;
    std::string mText;
    std::string mFontName = DEFAULT_FONT_NAME;
    int mFontSize = DEFAULT_FONT_SIZE;
    Color4B mFontColor = Color4B::WHITE;
    std::string mPlaceHolder;
    std::string mPlaceholderFontName = DEFAULT_FONT_NAME;
    int mPlaceholderFontSize = DEFAULT_FONT_SIZE;
    Color4B mPlaceholderFontColor = Color4B(127, 127, 127, 255);
    InputMode mInputMode = InputMode::SINGLE_LINE;
    InputFlag mInputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType mReturnType = KeyboardReturnType::DEFAULT;
    int mMaxLength = -1;
    EditBoxDelegate* mDelegate = nullptr;
};

}  // namespace ui
}  // namespace engine
