#pragma once

#include <cstdint>

// The tribe of a character or an enemy: the master files number the nine tribes 1 to 9.
enum class Tribe : int32_t {};
