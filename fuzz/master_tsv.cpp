// Master files: tab-separated tables read through the engine's search paths.
#include "data/MasterTsvReader.h"
#include "engine/FileUtils.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeScratch("fuzz.tsv", fuzzing::text(data, size));
    engine::FileUtils::getInstance()->setSearchPaths({fuzzing::scratchFolder()});
    const MasterTsvReader reader = MasterTsvReader::open("fuzz.tsv");
    for (const MasterTsvRow& row : reader.getRows(0)) {
        for (const auto& column : reader.getColumns()) {
            FUZZ_CHECK(row.hasColumn(column.first));
            // The values are dropped: cells may hold any text, and the calls are made to see that
            // reading it as a number ends without a crash.
            row.getString(column.first);
            row.getInt(column.first);
            row.getFloat(column.first);
        }
        row.getString("absent column");
        FUZZ_CHECK(row.getCells().size() == row.getCellCount());
        // One past the last cell, such as index 3 in a row of three, must read as empty instead of
        // reaching beyond the row.
        FUZZ_CHECK(row.getCell(row.getCellCount()).empty());
    }
    return 0;
}
