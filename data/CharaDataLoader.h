#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class CharaData;
class MasterTsvRow;

// Hands the "chara_data.tsv" rows of wanted characters to a caller, reading the file anew on every
// call. Main thread only.
class CharaDataLoader {
public:
    using Callback = std::function<void(int32_t charaID, const MasterTsvRow& row)>;

    // Calls back once per row of at least two cells whose "charaID" is in the list, in file order
    // (a chara ID of two rows gets two calls, one listed twice still one call per row). The row is
    // valid only during the call.
    static void load(const std::vector<int32_t>& charaIDs, const Callback& callback);
    // Loads the rows of charaID into chara; answers whether the file had one.
    static bool loadInto(int32_t charaID, CharaData* chara);
};
