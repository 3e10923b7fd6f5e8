/*
 * Keeps JSON values as dumped text in the preference store, one text per name.
 */
#include "data/StoredJson.h"

#include "platform/EncryptedUserDefault.h"

namespace StoredJson {

json11::Json load(const std::string& name) {
    const std::string text = EncryptedUserDefault::getInstance().getStringForKey(name, "");
    if (text.empty())
        return json11::Json();
    // The error text is dropped: unparsable text gives the null value, as a missing one does.
    std::string error;
    return json11::Json::parse(text, error);
}

bool save(const std::string& name, const json11::Json& value) {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    store.setStringForKey(name, value.dump());
    return store.flush();
}

}  // namespace StoredJson
