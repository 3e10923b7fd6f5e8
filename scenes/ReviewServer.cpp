/*
 * Checks a server address piece by piece, scheme, characters, then host and port, and joins the
 * accepted address with the API path. apiBaseUrl() checks nothing itself, so isAcceptable() has to
 * come first.
 */
#include "scenes/ReviewServer.h"

#include <cctype>

namespace ReviewServer {

namespace {

constexpr const char* kScheme = "https://";
constexpr const char* kApiPath = "/API/debug/api/";

bool hasSchemePrefix(const std::string& url) {
    const std::string scheme = kScheme;
    if (url.size() < scheme.size())
        return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    }
    return true;
}

}  // namespace

bool isAcceptable(const std::string& url) {
    if (!hasSchemePrefix(url))
        return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '?' || c == '#' || c == '\\')
            return false;
    }
    const size_t start = std::string(kScheme).size();
    const size_t end = url.find('/', start);
    const std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos)
        return false;
    // A colon at 0 means a port without a host.
    const size_t colon = authority.find(':');
    if (colon == 0 || authority.empty())
        return false;
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty())
            return false;
        // Digits only, which also turns down bracketed IPv6 hosts, whose first colon is not a port
        // separator.
        for (const char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        }
    }
    return true;
}

std::string apiBaseUrl(const std::string& url) {
    return url + kApiPath;
}

}  // namespace ReviewServer
