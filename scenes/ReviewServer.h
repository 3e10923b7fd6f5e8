#pragma once

#include <string>

// The store-review server a "launch" answer may name. Its address becomes the base of every
// later request, login codes included, so only an absolute https URL with a host and without
// user information is taken.
namespace ReviewServer {

// True when url is an absolute https URL ("https://host[:port][/path]") with a host and no user
// information, to which a path can be appended: no query, fragment, backslash, blank or control
// character.
bool isAcceptable(const std::string& url);

// The API base URL on the review server: url followed by "/API/debug/api/".
std::string apiBaseUrl(const std::string& url);

}  // namespace ReviewServer
