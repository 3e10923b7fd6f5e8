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
    void loadTexts(const MasterTsvRow& row, const char* nameColumn);

private:
    std::string mName;
    std::string mDescription;
};

// A row of "c_skill_name.tsv".
class ChainSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kChainSkillName;
    static constexpr const char* kKeyColumn = "cSkillNameID";

    void load(const MasterTsvRow& row) { loadTexts(row, "cSkillName"); }
};

// A row of "s_skill_name.tsv".
class StockSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kStockSkillName;
    static constexpr const char* kKeyColumn = "sSkillNameID";

    void load(const MasterTsvRow& row) { loadTexts(row, "sSkillName"); }
};

// A row of "l_skill_name.tsv".
class LeaderSkillNameData : public SkillNameData {
public:
    static constexpr const char* kFileName = MasterFiles::kLeaderSkillName;
    static constexpr const char* kKeyColumn = "lSkillNameID";

    void load(const MasterTsvRow& row) { loadTexts(row, "lSkillName"); }
};
