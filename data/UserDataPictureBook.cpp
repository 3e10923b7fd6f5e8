/*
 * Keeps one integer flag per ID and mirrors the table in a stored section; loads rebuild it,
 * updates merge and save.
 */
#include "data/UserData.h"

namespace {

constexpr const char* kPictureBookKey = "library_info";

}  // namespace

void UserData::initPictureBookData() {
    mPictureBookMap.clear();
}

void UserData::loadPictureBookData() {
    mPictureBookMap.clear();
    const json11::Json stored = loadSection(kPictureBookKey);
    // If an ID occurs twice, the later flag stands.
    for (const json11::Json& element : stored.array_items())
        mPictureBookMap[element["id"].int_value()] = element["flag"].int_value();
}

void UserData::updatePictureBookData(json11::Json response) {
    // The new flag replaces the old one outright, with no combining of bits, and unnamed IDs keep
    // theirs.
    for (const json11::Json& element : response["result"]["library_info"]["data"].array_items())
        mPictureBookMap[element["id"].int_value()] = element["flag"].int_value();
    savePictureBookData();
}

void UserData::savePictureBookData() {
    json11::Json::array data;
    for (const auto& [charaID, flag] : mPictureBookMap)
        data.push_back(json11::Json::object{{"flag", flag}, {"id", charaID}});
    saveSection(kPictureBookKey, data);
}
