#pragma once

#include <vector>

namespace engine {
class Node;
}
class CharaData;

// The warnings before characters are given up (power-up materials, a sale): a rarity warning
// when some are rare, then a level warning when some are levelled, then the final
// confirmation. Each warning pulses the icons it is about; the others rest (the rarity warning
// only stops them). The panels belong to the screen; any of them may be null.
class MaterialWarnings {
public:
    // An icon of a character given up, and the character's rarity and level.
    void addIcon(engine::Node* icon, const CharaData& chara);
    void setPanels(engine::Node* rarity, engine::Node* levelled, engine::Node* final);
    void clear();

    bool hasRare() const { return mHasRare; }
    bool hasLevelled() const { return mHasLevelled; }

    // Opens the first panel that applies.
    void open();
    // The rarity warning's yes: hides it, then the level warning or the final confirmation.
    void onRarityYes();
    // The level warning's yes: hides it, then the final confirmation.
    void onLevelledYes();

private:
    struct Icon {
        engine::Node* node = nullptr;
        bool rare = false;
        bool levelled = false;
    };

    void openLevelled();
    void openFinal();

    std::vector<Icon> mIcons;
    bool mHasRare = false;
    bool mHasLevelled = false;
    engine::Node* mRarityPanel = nullptr;
    engine::Node* mLevelledPanel = nullptr;
    engine::Node* mFinalPanel = nullptr;
};
