#pragma once

#include "engine/Node.h"

#include <string>
#include <vector>

namespace engine {

class Sprite;

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size = 12, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline) {}
};

// A text node in a TTF font or a system font. No glyphs are drawn here, so its size follows a
// fixed metric: an ASCII character advances half the font size, any other character the full
// size; lines break at line feeds and, when a maximum line width (or a fixed width) is set, before
// a word or a non-ASCII character that would pass it (a word wider than the line is cut); the
// content width is the widest line (or the fixed width), the height the number of lines times the
// line height (the font size unless set), or the fixed height. Anchored at its middle; colour and
// opacity cascade to its letters.
class Label : public Node {
public:
    ~Label() override;

    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    // Characters of the text, line feeds included.
    int getStringLength() const { return static_cast<int>(mCharacters.size()); }
    int getStringNumLines() const { return static_cast<int>(mLineCount); }

    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return mTTFConfig; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return mSystemFontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return mSystemFontSize; }
    bool isSystemFont() const { return mSystemFont; }
    float getFontSize() const { return mSystemFont ? mSystemFontSize : mTTFConfig.fontSize; }

    // 0 = no limit.
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return mMaxLineWidth; }
    void setLineHeight(float lineHeight);
    float getLineHeight() const { return mLineHeight > 0 ? mLineHeight : getFontSize(); }
    // A zero width or height lets that side follow the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return mDimensions; }
    void setWidth(float width) { setDimensions(width, mDimensions.height); }
    void setHeight(float height) { setDimensions(mDimensions.width, height); }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return mHAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return mVAlignment; }
    void setAlignment(TextHAlignment alignment) { setHorizontalAlignment(alignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setTextColor(const Color4B& color) { mTextColor = color; }
    const Color4B& getTextColor() const { return mTextColor; }
    // A size of -1 keeps the font's outline size.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    bool isOutlineEnabled() const { return mOutlineEnabled; }
    const Color4B& getOutlineColor() const { return mOutlineColor; }
    int getOutlineSize() const { return mOutlineEnabled ? mTTFConfig.outlineSize : 0; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    bool isShadowEnabled() const { return mShadowEnabled; }
    const Color4B& getShadowColor() const { return mShadowColor; }
    const Size& getShadowOffset() const { return mShadowOffset; }
    int getShadowBlurRadius() const { return mShadowBlurRadius; }
    // Turns outline and shadow off.
    void disableEffect();

    // The sprite of character index (line feeds counted), made on first request as a child of
    // the label and kept until the text changes; null for a line feed or an index outside the
    // text.
    virtual Sprite* getLetter(int index);

protected:
    Label();

private:
    struct Character {
        std::string bytes;
        float advance = 0;
        bool lineFeed = false;
        // Placement after layout: the line and the left edge within it.
        size_t line = 0;
        float x = 0;
    };

    void splitText();
    void updateLayout();
    void placeLetter(size_t index);
    void removeLetters();

    std::string mText;
    std::vector<Character> mCharacters;
    std::vector<float> mLineWidths;
    size_t mLineCount = 0;
    bool mSystemFont = true;
    TTFConfig mTTFConfig;
    std::string mSystemFontName = "Helvetica";
    float mSystemFontSize = 12;
    float mMaxLineWidth = 0;
    float mLineHeight = 0;
    Size mDimensions;
    TextHAlignment mHAlignment = TextHAlignment::LEFT;
    TextVAlignment mVAlignment = TextVAlignment::TOP;
    Color4B mTextColor = Color4B::WHITE;
    bool mOutlineEnabled = false;
    Color4B mOutlineColor = Color4B::BLACK;
    bool mShadowEnabled = false;
    Color4B mShadowColor = Color4B::BLACK;
    Size mShadowOffset;
    int mShadowBlurRadius = 0;
    // Index -> letter sprite (null until requested); each one is also a child of the label.
    std::vector<Sprite*> mLetters;
};

}  // namespace engine
