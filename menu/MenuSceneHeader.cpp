#include "menu/MenuScene.h"

namespace {

constexpr int kFullHeaderHeight = 176;
constexpr int kCompactHeaderHeight = 94;

}  // namespace

// FIXME: stand-in until the header lands: no header nodes and nothing to refresh yet.
void MenuScene::createAndAddHeader() {}

// FIXME: stand-in until the header lands: records the state and lays the contents node out
// below it, without a header to move.
void MenuScene::setHeaderState(HeaderState state, bool) {
    mHeaderState = state;
    layOutContents();
}

int MenuScene::getHeaderHeight() const {
    switch (mHeaderState) {
        case HeaderState::Full:
            return kFullHeaderHeight;
        case HeaderState::Compact:
            return kCompactHeaderHeight;
        default:
            return 0;
    }
}

// FIXME: stand-in until the header and the footer badges land.
void MenuScene::updateScene(float) {}
