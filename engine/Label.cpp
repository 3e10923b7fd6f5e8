/*
 * Lays out text by a fixed metric and hands out a sprite per character on request. A change of
 * text runs through three steps: splitText cuts the bytes into characters with their advances,
 * updateLayout gives each one a line and an x, and placeLetter moves the sprites that already
 * exist. Setters enter this chain at the first step their value affects: font size at the split,
 * widths and alignment at the layout, colours and effects not at all. mLetters runs parallel to
 * mCharacters by index, so letters must be dropped before the text is replaced.
 */
#include "engine/Label.h"

#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

namespace {

// The byte length of the UTF-8 sequence that starts with lead; a stray continuation byte counts
// as a character of its own.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}

// True for a single byte other than a space, tab or line feed. Multi-byte characters are not word
// characters, so a line may break before any of them.
bool isWordCharacter(const std::string& bytes) {
    return bytes.size() == 1 && bytes[0] != ' ' && bytes[0] != '\t' && bytes[0] != '\n';
}

bool isSpace(const std::string& bytes) { return bytes == " " || bytes == "\t"; }

}  // namespace

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Label::~Label() { removeLetters(); }

// The layout of an empty text gives zero lines and a zero content size.
Label* Label::create() {
    auto* label = new Label();
    const bool initialised = label->init();
    if (initialised) label->updateLayout();
    return finishCreate(label, initialised);
}

// The fields are set directly and setString comes last, so the layout runs once and sees all of
// them.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* label = new Label();
    const bool initialised = label->init();
    if (initialised) {
        label->mSystemFont = false;
        label->mTTFConfig = TTFConfig(fontFile, fontSize);
        label->mDimensions = dimensions;
        label->mHAlignment = hAlignment;
        label->mVAlignment = vAlignment;
        label->setString(text);
    }
    return finishCreate(label, initialised);
}

// The width limit only wraps the text. The dimensions stay zero, so the content is as wide as the
// widest line and not as the limit.
Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
    auto* label = new Label();
    const bool initialised = label->init();
    if (initialised) {
        label->mSystemFont = false;
        label->mTTFConfig = config;
        label->mHAlignment = hAlignment;
        label->mMaxLineWidth = maxLineWidth;
        label->setString(text);
    }
    return finishCreate(label, initialised);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label();
    const bool initialised = label->init();
    if (initialised) {
        label->mSystemFontName = fontName;
        label->mSystemFontSize = fontSize;
        label->mDimensions = dimensions;
        label->mHAlignment = hAlignment;
        label->mVAlignment = vAlignment;
        label->setString(text);
    }
    return finishCreate(label, initialised);
}

// Letters go first: updateLayout places every sprite in mLetters by its index, and an index from
// the old text could lie beyond the end of a shorter new one.
void Label::setString(const std::string& text) {
    removeLetters();
    mText = text;
    splitText();
    updateLayout();
}

// The advances depend on the font size, so the text is split again. The characters stay the same
// in number and order, so existing letters keep their index and are only moved.
void Label::setTTFConfig(const TTFConfig& config) {
    mSystemFont = false;
    mTTFConfig = config;
    splitText();
    updateLayout();
}

// The metric uses the font's size and not its name, so no new layout is needed.
void Label::setSystemFontName(const std::string& fontName) { mSystemFontName = fontName; }

void Label::setSystemFontSize(float fontSize) {
    mSystemFontSize = fontSize;
    splitText();
    updateLayout();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    mMaxLineWidth = maxLineWidth;
    updateLayout();
}

void Label::setLineHeight(float lineHeight) {
    mLineHeight = lineHeight;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    mDimensions = Size(width, height);
    updateLayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    mHAlignment = alignment;
    updateLayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    mVAlignment = alignment;
    updateLayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    mHAlignment = hAlignment;
    mVAlignment = vAlignment;
    updateLayout();
}

// The outline does not enter the metric, so the layout stays. The size is kept in the TTF config,
// so a later setTTFConfig replaces it.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    mOutlineEnabled = true;
    mOutlineColor = color;
    if (outlineSize >= 0) mTTFConfig.outlineSize = outlineSize;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    mShadowEnabled = true;
    mShadowColor = color;
    mShadowOffset = offset;
    mShadowBlurRadius = blurRadius;
}

// Only the switches are cleared. Colours and sizes remain, so enabling the outline again with -1
// brings back its former size.
void Label::disableEffect() {
    mOutlineEnabled = false;
    mShadowEnabled = false;
}

// Rebuilds the characters with their line and x reset, so updateLayout has to follow. At font size
// 20 an "a" advances 10, a two-byte character 20 and a line feed 0.
void Label::splitText() {
    const float fontSize = getFontSize();
    mCharacters.clear();
    for (size_t position = 0; position < mText.size();) {
        // Cut to the bytes that are left, so that a sequence broken off at the end of the text
        // still forms one character.
        const size_t length =
            std::min(sequenceLength(static_cast<unsigned char>(mText[position])),
                     mText.size() - position);
        Character character;
        character.bytes = mText.substr(position, length);
        character.lineFeed = character.bytes == "\n";
        if (!character.lineFeed) character.advance = length == 1 ? fontSize / 2 : fontSize;
        mCharacters.push_back(character);
        position += length;
    }
}

// Greedy wrapping, token by token. With font size 20 and a limit of 50, "ab cde" puts "ab" and the
// space up to 30; "cde" needs 30 more and 60 passes 50, so it moves down. The widths are 20 (the
// trailing space left out) and 30, and the content is 30 by 40.
void Label::updateLayout() {
    // A maximum line width takes precedence over the fixed width for wrapping. When both are zero,
    // only line feeds break lines.
    const float wrapWidth = mMaxLineWidth > 0 ? mMaxLineWidth : mDimensions.width;
    // An empty text has no line at all, any other at least one. Each break adds one more, so "a"
    // followed by a line feed counts two.
    mLineWidths.assign(mCharacters.empty() ? 0 : 1, 0.0f);
    size_t line = 0;
    // The pen position on the current line, and the width up to its last non-space character.
    float pen = 0;
    float solidWidth = 0;
    // A soft break (a wrap) leaves trailing spaces out of the line's width, a line feed keeps them.
    auto breakLine = [&](bool soft) {
        mLineWidths[line] = soft ? solidWidth : pen;
        mLineWidths.push_back(0);
        ++line;
        pen = 0;
        solidWidth = 0;
    };
    auto place = [&](Character& character) {
        character.line = line;
        character.x = pen;
        pen += character.advance;
        if (!isSpace(character.bytes)) solidWidth = pen;
    };
    for (size_t index = 0; index < mCharacters.size();) {
        Character& first = mCharacters[index];
        if (first.lineFeed) {
            first.line = line;
            first.x = pen;
            breakLine(false);
            ++index;
            continue;
        }
        // The next token: a run of ASCII word characters, or one space, or one other character.
        size_t end = index + 1;
        if (isWordCharacter(first.bytes)) {
            while (end < mCharacters.size() && isWordCharacter(mCharacters[end].bytes)) ++end;
        }
        float tokenWidth = 0;
        for (size_t i = index; i < end; ++i) tokenWidth += mCharacters[i].advance;
        // The test for pen > 0 keeps a token at the start of a line where it is, however wide,
        // since moving it down would only leave an empty line. Reaching the limit exactly still
        // fits.
        if (wrapWidth > 0 && pen > 0 && pen + tokenWidth > wrapWidth) {
            breakLine(true);
            if (isSpace(first.bytes)) {
                // A space at a wrap is dropped: placed at the start of the new line, it takes no
                // room there.
                first.line = line;
                first.x = 0;
                ++index;
                continue;
            }
        }
        // With a limit of 50 and advances of 10, "abcdefg" becomes "abcde" and "fg". A character
        // wider than the limit still gets a line to itself, because no break is made at pen 0.
        for (size_t i = index; i < end; ++i) {
            // A word wider than a whole line is cut where it reaches the width.
            if (wrapWidth > 0 && pen > 0 && pen + mCharacters[i].advance > wrapWidth)
                breakLine(true);
            place(mCharacters[i]);
        }
        index = end;
    }
    // The last line is closed by no break, so its width is stored here, trailing spaces included.
    if (!mLineWidths.empty()) mLineWidths[line] = pen;
    mLineCount = mLineWidths.size();

    float widest = 0;
    for (float width : mLineWidths) widest = std::max(widest, width);
    const float width = mDimensions.width > 0 ? mDimensions.width : widest;
    const float height = mDimensions.height > 0 ? mDimensions.height
                                                : static_cast<float>(mLineCount) * getLineHeight();
    // Has to come before the letters are placed, because placeLetter aligns against the content
    // size.
    setContentSize(Size(width, height));
    for (size_t index = 0; index < mLetters.size(); ++index)
        if (mLetters[index] != nullptr) placeLetter(index);
}

// Works with y pointing up: top is the upper edge of the first line, and each further line lies
// one line height lower. In a height of 100 with two lines of 20, top is 100 for TOP, 70 for
// CENTER and 40 for BOTTOM. The index must have a sprite in mLetters and a finished layout.
void Label::placeLetter(size_t index) {
    const Character& character = mCharacters[index];
    const Size& size = getContentSize();
    const float lineHeight = getLineHeight();
    const float textHeight = static_cast<float>(mLineCount) * lineHeight;
    float top = size.height;
    if (mVAlignment == TextVAlignment::CENTER) top = (size.height + textHeight) / 2;
    if (mVAlignment == TextVAlignment::BOTTOM) top = textHeight;
    const float lineWidth = mLineWidths[character.line];
    float left = 0;
    // The line's own width counts here, so each line is aligned by itself: a line of 30 in a width
    // of 100 starts at 35 when centred and at 70 when right-aligned.
    if (mHAlignment == TextHAlignment::CENTER) left = (size.width - lineWidth) / 2;
    if (mHAlignment == TextHAlignment::RIGHT) left = size.width - lineWidth;
    Sprite* letter = mLetters[index];
    letter->setTextureRect(Rect(0, 0, character.advance, getFontSize()));
    // The position is the middle of the character's cell, hence the half advance and the half line
    // height.
    letter->setPosition(left + character.x + character.advance / 2,
                        top - static_cast<float>(character.line) * lineHeight - lineHeight / 2);
}

Sprite* Label::getLetter(int index) {
    if (index < 0 || static_cast<size_t>(index) >= mCharacters.size()) return nullptr;
    if (mCharacters[index].lineFeed) return nullptr;
    // Sized on the first request only, so a label whose letters nobody asks for holds no sprites.
    if (mLetters.size() < mCharacters.size()) mLetters.resize(mCharacters.size(), nullptr);
    if (mLetters[index] == nullptr) {
        Sprite* letter = Sprite::create();
        // The label's own reference, besides the one it has as parent. It keeps the pointer in
        // mLetters valid even when other code removes the letter from the label.
        letter->retain();
        // Stored before placeLetter, which fetches the sprite from mLetters.
        mLetters[index] = letter;
        placeLetter(index);
        addChild(letter);
    }
    return mLetters[index];
}

// The list is swapped out first, so mLetters is already empty while children are being removed and
// no half-released entry can be reached through it.
void Label::removeLetters() {
    std::vector<Sprite*> letters;
    letters.swap(mLetters);
    for (Sprite* letter : letters) {
        if (letter == nullptr) continue;
        // A letter that was moved to another parent stays there; only the label's own reference is
        // dropped. That reference also keeps the sprite alive until the release below.
        if (letter->getParent() == this) removeChild(letter, true);
        letter->release();
    }
}

}  // namespace engine
