/*
 * Fills a line of speech from one table row, finding each cell by column name, so the order of the
 * columns does not matter.
 */
#include "menu/SerifData.h"

#include "data/LoginSerifData.h"
#include "engine/Value.h"

void SerifData::load(const std::map<std::string, int>& columns,
                     const std::vector<std::string>& cells) {
    const auto text = [&](const std::string& name) {
        return LoginSerifData::cellOf(columns, cells, name);
    };
    // Numbers go through the same named lookup before conversion.
    const auto integer = [&](const std::string& name) { return engine::textToInt(text(name)); };
    mID = integer("id");
    mConfigID = integer("config_id");
    mFirstFlag = integer("first_flag") != 0;
    mWeight = integer("weight");
    mNextID = integer("next_id");
    mText = text("text");
}
