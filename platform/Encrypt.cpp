/*
 * Forwards enciphering, deciphering and digests to static methods of the Android class, and turns
 * their text answers into a result with a sign of failure.
 */
#include "platform/Encrypt.h"

#include "platform/JniBridge.h"

namespace {

constexpr const char* kClassPath = "jp/co/velta/hollowick/Encrypt";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

}  // namespace

bool Encrypt::encrypt(const std::string& key, const std::string& plain, std::string& out) {
    // The empty text is a cipher text like any other: only a failed call is a failure.
    return JniBridge::callStaticStringMethod(kClassPath, "encrypt", kTwoStrings, {key, plain}, out);
}

bool Encrypt::decrypt(const std::string& key, const std::string& cipher, std::string& out) {
    std::string answer;
    // The flag of the call is not needed: a failure leaves answer empty, which the last test below
    // refuses.
    JniBridge::callStaticStringMethod(kClassPath, "decrypt2", kTwoStrings, {key, cipher}, answer);
    // "1abc" gives "abc" and true, "0abc" gives "abc" and false, "1" gives an empty text and true.
    // The size test keeps substr(1) from throwing on an empty answer.
    out = answer.size() < 2 ? std::string() : answer.substr(1);
    return !answer.empty() && answer[0] == '1';
}

std::string Encrypt::md5(const std::string& text) {
    std::string digest;
    JniBridge::callStaticStringMethod(kClassPath, "md5", "(Ljava/lang/String;)Ljava/lang/String;",
                                      {text}, digest);
    return digest;
}
