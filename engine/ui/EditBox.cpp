/*
 * Runs a text field whose keyboard is an open or closed state in EditBoxImpl, and tells the
 * delegate of each step. A touch that ends inside the box opens it; typeText() and pressReturn()
 * act only while it is open. Delegate calls may remove the box, so the methods making them hold a
 * reference until they are done. The maximum length counts UTF-8 characters, not bytes.
 */
#include "engine/ui/EditBox.h"

#include "engine/Touch.h"

namespace engine {
namespace ui {

namespace {

// The byte length of the first count UTF-8 characters of text (all of it when shorter).
size_t prefixLength(const std::string& text, size_t count) {
    // Each round takes one byte and the continuation bytes (10xxxxxx) after it, so a cut never
    // splits a character. In "aéb", a count of 2 gives 3 bytes.
    size_t position = 0;
    for (size_t characters = 0; position < text.size() && characters < count; ++characters) {
        ++position;
        while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xc0) == 0x80)
            ++position;
    }
    return position;
}

// Counts the bytes that are not continuation bytes: "aéb" has 4 bytes and gives 3.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xc0) != 0x80) ++count;
    return count;
}

// Holds the edit box, and with it its impl, through delegate calls that may remove the box.
class HoldBox {
public:
    explicit HoldBox(EditBox* box) : mBox(box) { mBox->retain(); }
    // This may delete the box and the impl whose method is returning, so nothing may use either
    // afterwards.
    ~HoldBox() { mBox->release(); }
    HoldBox(const HoldBox&) = delete;
    HoldBox& operator=(const HoldBox&) = delete;

private:
    EditBox* mBox;
};

}  // namespace

void EditBoxImpl::openKeyboard() {
    if (mOpen) return;
    const HoldBox hold(mEditBox);
    // Set before the delegate runs, so that opening again from its callback does nothing.
    mOpen = true;
    if (EditBoxDelegate* delegate = mEditBox->getDelegate())
        delegate->editBoxEditingDidBegin(mEditBox);
}

void EditBoxImpl::closeKeyboard() {
    if (!mOpen) return;
    const HoldBox hold(mEditBox);
    // Cleared before the delegate runs, so that closing again from its callback does not report
    // the end twice.
    mOpen = false;
    if (EditBoxDelegate* delegate = mEditBox->getDelegate())
        delegate->editBoxEditingDidEnd(mEditBox);
}

void EditBoxImpl::typeText(const std::string& text) {
    if (!mOpen) return;
    const HoldBox hold(mEditBox);
    std::string changed = mEditBox->getText() + text;
    const int maxLength = mEditBox->getMaxLength();
    // A maximum of 0 or less means no limit. With 3, "ab" plus "cde" becomes "abc".
    if (maxLength > 0 && characterCount(changed) > static_cast<size_t>(maxLength))
        changed.resize(prefixLength(changed, static_cast<size_t>(maxLength)));
    mEditBox->setText(changed);
    if (EditBoxDelegate* delegate = mEditBox->getDelegate())
        delegate->editBoxTextChanged(mEditBox, changed);
}

void EditBoxImpl::pressReturn() {
    if (!mOpen) return;
    // Needed besides the hold in closeKeyboard(), which ends on return while the box is still used
    // below.
    const HoldBox hold(mEditBox);
    // The end of editing is reported before the return, and the delegate is then fetched anew
    // because that callback may have changed it.
    closeKeyboard();
    if (EditBoxDelegate* delegate = mEditBox->getDelegate()) delegate->editBoxReturn(mEditBox);
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground,
                         Scale9Sprite* /*pressedBackground*/,
                         Scale9Sprite* /*disabledBackground*/) {
    auto* editBox = new EditBox();
    return finishCreate(editBox, editBox->initWithSizeAndBackgroundSprite(size, normalBackground));
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    Scale9Sprite* background = type == TextureResType::PLIST
                                   ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                                   : Scale9Sprite::create(normalImage);
    return create(size, background);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground) {
    // A null background makes creation fail.
    if (normalBackground == nullptr || !Widget::init()) return false;
    normalBackground->retain();
    mBackground = normalBackground;
    mEditBoxImpl = std::make_unique<EditBoxImpl>(this);
    ignoreContentAdaptWithSize(false);
    // Comes after mBackground is set, so that the override sizes the background too.
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

void EditBox::onTouchEnded(Touch* touch, Event* event) {
    // Worked out before Widget::onTouchEnded(), which may change the box; the isRunning() test
    // below is made after it.
    const bool inside =
        isVisible() && isAncestorsReachable() && hitTest(touch->getLocation());
    retain();
    Widget::onTouchEnded(touch, event);
    if (inside && isRunning()) openKeyboard();
    release();
}

EditBox::~EditBox() {
    if (mBackground != nullptr) mBackground->release();
}

void EditBox::setFont(const std::string& fontName, int fontSize) {
    mFontName = fontName;
    mFontSize = fontSize;
}

void EditBox::setPlaceholderFont(const std::string& fontName, int fontSize) {
    mPlaceholderFontName = fontName;
    mPlaceholderFontSize = fontSize;
}

void EditBox::openKeyboard() {
    if (mEditBoxImpl != nullptr) mEditBoxImpl->openKeyboard();
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The background is null until initWithSizeAndBackgroundSprite() stores it.
    if (mBackground != nullptr) mBackground->setContentSize(size);
}

}  // namespace ui
}  // namespace engine
