/*
 * Both creators pass the new guest with its init result to engine::finishCreate; only the source
 * differs, a JSON record or a character ID.
 */
#include "data/GuestData.h"

GuestData* GuestData::create(json11::Json json) {
    GuestData* guest = new GuestData();
    return engine::finishCreate(guest, guest->init(json));
}

GuestData* GuestData::create(int charaID) {
    GuestData* guest = new GuestData();
    return engine::finishCreate(guest, guest->init(charaID));
}
