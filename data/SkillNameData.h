#pragma once

#include "data/MasterFiles.h"

#include <string>

class MasterTsvRow;

// The name and description of a skill, one row of a skill-name file; empty for a skill without a
// row.
class SkillNameData {
public:
    virtual ~SkillNameData() = default;

    virtual std::string getName() const { return mName; }
    virtual std::string getDescription() const { return mDescription; }

protected:
    // The name (Record::kNameColumn) and "description" of the row.
    template <class Record>
    void loadTexts(const MasterTsvRow& row);

private:
    std::string mName;
    std::string mDescription;
};

// A row of "c_skill_name.tsv".
class ChainSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kChainSkillName;
    static constexpr const char* kKeyColumn = "cSkillNameID";
    static constexpr const char* kNameColumn = "cSkillName";

    void load(const MasterTsvRow& row) { loadTexts<ChainSkillNameData>(row); }
};

// A row of "s_skill_name.tsv".
class StockSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kStockSkillName;
    static constexpr const char* kKeyColumn = "sSkillNameID";
    static constexpr const char* kNameColumn = "sSkillName";

    void load(const MasterTsvRow& row) { loadTexts<StockSkillNameData>(row); }
};

// A row of "l_skill_name.tsv".
class LeaderSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kLeaderSkillName;
    static constexpr const char* kKeyColumn = "lSkillNameID";
    static constexpr const char* kNameColumn = "lSkillName";

    void load(const MasterTsvRow& row) { loadTexts<LeaderSkillNameData>(row); }
};
