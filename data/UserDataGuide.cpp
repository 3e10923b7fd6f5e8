#include "data/UserData.h"

#include "data/GuideCondition.h"

// FIXME: least bodies until the guide conditions land: the list is emptied, nothing is read
// from "guide.tsv" or the local settings. Replaced whole by the section's own file.

void UserData::initGuideConditions() {
    mGuideConditions.clear();
}

void UserData::loadGuideConditions() {
    initGuideConditions();
}

void UserData::loadShowFlags() {}

void UserData::saveShowFlags() {}
