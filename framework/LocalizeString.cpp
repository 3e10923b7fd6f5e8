/*
 * Turns the lines of a text file into key and text pairs in one hash map, which lookups then read.
 * getInstance() hands out an empty table, so load() has to run before get() can find a text.
 */
#include "framework/LocalizeString.h"

#include "engine/FileUtils.h"
#include "framework/StringUtils.h"

namespace vlt {

namespace {

constexpr const char* kFileName = "localize_ja.txt";

std::string trimStart(const std::string& text, const char* characters) {
    const size_t first = text.find_first_not_of(characters);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trimEnd(const std::string& text, const char* characters) {
    const size_t last = text.find_last_not_of(characters);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

}  // namespace

LocalizeString* LocalizeString::getInstance() {
    static LocalizeString* instance = new LocalizeString();
    return instance;
}

void LocalizeString::load() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string text = files->getStringFromFile(files->fullPathForFilename(kFileName));
    for (const std::string& line : StringUtils::split(text, '\n')) {
        // The first '=' divides the line, so a text may hold more of them: the line "a" = "b=c"
        // gives the key a and the text b=c. Blank lines have none and are passed over.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // The character just before '=' is the blank (or closing quote) of the file's form.
        const std::string rawKey = equals > 0 ? line.substr(0, equals - 1) : std::string();
        const std::string key = trimEnd(trimStart(rawKey, " \""), " \"");
        // Assigning through [] lets the later of two lines with the same key win.
        mTexts[key] = trimEnd(trimStart(line.substr(equals + 1), " \""), " \";");
    }
}

std::string LocalizeString::get(const std::string& key) {
    return mTexts[key];
}

}  // namespace vlt
