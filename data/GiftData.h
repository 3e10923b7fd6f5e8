#pragma once

#include "engine/Ref.h"

// FIXME: stand-in until the gift box lands; one gift of the gift box, replaced whole by the
// real record with its fields and JSON form.
class GiftData : public engine::Ref {
public:
    ~GiftData() override = default;

protected:
    GiftData() = default;
};
