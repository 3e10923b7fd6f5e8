/*
 * Copies a sheet's JSON object into the fields; an object used again needs clearAllField() before
 * inputData(), or the earlier sheet's days stay in front of the new ones.
 */
#include "data/LoginSheetData.h"

#include "engine/Log.h"

void LoginSheetData::inputData(json11::Json sheet) {
    // json11 reads a missing or non-numeric value as 0, so an absent key resets its field.
    mLoginSheetID = sheet["id"].int_value();
    mLoginSheetType = sheet["type"].int_value();
    mSheetPosition = sheet["position"].int_value();
    mNextLoginSheetID = sheet["next_id"].int_value();
    for (const json11::Json& cell : sheet["sheet_data"].array_items()) {
        mContents.push_back(ContentsData{cell["number"].int_value(), cell["type"].int_value(),
                                         cell["count"].int_value(), cell["itemID"].int_value(),
                                         cell["level"].int_value()});
    }
    engine::logDebug("input時:%d %d %d %d", mLoginSheetID, mLoginSheetType, mSheetPosition, mNextLoginSheetID);
}

void LoginSheetData::clearAllField() {
    mLoginSheetID = 0;
    mLoginSheetType = 0;
    mSheetPosition = 0;
    mNextLoginSheetID = 0;
    mContents.clear();
}
