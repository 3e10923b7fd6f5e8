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

URLScheme::URLScheme(const URLScheme& other) : engine::Ref() {
    copyValues(other);
}

URLScheme::URLScheme(URLScheme&& other) noexcept : engine::Ref() {
    moveValues(other);
}

URLScheme& URLScheme::operator=(const URLScheme& other) {
    if (this != &other)
        copyValues(other);
    return *this;
}

URLScheme& URLScheme::operator=(URLScheme&& other) noexcept {
    if (this != &other)
        moveValues(other);
    return *this;
}

URLScheme::~URLScheme() = default;

void URLScheme::copyValues(const URLScheme& other) {
    mSchemeID = other.mSchemeID;
    mSchemeURL = other.mSchemeURL;
    mEpisodeID = other.mEpisodeID;
    mAchievedTextHead = other.mAchievedTextHead;
    mAchievedTextBody = other.mAchievedTextBody;
    mNotAchievedTextHead = other.mNotAchievedTextHead;
    mNotAchievedTextBody = other.mNotAchievedTextBody;
    mInfoURL = other.mInfoURL;
    mIosURL = other.mIosURL;
    mAndroidURL = other.mAndroidURL;
}

void URLScheme::moveValues(URLScheme& other) {
    mSchemeID = other.mSchemeID;
    mSchemeURL = std::move(other.mSchemeURL);
    mEpisodeID = other.mEpisodeID;
    mAchievedTextHead = std::move(other.mAchievedTextHead);
    mAchievedTextBody = std::move(other.mAchievedTextBody);
    mNotAchievedTextHead = std::move(other.mNotAchievedTextHead);
    mNotAchievedTextBody = std::move(other.mNotAchievedTextBody);
    mInfoURL = std::move(other.mInfoURL);
    mIosURL = std::move(other.mIosURL);
    mAndroidURL = std::move(other.mAndroidURL);
}

bool URLScheme::load(int32_t episodeID) {
    const MasterTsvReader reader = MasterTsvReader::open(MasterFiles::kUrlScheme);
    for (const MasterTsvRow& row : reader.getRows(MasterFiles::kMinimumCells)) {
        if (row.getInt("episode_id") != episodeID)
            continue;
        mSchemeID = row.getInt("id");
        mSchemeURL = schemeURLOf(mSchemeID);
        mEpisodeID = row.getInt("episode_id");
        mAchievedTextHead = row.getString("achieved_text_head");
        mAchievedTextBody = row.getString("achieved_text_body");
        mNotAchievedTextHead = row.getString("not_achieved_text_head");
        mNotAchievedTextBody = row.getString("not_achieved_text_body");
        mInfoURL = row.getString("info_url");
        mIosURL = row.getString("app_url_ios");
        mAndroidURL = row.getString("app_url_android");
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
    if (opener.openURL(mSchemeURL))
        return;
    const bool android = opener.getTargetPlatform() == engine::Application::Platform::OS_ANDROID;
    opener.openURL(android ? mAndroidURL : mIosURL);
}
