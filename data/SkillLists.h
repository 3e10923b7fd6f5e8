#pragma once

#include "data/ChainSkillData.h"
#include "data/LeaderSkillData.h"
#include "data/MasterRecordList.h"
#include "data/SkillNameData.h"
#include "data/StockSkillData.h"

// The six skill lists, loaded at the title scene and on battle resume. getData(id) never yields
// null: an ID without a row gets an empty record that the list keeps.
using ChainSkillList = MasterRecordList<ChainSkillData>;
using ChainSkillNameList = MasterRecordList<ChainSkillNameData>;
using StockSkillList = MasterRecordList<StockSkillData>;
using StockSkillNameList = MasterRecordList<StockSkillNameData>;
using LeaderSkillList = MasterRecordList<LeaderSkillData>;
using LeaderSkillNameList = MasterRecordList<LeaderSkillNameData>;
