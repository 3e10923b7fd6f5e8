/*
 * Turns one row of the area file into an AreaData record and names its condition types for the
 * log. init() gets the row's AreaColumns set, which finds each column by its header name, and then
 * reads the cells through those handles. The condition columns come from two name tables whose
 * order becomes the order of the record's vectors.
 */
#include "data/AreaData.h"

#include "data/MasterTsvReader.h"

#include <iterator>
#include <string_view>

namespace {

// The position in this table is the condition's index, so reordering the names would pair types
// with the wrong values.
constexpr std::string_view kTypeColumns[] = {"play_condition_type1", "play_condition_type2",
                                             "play_condition_type3", "play_condition_type4"};
constexpr std::string_view kValueColumns[] = {
    "play_condition_value1", "play_condition_value2", "play_condition_value3",
    "play_condition_value4", "play_condition_value5", "play_condition_value6",
    "play_condition_value7", "play_condition_value8", "play_condition_value9"};
// The build stops if a name table and the count published in the header drift apart.
static_assert(std::size(kTypeColumns) == AreaData::kPlayConditionCount);
static_assert(std::size(kValueColumns) == AreaData::kPlayConditionValueCount);

// The column handles that init() reads through. The array members take their sizes from the name
// tables, so a name added there gets its handle without a change here.
struct AreaColumns {
    explicit AreaColumns(const MasterTsvReader& reader)
        : nameID(reader.getColumn("areaNameID")),
          iconID(reader.getColumn("iconID")),
          category(reader.getColumn("category")),
          priority(reader.getColumn("priority")) {
        for (size_t n = 0; n < std::size(kTypeColumns); ++n)
            types[n] = reader.getColumn(kTypeColumns[n]);
        for (size_t n = 0; n < std::size(kValueColumns); ++n)
            values[n] = reader.getColumn(kValueColumns[n]);
    }

    MasterTsvColumn nameID;
    MasterTsvColumn iconID;
    MasterTsvColumn category;
    MasterTsvColumn priority;
    MasterTsvColumn types[std::size(kTypeColumns)];
    MasterTsvColumn values[std::size(kValueColumns)];
};

}  // namespace

AreaData::~AreaData() = default;

// The switch has no default: a number outside the enum, which init() can store, falls through to
// the empty string at the end.
const char* AreaData::getPlayConditionLabel(PlayConditionType type) {
    switch (type) {
        case PlayConditionType::None:
            return "条件なし";
        case PlayConditionType::ComingSoon:
            return "CommingSoon";
        case PlayConditionType::StageClear:
            return "ステージクリア";
        case PlayConditionType::LeaderChara:
            return "リーダーキャラ";
        case PlayConditionType::OwnChara:
            return "キャラを所持";
        case PlayConditionType::CharaGroup:
            return "キャラグループ";
        case PlayConditionType::ItemUse:
            return "アイテム使用";
        case PlayConditionType::MaxRarity:
            return "最大レアリティ";
        case PlayConditionType::MaxTotalAttack:
            return "合計攻撃力";
        case PlayConditionType::OneRarity:
            return "指定レアリティ";
        case PlayConditionType::ElementSet:
            return "指定属性";
        case PlayConditionType::MaxCost:
            return "最大コスト";
        case PlayConditionType::CharaSet:
            return "キャラ指定";
    }
    return "";
}

bool AreaData::init(const MasterTsvRow& row) {
    const AreaColumns& columns = row.getColumnSet<AreaColumns>();
    mAreaNameID = row.getInt(columns.nameID);
    mIconID = row.getInt(columns.iconID);
    mCategory = row.getInt(columns.category);
    mPriority = row.getInt(columns.priority);
    // Clearing first keeps the vectors at four and nine entries even if init() runs again on the
    // same record.
    mPlayConditionTypes.clear();
    // The cast checks nothing, so a cell holding 99 is kept as type 99. Zeros are kept as well,
    // which preserves each entry's index.
    for (const MasterTsvColumn column : columns.types)
        mPlayConditionTypes.push_back(static_cast<PlayConditionType>(row.getInt(column)));
    mPlayConditionValues.clear();
    for (const MasterTsvColumn column : columns.values)
        mPlayConditionValues.push_back(row.getInt(column));
    return true;
}
