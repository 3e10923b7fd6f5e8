/*
 * Copies a skill's two texts out of a table row, with one template serving the three record types,
 * which differ in their name column.
 */
#include "data/SkillNameData.h"

#include "data/MasterTsvReader.h"

namespace {

// The columns of the skill-name file of Record, whose name column is Record::kNameColumn.
template <class Record>
struct SkillNameColumns {
    explicit SkillNameColumns(const MasterTsvReader& reader)
        : name(reader.getColumn(Record::kNameColumn)),
          description(reader.getColumn("description")) {}

    MasterTsvColumn name;
    MasterTsvColumn description;
};

}  // namespace

template <class Record>
void SkillNameData::loadTexts(const MasterTsvRow& row) {
    const SkillNameColumns<Record>& columns = row.getColumnSet<SkillNameColumns<Record>>();
    mName.assign(row.getText(columns.name));
    mDescription.assign(row.getText(columns.description));
}

// The template's body is visible only here, while the header's load methods call it, so a further
// record type needs its own line or it fails to link.
template void SkillNameData::loadTexts<ChainSkillNameData>(const MasterTsvRow& row);
template void SkillNameData::loadTexts<StockSkillNameData>(const MasterTsvRow& row);
template void SkillNameData::loadTexts<LeaderSkillNameData>(const MasterTsvRow& row);
