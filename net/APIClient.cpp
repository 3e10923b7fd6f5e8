#include "net/APIClient.h"

#include "net/EnvelopeCipher.h"

const std::string APIClient::AES_KEY = HOLLOWICK_ENVELOPE_KEY;

std::string APIClient::URLEncode(const std::string& text) {
    return EnvelopeCipher::URLEncode(text);
}
