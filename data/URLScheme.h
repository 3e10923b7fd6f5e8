#pragma once

#include "engine/Application.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

// The row of "url_scheme.tsv" of a collaboration episode: the texts of the window that tells
// whether the episode's reward condition is met, an information page, the sibling app's store
// pages and the scheme ID that picks the sibling app's link. Used as a plain value: screens
// make it in place, fill it with load() and copy it into their window callbacks.
class URLScheme : public engine::Ref {
public:
    // What opening the sibling app asks of the platform; the game's is the engine's application.
    class LinkOpener {
    public:
        virtual ~LinkOpener() = default;
        // Whether some app took the link.
        virtual bool openURL(const std::string& url) = 0;
        virtual engine::Application::Platform getTargetPlatform() const = 0;
    };

    URLScheme() = default;
    // Copies the values only: a copy is a fresh object with its own reference count.
    URLScheme(const URLScheme& other);
    URLScheme(URLScheme&& other) noexcept;
    URLScheme& operator=(const URLScheme& other);
    URLScheme& operator=(URLScheme&& other) noexcept;
    virtual ~URLScheme();

    // Fills the record from the first row of the episode; false when the file has none, and the
    // record then keeps what it held.
    bool load(int32_t episodeID);

    virtual int32_t getSchemeID() const { return mSchemeID; }
    // The sibling app's link of the scheme ID; "" for an ID the game does not know.
    virtual std::string getSchemeURL() const { return mSchemeURL; }
    virtual int32_t getEpisodeID() const { return mEpisodeID; }
    virtual std::string getAchievedTextHead() const { return mAchievedTextHead; }
    virtual std::string getAchievedTextBody() const { return mAchievedTextBody; }
    virtual std::string getNotAchievedTextHead() const { return mNotAchievedTextHead; }
    virtual std::string getNotAchievedTextBody() const { return mNotAchievedTextBody; }
    virtual std::string getInfoURL() const { return mInfoURL; }
    virtual std::string getIosURL() const { return mIosURL; }
    virtual std::string getAndroidURL() const { return mAndroidURL; }

    // The "yes" of the achieved window (button 0) opens the sibling app through its link, or,
    // when no app takes it, the platform's store page; any other button does nothing.
    void openLink(int32_t buttonIndex) const;
    void openLink(int32_t buttonIndex, LinkOpener& opener) const;

private:
    void copyValues(const URLScheme& other);
    void moveValues(URLScheme& other);

    int32_t mSchemeID = 0;
    std::string mSchemeURL;
    int32_t mEpisodeID = 0;
    std::string mAchievedTextHead;
    std::string mAchievedTextBody;
    std::string mNotAchievedTextHead;
    std::string mNotAchievedTextBody;
    std::string mInfoURL;
    std::string mIosURL;
    std::string mAndroidURL;
};
