/*
 * Takes the login-bonus block of an answer apart into sheets and day counts, and separately
 * gathers greetings and stamp pictures from the master file. updateData empties what loadSerifData
 * collected, so the greetings have to be loaded after it. Because loadSerifData only appends, a
 * second call for the same sheet without an update between them doubles its entries.
 */
#include "data/LoginBonusInfo.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"
#include "engine/Log.h"
#include "engine/Value.h"

LoginBonusInfo::LoginBonusInfo() {
    initData();
}

void LoginBonusInfo::initData() {
    mShowFlag = false;
    mLoginBonusData.clear();
}

void LoginBonusInfo::updateData(const json11::Json& response) {
    mLoginBonusData.clear();
    mLoginSerifData.clear();
    mStampImage.clear();
    mShowFlag = true;

    const json11::Json& block = response["result"]["login_bonus_info"];
    for (const json11::Json& element : block["data"].array_items()) {
        // Guards the dump, which would otherwise build the whole text for each element even when
        // nothing is logged.
        if (engine::isLogVerbose()) {
            engine::logDebug("%s", "");
            engine::logDebug("dataの中身:%s", element.dump().c_str());
            engine::logDebug("%s", "");
        }
        LoginTotalData total;
        // Both sheets are cleared before any input, so the following sheet is in a defined state
        // even when "next_data" has no items.
        total.sheet.clearAllField();
        total.nextSheet.clearAllField();
        total.sheet.inputData(element);
        for (const json11::Json& next : element["next_data"].array_items())
            total.nextSheet.inputData(next);
        mLoginBonusData.push_back(std::move(total));
    }
    // These counts are overwritten on each update; without the block they fall to 0.
    mLoginDay = block["login_day"].int_value();
    mLoginDayContinuity = block["login_day_continuity"].int_value();
    mBonusCharaID = block["bonus_chara_id"].int_value();
}

void LoginBonusInfo::loadSerifData(int sheetID, int number) {
    // The reader keeps the rules of this file: whole lines trimmed, cells found by column name,
    // lines of fewer than two cells skipped. A column the header lacks reads as empty here.
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kLoginSerif);
    // Not const, because LoginSerifData::load takes the map by non-const reference.
    std::map<std::string, int> columns = reader.getColumns();
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        const std::vector<std::string> cells = row.getCells();
        if (engine::textToInt(LoginSerifData::cellOf(columns, cells, "sheet_id")) != sheetID)
            continue;
        const std::string stamp = LoginSerifData::cellOf(columns, cells, "stamp_image_path");
        // Collected before the number is tested, since the pictures are wanted for the whole sheet
        // and the greeting for one number only. If sheet 5 has rows numbered 1, 2 and 3, a call
        // with (5, 2) adds three pictures and one greeting. A sheet without rows gets no map
        // entry.
        mStampImage[sheetID].push_back(stamp);
        engine::logDebug("スタンプのイメージパス:%s", stamp.c_str());
        if (engine::textToInt(LoginSerifData::cellOf(columns, cells, "number")) != number)
            continue;
        LoginSerifData serif;
        serif.load(columns, cells);
        engine::logDebug("login_serif.tsvを読み込んだ時のデータ");
        engine::logDebug("mSerifID:%d mSheetID:%d mNumber:%d mCharaID:%d", serif.getSerifID(),
                    serif.getSheetID(), serif.getNumber(), serif.getCharaID());
        engine::logDebug("mText:%s", serif.getText().c_str());
        engine::logDebug("mBackImage:%s", serif.getBackImage().c_str());
        mLoginSerifData.push_back(std::move(serif));
    }
}
