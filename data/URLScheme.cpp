#include "data/URLScheme.h"

#include "data/MasterFiles.h"
#include "data/MasterTsvReader.h"

#include <utility>

namespace {

// The sibling apps' links are fixed in the program, not in the file.
std::string schemeURLOf(int32_t schemeID) {
    switch (schemeID) {
        case 1:
            return "velta-skyorchard4://velta/hollowick1";
        default:
            return "";
    }
}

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

URLScheme& URLScheme::operator=(const URLScheme& other) {
    mValues = other.mValues;
    return *this;
}

URLScheme& URLScheme::operator=(URLScheme&& other) noexcept {
    if (this != &other)
        mValues = std::move(other.mValues);
    return *this;
}

URLScheme::~URLScheme() = default;

bool URLScheme::load(int32_t episodeID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kUrlScheme);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        if (row.getInt("episode_id") != episodeID)
            continue;
        mValues.schemeID = row.getInt("id");
        mValues.schemeURL = schemeURLOf(mValues.schemeID);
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

void URLScheme::openLink(int32_t buttonIndex) const {
    ApplicationLinkOpener opener;
    openLink(buttonIndex, opener);
}

void URLScheme::openLink(int32_t buttonIndex, LinkOpener& opener) const {
    if (buttonIndex != 0)
        return;
    if (opener.openURL(mValues.schemeURL))
        return;
    const bool android = opener.getTargetPlatform() == engine::Application::Platform::OS_ANDROID;
    opener.openURL(android ? mValues.androidURL : mValues.iosURL);
}
