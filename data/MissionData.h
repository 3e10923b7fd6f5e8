#pragma once

#include "engine/Ref.h"

// FIXME: stand-in until the missions land; one mission entry, replaced whole by the real record
// with its fields, order predicates and JSON form.
class MissionData : public engine::Ref {
public:
    ~MissionData() override = default;

protected:
    MissionData() = default;
};
