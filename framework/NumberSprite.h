#pragma once

#include "engine/Sprite.h"

#include <string>

namespace vlt {

// A non-negative integer drawn with one sprite per digit, from the frames that frameFormat
// names with the digit ("gf010301_%02d.png"). Child 0 is the units digit, at the right end;
// every digit cell is as wide as the untrimmed frame of 0. Colour and opacity cascade to the
// digits. A value below 0 shows no digits.
class NumberSprite : public engine::Sprite {
public:
    static NumberSprite* create(int value, const std::string& frameFormat, int digitCount);
    virtual bool init(int value, const std::string& frameFormat, int digitCount);

    // Shows value with digitCount digits (0: as many as it has): only its lowest digits when
    // it has more, leading zeros when fewer. With the same count as shown now the digit sprites
    // are kept and only their frames change.
    void setValue(int value, int digitCount);

    // The level of the number and of every digit, also of digits made later.
    void setGlobalZOrder(float globalZOrder) override;

protected:
    NumberSprite() = default;

private:
    using engine::Sprite::init;

    std::string frameName(int digit) const;

    std::string mFrameFormat;
    float mGlobalZOrder = 0;
};

}  // namespace vlt
