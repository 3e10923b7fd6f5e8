#include "menu/MenuScene.h"

namespace {

constexpr int kFullFooterHeight = 320;
constexpr int kSubFooterHeight = 136;

}  // namespace

// FIXME: stand-in until the footer lands: no footer nodes yet.
void MenuScene::createAndAddFooter() {}

// FIXME: stand-in until the footer lands: records the state and sizes the contents node above
// it, without a footer to move.
void MenuScene::setFooterState(FooterState state, bool) {
    mFooterState = state;
    layOutContents();
}

int MenuScene::getFooterHeight() const {
    switch (mFooterState) {
        case FooterState::Full:
            return kFullFooterHeight;
        case FooterState::Sub:
            return kSubFooterHeight;
        default:
            return 0;
    }
}
