/*
 * Parses a small markup into plain text and ranges of coloured letters, then shows the text as one
 * label. init(), enableOutline() and enableShadow() store their settings in members and then call
 * updateLabel(), which reads nothing but those members. A style therefore survives later rebuilds,
 * while anything set directly on the inner label is lost with it.
 */
#include "framework/MultiLineLabel.h"

#include "engine/Sprite.h"
#include "framework/StringUtils.h"

#include <vector>

namespace vlt {

namespace {

// Both tags are matched exactly, so a different case or an added blank leaves the tag in the shown
// text.
const std::string kOpenTag = "<color=";
const std::string kCloseTag = "</color>";

// Letters [first, first + count) of the plain text take colour.
struct ColorRun {
    int first = 0;
    int count = 0;
    engine::Color3B color;
};

// A colour component: atoi of the piece, low 8 bits (256 gives 0, -1 gives 255); a missing
// piece reads 0.
uint8_t component(const std::vector<std::string>& pieces, size_t index) {
    if (index >= pieces.size())
        return 0;
    return static_cast<uint8_t>(static_cast<uint32_t>(StringUtils::toInt(pieces[index])) & 0xFF);
}

// Splits the markup into the text to show and its colour runs. A tag without its ">" is shown
// as it stands; a run without its "</color>" lasts to the end of the text.
void parseColorRuns(const std::string& markup, std::string& plain, std::vector<ColorRun>& runs) {
    size_t position = 0;
    while (position < markup.size()) {
        const size_t tag = markup.find(kOpenTag, position);
        if (tag == std::string::npos) {
            plain.append(markup, position, std::string::npos);
            return;
        }
        // Text between two runs goes out without a run of its own and keeps the label's colour.
        plain.append(markup, position, tag - position);
        const size_t parameterStart = tag + kOpenTag.size();
        const size_t tagEnd = markup.find('>', parameterStart);
        if (tagEnd == std::string::npos) {
            plain.append(markup, tag, std::string::npos);
            return;
        }
        const std::vector<std::string> pieces =
            StringUtils::split(markup.substr(parameterStart, tagEnd - parameterStart), ',');
        const size_t runStart = tagEnd + 1;
        // The first closing tag ends the run, so runs do not nest: an opening tag inside a run is
        // part of its text and is shown.
        size_t runEnd = markup.find(kCloseTag, runStart);
        size_t next = runEnd == std::string::npos ? markup.size() : runEnd + kCloseTag.size();
        if (runEnd == std::string::npos)
            runEnd = markup.size();
        const std::string runText = markup.substr(runStart, runEnd - runStart);

        ColorRun run;
        // Measured before the run's own text is appended, so first is the number of letters ahead
        // of it. "ab<color=255,0,0>cd</color>e" has "ab" in plain here, which gives first 2 and
        // count 2; the finished text is "abcde". Counting characters instead of bytes keeps the
        // indices right for text outside ASCII.
        run.first = StringUtils::getCount(plain);
        run.count = StringUtils::getCount(runText);
        run.color =
            engine::Color3B(component(pieces, 0), component(pieces, 1), component(pieces, 2));
        plain += runText;
        runs.push_back(run);
        position = next;
    }
}

}  // namespace

MultiLineLabel* MultiLineLabel::create(const std::string& text, const std::string& fontName,
                                       float fontSize, float lineHeight,
                                       engine::TextHAlignment alignment) {
    auto* label = new MultiLineLabel();
    return engine::finishCreate(label,
                                label->init(text, fontName, fontSize, lineHeight, alignment));
}

bool MultiLineLabel::init(const std::string& text, const std::string& fontName, float fontSize,
                          float lineHeight, engine::TextHAlignment alignment) {
    if (!engine::Node::init())
        return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    mText = text;
    mFontName = fontName;
    mFontSize = fontSize;
    mLineHeight = lineHeight;
    mAlignment = alignment;
    // Cleared before updateLabel(), which would otherwise apply the style of an earlier init().
    mOutlineEnabled = false;
    mShadowEnabled = false;
    updateLabel();
    return true;
}

void MultiLineLabel::enableOutline(const engine::Color4B& color, int width) {
    mOutlineEnabled = true;
    mOutlineColor = color;
    mOutlineSize = width;
    updateLabel();
}

void MultiLineLabel::enableShadow() {
    mShadowEnabled = true;
    updateLabel();
}

void MultiLineLabel::updateLabel() {
    // Line breaks first, so that a "<br>" inside a colour run breaks the line inside the run.
    const std::string markup = StringUtils::replace(mText, "<br>", "\n");
    std::string plain;
    std::vector<ColorRun> runs;
    parseColorRuns(markup, plain, runs);

    // This removes children added by other code too, not just the previous label.
    removeAllChildren();
    engine::Label* label =
        engine::Label::createWithTTF(plain, mFontName, mFontSize, engine::Size::ZERO,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // With no label made, the node stays childless and takes up no room in a layout.
    if (label == nullptr) {
        setContentSize(engine::Size::ZERO);
        return;
    }
    if (mOutlineEnabled)
        label->enableOutline(mOutlineColor, mOutlineSize);
    if (mShadowEnabled)
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    label->setHorizontalAlignment(mAlignment);
    label->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setLineHeight(mLineHeight);
    // With font size 20 and line height 26 the label sits at y = -6. The content height set below
    // is smaller by the same 6, so the top edges of label and node meet and the surplus hangs out
    // below the node.
    label->setPosition(0, mFontSize - mLineHeight);
    label->setName("label");
    addChild(label);

    for (const ColorRun& run : runs) {
        // Line feeds count as letters in the run, so index must step over them instead of closing
        // up.
        for (int index = run.first; index < run.first + run.count; ++index) {
            // A line feed has no letter.
            if (engine::Sprite* letter = label->getLetter(index))
                letter->setColor(run.color);
        }
    }

    const engine::Size& labelSize = label->getContentSize();
    setContentSize(engine::Size(labelSize.width, labelSize.height - (mLineHeight - mFontSize)));
}

void MultiLineLabel::setGlobalZOrder(float globalZOrder) {
    engine::Node::setGlobalZOrder(globalZOrder);
    // The label is child 0 because updateLabel() empties the node before adding it; the test
    // covers a node whose label could not be made.
    if (getChildrenCount() > 0)
        getChildren().at(0)->setGlobalZOrder(globalZOrder);
}

}  // namespace vlt
