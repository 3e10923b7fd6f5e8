#pragma once

#include "engine/Node.h"

class CharaData;
class MenuCharaStatusWindowBase;
class MenuCharaStockSkillWindow;

// The shorter details page of the evolution and exchange confirmations: the tribe plate and a
// panel (tag 0) with the icon, the named status window (tag 1) and the plain status window
// (tag 2). Built once.
class MenuCharaDetailsWindowWithCharaName : public engine::Node {
public:
    static constexpr int kNamedStatusWindowTag = 1;
    static constexpr int kStatusWindowTag = 2;

    // The integer is accepted and not used. Null when the node cannot be initialised or chara
    // is null.
    static MenuCharaDetailsWindowWithCharaName* create(CharaData* chara, int mode);

    virtual bool init(CharaData* chara, int mode);

    // The plain status window (tag 2), not the named one; null when it is missing.
    MenuCharaStatusWindowBase* getStatusWindow() const;
    // Always null: this page has no stock skill window.
    MenuCharaStockSkillWindow* getStockSkillWindow() const { return nullptr; }

protected:
    MenuCharaDetailsWindowWithCharaName() = default;

private:
    using engine::Node::init;
};
