#pragma once

#include "framework/Singleton.h"

// The menu's footer characters, read from their master tables.
// FIXME: stand-in until the footer character is built; load() reads nothing.
class FooterCharaList : public vlt::Singleton<FooterCharaList> {
public:
    void load() {}
};
