#pragma once

#include "data/MasterTsvReader.h"

#include <cstdint>
#include <string>
#include <string_view>

// Cells of the battle's master rows read by column name, where a column the header lacks reads
// as an empty cell (0, "") instead of the row's first cell.
namespace MasterColumn {

inline int32_t intOf(const MasterTsvRow& row, std::string_view name) {
    return row.hasColumn(name) ? row.getInt(name) : 0;
}

inline std::string textOf(const MasterTsvRow& row, std::string_view name) {
    return row.hasColumn(name) ? row.getString(name) : std::string();
}

}  // namespace MasterColumn
