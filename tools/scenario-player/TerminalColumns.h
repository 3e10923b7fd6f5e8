#pragma once

#include <cstddef>
#include <string>

// How many columns of a terminal a UTF-8 text takes: a character of East Asian width wide or
// fullwidth (kanji, kana, hangul, fullwidth forms, the wide emoji) takes two, any other one
// (ASCII, accented letters, halfwidth katakana). A byte that begins no valid character counts
// as one column.
size_t terminalColumns(const std::string& text);

// The text followed by spaces up to that many columns; the text itself when it is as wide or
// wider.
std::string paddedToColumns(const std::string& text, size_t columns);
