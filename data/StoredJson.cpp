#include "data/StoredJson.h"

#include "platform/EncryptedUserDefault.h"

namespace StoredJson {

json11::Json load(const std::string& name) {
    const std::string text = EncryptedUserDefault::getInstance().getStringForKey(name, "");
    if (text.empty())
        return json11::Json();
    std::string error;
    return json11::Json::parse(text, error);
}

std::string save(const std::string& name, const json11::Json& value) {
    std::string text = value.dump();
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    store.setStringForKey(name, text);
    store.flush();
    return text;
}

}  // namespace StoredJson
