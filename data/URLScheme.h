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

    virtual int32_t getSchemeID() const { return mValues.schemeID; }
    // The sibling app's link of the scheme ID (scheme ID 1: the setting of setSiblingAppLink);
    // "" for an ID the game does not know.
    virtual std::string getSchemeURL() const;
    virtual int32_t getEpisodeID() const { return mValues.episodeID; }
    virtual std::string getAchievedTextHead() const { return mValues.achievedTextHead; }
    virtual std::string getAchievedTextBody() const { return mValues.achievedTextBody; }
    virtual std::string getNotAchievedTextHead() const { return mValues.notAchievedTextHead; }
    virtual std::string getNotAchievedTextBody() const { return mValues.notAchievedTextBody; }
    virtual std::string getInfoURL() const { return mValues.infoURL; }
    virtual std::string getIosURL() const { return mValues.iosURL; }
    virtual std::string getAndroidURL() const { return mValues.androidURL; }

    // The link of the sibling app of scheme ID 1, a setting (its default is the app's own link).
    static void setSiblingAppLink(const std::string& link);
    static std::string getSiblingAppLink();
    // Whether a link from the master data may be opened as a web page (http or https), or as a
    // store page (a web page or "market:").
    static bool isWebPage(const std::string& url);
    static bool isStorePage(const std::string& url);

    // The "yes" of the achieved window (button 0) opens the sibling app through its link, or,
    // when no app takes it, the platform's store page when that is one; any other button does
    // nothing.
    void openLink(int32_t buttonIndex) const;
    void openLink(int32_t buttonIndex, LinkOpener& opener) const;

private:
    // The row's values: copied and moved whole, while the reference count stays each object's.
    struct Values {
        int32_t schemeID = 0;
        int32_t episodeID = 0;
        std::string achievedTextHead;
        std::string achievedTextBody;
        std::string notAchievedTextHead;
        std::string notAchievedTextBody;
        std::string infoURL;
        std::string iosURL;
        std::string androidURL;
    };

    Values mValues;
};
