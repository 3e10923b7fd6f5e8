/*
 * Checks how a session book admits requests, replaces sessions, tracks whether the app holds the
 * server's copy of the player, and settles which device may resume. Each test builds its own book
 * and drives it through logins, resumes and requests, so nothing carries over between tests. Order
 * matters within a test: admit is called for its effect as well as its answer, since appHoldsCopy
 * turns true only once a login's session has come back in a request.
 */
#include <gtest/gtest.h>

#include <string>

#include "json/Json.h"
#include "tools/game-server/SessionBook.h"

namespace {

using game_server::Admission;
using game_server::SessionAccess;
using game_server::SessionBook;

TEST(SessionBookTest, ARequestIsAdmittedByItsSessionAndWhatItsApiAllows) {
    SessionBook book;
    const std::string current = book.logIn("phone");
    struct Case {
        const char* what;
        std::string session;
        SessionAccess access;
        Admission admission;
    };
    // The access kinds differ in how they treat a session that isn't current: Session refuses it,
    // Open lets it in without making it the holder, and SessionOrResume accepts an empty one as
    // Resume but refuses a wrong one.
    const Case cases[] = {
        {"the current session", current, SessionAccess::Session, Admission::Holder},
        {"none", "", SessionAccess::Session, Admission::Refused},
        {"another", "stale-session-1234", SessionAccess::Session, Admission::Refused},
        {"the current session, open", current, SessionAccess::Open, Admission::Holder},
        {"none, open", "", SessionAccess::Open, Admission::Open},
        {"another, open", "stale-session-1234", SessionAccess::Open, Admission::Open},
        {"the current session, resumable", current, SessionAccess::SessionOrResume,
         Admission::Holder},
        {"none, resumable", "", SessionAccess::SessionOrResume, Admission::Resume},
        {"another, resumable", current + "x", SessionAccess::SessionOrResume, Admission::Refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book.admit(c.session, c.access), c.admission) << c.what;
    EXPECT_EQ(book.current(), current) << "a refused request leaves the session standing";

    book.end();
    EXPECT_EQ(book.admit(current, SessionAccess::Session), Admission::Refused);
    // With the session ended there is no current one, and an empty session must not pass as equal
    // to that absence.
    EXPECT_EQ(book.admit("", SessionAccess::Session), Admission::Refused) << "no session is none";
}

TEST(SessionBookTest, EachSessionIsNewAndEndsTheOneBefore) {
    SessionBook book;
    const std::string first = book.logIn("phone");
    ASSERT_TRUE(book.resume("phone"));
    const std::string resumed = book.current();
    const std::string second = book.logIn("phone");
    EXPECT_NE(first, resumed);
    EXPECT_NE(resumed, second);
    EXPECT_NE(first, second);
    // A resume issues a session of its own, so two logins and one resume make 3.
    EXPECT_EQ(book.issuedCount(), 3u);
    for (const std::string& ended : {first, resumed})
        EXPECT_EQ(book.admit(ended, SessionAccess::Session), Admission::Refused);
    EXPECT_EQ(book.admit(second, SessionAccess::Session), Admission::Holder);
}

// Only a request with a session a login gave shows that the app took that login's answer, and
// with it this server's copy of the player: a resumed battle's app keeps what it stored.
TEST(SessionBookTest, OnlyALoginsSessionShowsTheAppHoldsThisServersCopy) {
    SessionBook book;
    ASSERT_TRUE(book.resume("phone"));
    // The answer is ignored here: the call stands for the app's next request, the step that would
    // mark the copy as held.
    book.admit(book.current(), SessionAccess::Session);
    EXPECT_FALSE(book.appHoldsCopy()) << "a resumed session";

    const std::string login = book.logIn("phone");
    EXPECT_FALSE(book.appHoldsCopy()) << "a login whose answer may be lost";
    // An empty session is admitted as Open, not as Holder, so it says nothing about whether the
    // login's answer arrived.
    book.admit("", SessionAccess::Open);
    EXPECT_FALSE(book.appHoldsCopy()) << "a login asked again";
    book.admit(login, SessionAccess::Session);
    EXPECT_TRUE(book.appHoldsCopy());

    // Resuming replaces the session but keeps what the earlier login's session has already shown.
    ASSERT_TRUE(book.resume("phone"));
    book.admit(book.current(), SessionAccess::Session);
    EXPECT_TRUE(book.appHoldsCopy()) << "a resume of an app that holds it";
}

// The copy is held by the app of the device that showed it: another device's app may hold an
// earlier server's player until its own login's session shows otherwise.
TEST(SessionBookTest, ALoginFromAnotherDeviceHasYetToShowTheCopy) {
    SessionBook book;
    book.admit(book.logIn("phone"), SessionAccess::Session);
    ASSERT_TRUE(book.appHoldsCopy());
    book.logIn("phone");
    EXPECT_TRUE(book.appHoldsCopy()) << "the same device";
    book.logIn("");
    EXPECT_TRUE(book.appHoldsCopy()) << "a login naming no device";

    // Naming a different device clears the mark at the login itself, before the tablet's app sends
    // anything.
    book.logIn("tablet");
    EXPECT_FALSE(book.appHoldsCopy());
    book.admit(book.current(), SessionAccess::Session);
    EXPECT_TRUE(book.appHoldsCopy());
}

// A battle is resumed by the device that holds the account: the last to log in, or while none
// has, the first to resume.
TEST(SessionBookTest, OnlyTheDeviceThatHoldsTheAccountResumes) {
    SessionBook book;
    // The refused request must not claim the account either, or the phone's resume on the next
    // line would fail.
    EXPECT_FALSE(book.resume("")) << "a request naming no device";
    EXPECT_TRUE(book.resume("phone"));
    EXPECT_FALSE(book.resume("tablet"));
    const std::string held = book.current();

    // A login takes the account over from whichever device held it, whereas a resume from another
    // device is refused.
    book.logIn("tablet");
    EXPECT_FALSE(book.resume("phone"));
    EXPECT_TRUE(book.resume("tablet"));
    book.logIn("");
    EXPECT_FALSE(book.resume("phone")) << "a login naming no device leaves the holder";
    EXPECT_TRUE(book.resume("tablet"));
    EXPECT_NE(book.current(), held);
}

TEST(SessionBookTest, TheInstallIDIsTheSystemInfosDeviceIdentifier) {
    using json11::Json;
    EXPECT_EQ(SessionBook::installIDOf(
                  Json::object{{"system_info", Json::object{{"device_unique_identifier", "abc"}}}}),
              "abc");
    // Null data, an object without system_info and a number in place of the string all give an
    // empty ID, the value that resume refuses as naming no device.
    for (const Json& data :
         {Json(), Json(Json::object{}),
          Json(Json::object{{"system_info", Json::object{{"device_unique_identifier", 7}}}})})
        EXPECT_EQ(SessionBook::installIDOf(data), "") << data.dump();
}

}  // namespace
