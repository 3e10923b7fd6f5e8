/*
 * Reads a greeting row by column name through cellOf, which load and LoginBonusInfo share, so a
 * missing cell is treated alike in both.
 */
#include "data/LoginSerifData.h"

#include "engine/Value.h"

std::string LoginSerifData::cellOf(const std::map<std::string, int>& columns,
                                   const std::vector<std::string>& row, const std::string& name) {
    const auto column = columns.find(name);
    // Covers an unknown name, a negative index and a row shorter than the header; each would
    // otherwise read outside the row.
    if (column == columns.end() || column->second < 0 || static_cast<size_t>(column->second) >= row.size())
        return "";
    return row[static_cast<size_t>(column->second)];
}

void LoginSerifData::load(std::map<std::string, int>& columns, std::vector<std::string> row) {
    const auto text = [&](const std::string& name) { return cellOf(columns, row, name); };
    const auto integer = [&](const std::string& name) { return engine::textToInt(text(name)); };

    mSerifID = integer("id");
    mSheetID = integer("sheet_id");
    mNumber = integer("number");
    mCharaID = integer("chara_id");
    mText = text("text");
    mDayBonusText1 = text("day_bonus_text1");
    mDayBonusText2 = text("day_bonus_text2");
    mBackImage = text("background_image_path");
    mCharaAnchor = integer("anchor");
    // Emptied first so that loading the same object again does not add to the earlier characters.
    mMultiCharaID.clear();
    mMultiCharaAnchor.clear();
    for (int i = 1; i <= 3; ++i) {
        const int32_t charaID = integer("multi_chara_id" + std::to_string(i));
        // Skips empty slots, so the lists close up and list positions need not equal slot numbers.
        if (charaID == 0)
            continue;
        const int32_t anchor = integer("multi_chara_anchor" + std::to_string(i));
        mMultiCharaID.push_back(charaID);
        // Pushed together with the ID to keep both lists parallel. IDs 12, 0, 30 with anchors 2,
        // 5, 0 give {12, 30} and {2, 1}; mCharaAnchor, in contrast, keeps a 0.
        mMultiCharaAnchor.push_back(anchor == 0 ? 1 : anchor);
    }
}
