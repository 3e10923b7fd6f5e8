#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Types.h"

#include <string>

namespace vlt {

// A text node for messages of more than one line. The text may hold "<br>" line breaks and
// colour runs, "<color=r,g,b>" ... "</color>", whose letters are tinted; it is shown as one TTF
// label, the child named "label", rebuilt whole by every style change. The content size ends at
// the last line's font size rather than its full line height, so layout groups line it up by
// the text itself. Colour and opacity set on the node cascade to the text.
class MultiLineLabel : public engine::Node {
public:
    static MultiLineLabel* create(const std::string& text, const std::string& fontName,
                                  float fontSize, float lineHeight,
                                  engine::TextHAlignment alignment);

    virtual bool init(const std::string& text, const std::string& fontName, float fontSize,
                      float lineHeight, engine::TextHAlignment alignment);

    // Each rebuilds the inner label at level 0: set the drawing level after styling.
    void enableOutline(const engine::Color4B& color, int width);
    void enableShadow();
    void updateLabel();

    // The node's level and that of the inner label present now.
    void setGlobalZOrder(float globalZOrder) override;

protected:
    MultiLineLabel() = default;

private:
    using engine::Node::init;

    std::string mText;
    std::string mFontName;
    float mFontSize = 0;
    float mLineHeight = 0;
    engine::TextHAlignment mAlignment = engine::TextHAlignment::LEFT;
    bool mOutlineEnabled = false;
    engine::Color4B mOutlineColor = engine::Color4B::BLACK;
    int mOutlineSize = 0;
    bool mShadowEnabled = false;
};

}  // namespace vlt
