#pragma once

#include "engine/Node.h"

class CharaData;

// The 600 × 215 window of a character's two description texts. Its frame hangs below the node's
// origin (anchored at its top left there), so a caller that places the window by its bottom adds
// the height. Mode 1 hides the texts behind question marks.
class MenuCharaCommentWindow : public engine::Node {
public:
    static constexpr int kFrameTag = 1;

    // Null when the node cannot be initialised or data is null.
    static MenuCharaCommentWindow* create(CharaData* data, int mode);

    virtual bool init(CharaData* data, int mode);

protected:
    MenuCharaCommentWindow() = default;

private:
    using engine::Node::init;
};
