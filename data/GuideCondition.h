#pragma once

#include "data/UserData.h"
#include "engine/Ref.h"

// FIXME: stand-in until the guide conditions land; one line of "guide.tsv" with its showed
// flag, replaced whole by the real record with its fields and match test.
class UserData::GuideCondition : public engine::Ref {
public:
    ~GuideCondition() override = default;

protected:
    GuideCondition() = default;
};
