#pragma once

#include "json/Json.h"

#include <string>

// The JSON texts of the server-data holders in the encrypted preference store. Main thread only.
namespace StoredJson {

// The parsed text stored under the name; null when nothing, or nothing readable, is stored.
json11::Json load(const std::string& name);
// Dumps the value, stores the text under the name and flushes the store; answers whether the
// write landed (when not, the store keeps the text and writes it with its next flush).
bool save(const std::string& name, const json11::Json& value);

}  // namespace StoredJson
