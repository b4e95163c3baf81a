#pragma once

#include <cstdint>
#include <string>

// Conversions between the game's wide strings (one character per byte of the data files) and
// the narrow strings of the platform.
namespace WideText {
// Each byte becomes one wide character of the same value.
std::wstring widen(const std::string& bytes);
// The same appended to a text the caller keeps: once it has the capacity, nothing is allocated.
void appendWidened(std::wstring& text, const std::string& bytes);
// Each wide character keeps its low byte (the inverse of widen for data-file text).
std::string narrow(const std::wstring& text);
// Characters 0..255 read as Latin-1 and written as UTF-8, for window titles and fonts.
std::string toUtf8(const std::wstring& text);
// The same into a string the caller keeps: once it has the capacity, nothing is allocated.
void toUtf8(const std::wstring& text, std::string& utf8);
// UTF-8 (as XML files hold text) to the game's text: a character past 255 becomes '?', and a byte
// that starts no well-formed sequence is read as Latin-1, so a file saved in Latin-1 still reads.
std::wstring fromUtf8(const std::string& utf8);
// Appends the number in decimal; once the text has the capacity, nothing is allocated.
void appendNumber(std::wstring& text, int64_t number);
}  // namespace WideText
