/*
 * Turns XML property-list text into nested values by walking the parsed element tree. The entry
 * point checks the document's shape, then the dictionary reader and the element reader call each
 * other for as deep as the nesting goes. Values are built as copies, so nothing returned depends
 * on the parsed document, which is gone once the call returns.
 */
#include "engine/PropertyList.h"

#include <cstring>
#include <tinyxml2.h>

namespace engine {

namespace {

Value readElement(const tinyxml2::XMLElement* element);

ValueMap readDictionary(const tinyxml2::XMLElement* element) {
    ValueMap map;
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    while (child != nullptr) {
        // Pairing starts only at a key element; anything else found here is skipped.
        if (std::strcmp(child->Name(), "key") != 0) {
            child = child->NextSiblingElement();
            continue;
        }
        const char* key = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        // A repeated key overwrites the earlier value. For key a, integer 3, key b, a becomes 3,
        // while b, having nothing after it, gets a default Value and ends the loop.
        map[key != nullptr ? key : ""] = valueElement != nullptr ? readElement(valueElement) : Value();
        child = valueElement != nullptr ? valueElement->NextSiblingElement() : nullptr;
    }
    return map;
}

Value readElement(const tinyxml2::XMLElement* element) {
    const char* name = element->Name();
    const char* text = element->GetText();
    // GetText gives null for an empty element, and a std::string must not be built from null.
    const std::string content = text != nullptr ? text : "";
    if (std::strcmp(name, "dict") == 0) return Value(readDictionary(element));
    if (std::strcmp(name, "array") == 0) {
        ValueVector items;
        for (auto* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
            items.push_back(readElement(child));
        return Value(items);
    }
    if (std::strcmp(name, "integer") == 0) return Value(Value(content).asInt());
    if (std::strcmp(name, "real") == 0) return Value(Value(content).asDouble());
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    // Strings, dates and unrecognised elements all stay as text.
    return Value(content);
}

}  // namespace

ValueMap readPropertyList(const std::string& xmlText) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) return {};
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional: a bare dict root is read too.
    if (root != nullptr && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    if (root == nullptr || std::strcmp(root->Name(), "dict") != 0) return {};
    return readDictionary(root);
}

}  // namespace engine
