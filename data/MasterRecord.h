#pragma once

#include <utility>

// The two-phase creation of a reference-counted master record: allocate, run the record's init
// with the arguments, and hand the record to the autorelease pool, or destroy it and give null
// when init fails.
template <class Record, class... Arguments>
Record* createMasterRecord(Arguments&&... arguments) {
    Record* record = new Record();
    if (!record->init(std::forward<Arguments>(arguments)...)) {
        record->release();
        return nullptr;
    }
    record->autorelease();
    return record;
}
