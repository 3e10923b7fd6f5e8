#pragma once

#include <optional>
#include <string>

// The pure rules of the friend screens: which result codes of a friend request end in a notice
// of their own, and which texts of the search field are a user ID.
class FriendRules {
public:
    // The notice of a friend result code.
    struct Notice {
        // Text keys; an empty title key means no title.
        std::string titleKey;
        std::string textKey;
        // The friendship is gone: the local copy of the entry the request named is dropped.
        bool dropsEntry = false;
    };

    // The notice of code; none for a code that gets the retry question instead.
    static std::optional<Notice> noticeOf(int code);
    // The user ID typed in the search field: its leading digits (an empty text reads 0), an ID
    // only when it has nine digits, i.e. lies above 99999999.
    static std::optional<int> searchedUserID(const std::string& text);
};
