#include "data/AreaData.h"

#include "data/MasterTsvReader.h"

#include <string>

AreaData::~AreaData() = default;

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
    mAreaNameID = row.getInt("areaNameID");
    mIconID = row.getInt("iconID");
    mCategory = row.getInt("category");
    mPriority = row.getInt("priority");
    mPlayConditionTypes.clear();
    for (int i = 1; i <= kPlayConditionCount; ++i) {
        mPlayConditionTypes.push_back(
            static_cast<PlayConditionType>(row.getInt("play_condition_type" + std::to_string(i))));
    }
    mPlayConditionValues.clear();
    for (int i = 1; i <= kPlayConditionValueCount; ++i)
        mPlayConditionValues.push_back(row.getInt("play_condition_value" + std::to_string(i)));
    return true;
}
