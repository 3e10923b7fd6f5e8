#include "data/UserData.h"

// FIXME: least bodies until the exchange section lands: the map is emptied, nothing is merged,
// stored or loaded. Replaced whole by the section's own file.

void UserData::initExchangeData() {
    mExchangeMap.clear();
}

void UserData::loadExchangeData() {
    initExchangeData();
}

void UserData::updateExchangeData(json11::Json) {}

void UserData::saveExchangeData() {}
