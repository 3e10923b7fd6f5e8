/*
 * Finds an episode's row and opens the link it leads to. load fills the values, the scheme ID then
 * selects the sibling app's link, and openLink tries that before the store page of the platform.
 * The sibling link is one setting shared by all records, while the row's values belong to each
 * record.
 */
#include "data/URLScheme.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

constexpr const char* kDefaultSiblingAppLink = "velta-skyorchard4://velta/hollowick1";

// The static is built at the first call, so the setting has its default whichever caller comes
// first.
std::string& siblingAppLink() {
    static std::string link = kDefaultSiblingAppLink;
    return link;
}

// Case-insensitive (prefix in lower case), and only with something after the prefix.
bool hasPrefix(const std::string& text, const std::string& prefix) {
    if (text.size() <= prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        return std::tolower(static_cast<unsigned char>(given)) == wanted;
    });
}

// Passes the requests on to the running application, so openLink itself depends only on the
// interface.
class ApplicationLinkOpener : public URLScheme::LinkOpener {
public:
    bool openURL(const std::string& url) override {
        return engine::Application::getInstance()->openURL(url);
    }
    engine::Application::Platform getTargetPlatform() const override {
        return engine::Application::getInstance()->getTargetPlatform();
    }
};

}  // namespace

URLScheme::URLScheme(const URLScheme& other) : engine::Ref(), mValues(other.mValues) {}

URLScheme::URLScheme(URLScheme&& other) noexcept
    : engine::Ref(), mValues(std::move(other.mValues)) {}

// The base is left out of the assignment, so the target keeps its own reference count.
URLScheme& URLScheme::operator=(const URLScheme& other) {
    mValues = other.mValues;
    return *this;
}

URLScheme& URLScheme::operator=(URLScheme&& other) noexcept {
    // Moving a string onto itself may leave it with any content, so self-assignment is skipped.
    if (this != &other)
        mValues = std::move(other.mValues);
    return *this;
}

URLScheme::~URLScheme() = default;

bool URLScheme::load(int32_t episodeID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kUrlScheme);
    for (const MasterTsvRow& row : reader.rows(MasterFiles::kMinimumCells)) {
        // Rows of other episodes are passed over; the first match ends the search, and later rows
        // of the same episode are not read.
        if (row.getInt("episode_id") != episodeID)
            continue;
        mValues.schemeID = row.getInt("id");
        mValues.episodeID = row.getInt("episode_id");
        mValues.achievedTextHead = row.getString("achieved_text_head");
        mValues.achievedTextBody = row.getString("achieved_text_body");
        mValues.notAchievedTextHead = row.getString("not_achieved_text_head");
        mValues.notAchievedTextBody = row.getString("not_achieved_text_body");
        mValues.infoURL = row.getString("info_url");
        mValues.iosURL = row.getString("app_url_ios");
        mValues.androidURL = row.getString("app_url_android");
        return true;
    }
    return false;
}

std::string URLScheme::getSchemeURL() const {
    // The sibling apps' links are settings of the program, not columns of the file.
    return mValues.schemeID == 1 ? siblingAppLink() : "";
}

void URLScheme::setSiblingAppLink(const std::string& link) {
    siblingAppLink() = link;
}

std::string URLScheme::getSiblingAppLink() {
    return siblingAppLink();
}

bool URLScheme::isWebPage(const std::string& url) {
    return hasPrefix(url, "http://") || hasPrefix(url, "https://");
}

bool URLScheme::isStorePage(const std::string& url) {
    // The prefix test ignores case, so "MARKET:" with text after it passes as well.
    return isWebPage(url) || hasPrefix(url, "market:");
}

void URLScheme::openLink(int32_t buttonIndex) const {
    ApplicationLinkOpener opener;
    openLink(buttonIndex, opener);
}

void URLScheme::openLink(int32_t buttonIndex, LinkOpener& opener) const {
    if (buttonIndex != 0)
        return;
    // The answer of openURL decides: the store is tried only when no app took the sibling link.
    if (opener.openURL(getSchemeURL()))
        return;
    // Every platform other than Android gets the iOS page.
    const bool android = opener.getTargetPlatform() == engine::Application::Platform::OS_ANDROID;
    const std::string& store = android ? mValues.androidURL : mValues.iosURL;
    // The store page comes from the master data: nothing but a web or store link is opened.
    if (isStorePage(store))
        opener.openURL(store);
}
