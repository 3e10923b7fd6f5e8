#pragma once

#include "data/Element.h"
#include "engine/Ref.h"

#include <cstdint>

// FIXME: stand-in until the battle pieces land: an enemy with its remaining HP, DF, element and a
// DF status change. The battle pieces replace it whole.
class Enemy : public engine::Ref {
public:
    enum class DFChange { None, Raise, Lower };

    // An enemy with that HP left, DF and element. Autoreleased.
    static Enemy* create(int32_t currentHP, int32_t df, Element element);

    int32_t getCurrentHP() const { return mCurrentHP; }
    // DF × (100 ± rate) / 100 while a DF change is active, else DF.
    int32_t getDF() const;
    Element getElement() const { return mElement; }
    void setDFChange(DFChange change, int32_t rate);

protected:
    Enemy();

private:
    int32_t mCurrentHP = 0;
    int32_t mDF = 0;
    Element mElement = Element::Fire;
    DFChange mDFChange = DFChange::None;
    int32_t mDFChangeRate = 0;
};
