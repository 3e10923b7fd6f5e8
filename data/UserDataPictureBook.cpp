#include "data/UserData.h"

// FIXME: least bodies until the picture-book section lands: the map is emptied, nothing is
// merged, stored or loaded. Replaced whole by the section's own file.

void UserData::initPictureBookData() {
    mPictureBookMap.clear();
}

void UserData::loadPictureBookData() {
    initPictureBookData();
}

void UserData::updatePictureBookData(json11::Json) {}

void UserData::savePictureBookData() {}
