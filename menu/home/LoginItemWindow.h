#pragma once

#include "engine/Node.h"

#include <cstdint>

namespace engine {
class Sprite;
}

// One login-bonus sheet as it pops in over its background picture: the framed grid of stamp
// cells appearing one after another, the stamps of the days reached, today's stamp landing,
// and on the background the greeting characters, the speech balloon and, for a sheet of type 2,
// today's reward enlarged. getIsAction() tells whether that opening still runs.
class LoginItemWindow : public engine::Node {
public:
    // Null when no sheet has the ID or the sheet has no cells.
    static LoginItemWindow* create(engine::Sprite* background, int sheetID);

    virtual bool init(engine::Sprite* background, int sheetID);
    // True from the first frame until today's stamp lands (sheets of type other than 2), the
    // balloon has popped in, or a skip.
    virtual bool getIsAction() const { return mIsAction; }
    // Every animated part of this window and of background at its final state; only a stamp
    // that had not landed yet makes its sound.
    void skipAllAction(engine::Sprite* background);

    static constexpr const char* kFrameName = "loginFrame";
    static constexpr const char* kSerifName = "serifSprite";
    static constexpr const char* kTodayItemName = "todayItemFrame";
    static std::string cellName(int index);
    static std::string stampName(int index);

protected:
    using engine::Node::init;
    LoginItemWindow() = default;

private:
    void addCharacters(engine::Sprite* background, size_t sheetIndex, float delay);

    bool mIsAction = false;
    int32_t mTotalStampCount = 0;
    int32_t mRows = 0;
    int32_t mColumns = 0;
    bool mStampLanded = false;
    float mCellScale = 1;
};
