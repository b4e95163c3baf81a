/*
 * Converts between the game's wide strings, which hold one character per byte, and narrow byte
 * strings. widen and narrow map each byte to a character of the same value and back. toUtf8
 * encodes that 0..255 range as one or two UTF-8 bytes. fromUtf8 decodes through sequenceAt, which
 * checks each lead and continuation byte. No state is kept between calls.
 */
#include "data/WideText.h"

namespace WideText {

std::wstring widen(const std::string& bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  appendWidened(text, bytes);
  return text;
}

void appendWidened(std::wstring& text, const std::string& bytes) {
  // Going through unsigned char makes bytes 0x80..0xFF become 128..255, not negative values where
  // char is signed.
  for (char byte : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
}

std::string narrow(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(text.size());
  // Only the low byte survives, so a character past 255 such as 0x141 comes out as 0x41.
  for (wchar_t c : text) bytes.push_back(static_cast<char>(static_cast<unsigned char>(c & 0xFF)));
  return bytes;
}

std::string toUtf8(const std::wstring& text) {
  std::string utf8;
  toUtf8(text, utf8);
  return utf8;
}

void toUtf8(const std::wstring& text, std::string& utf8) {
  // Cleared first so a reused buffer holds only this text; characters 128..255 need two bytes
  // each, past the reserve.
  utf8.clear();
  utf8.reserve(text.size());
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned>(c) & 0xFF;
    if (code < 0x80) {
      utf8.push_back(static_cast<char>(code));
    } else {
      // Example: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
}

namespace {
// The length of the well-formed sequence at `at` and its code point; 0 when none starts there.
size_t sequenceAt(const std::string& utf8, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(at);
  // Leads F0..F4 take four bytes and C2..DF two; C0, C1 and the continuation bytes 80..BF start
  // nothing.
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (length == 0 || at + length > utf8.size()) return 0;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  code = lead & (0x7F >> length);
  for (size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode's end are not well formed.
  const char32_t lowest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
  // Example: E0 80 80 decodes to 0, below 0x800, and ED A0 80 decodes to 0xD800, a surrogate; both
  // give 0.
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}
}  // namespace

std::wstring fromUtf8(const std::string& utf8) {
  std::wstring text;
  text.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    // ASCII bytes skip decoding; a failed sequence yields its lead byte as Latin-1 and decoding
    // resumes at the next byte.
    const size_t length = static_cast<unsigned char>(utf8[at]) < 0x80 ? 0 : sequenceAt(utf8, at, code);
    if (length == 0) {
      text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(utf8[at++])));
      continue;
    }
    // Example: C3 A9 gives 0xE9, while E2 82 AC gives 0x20AC and becomes '?'.
    text.push_back(code <= 0xFF ? static_cast<wchar_t>(code) : L'?');
    at += length;
  }
  return text;
}

void appendNumber(std::wstring& text, int64_t number) {
  // Digits are worked out from the unsigned magnitude so the most negative value is safe too.
  uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  if (number < 0) text.push_back(L'-');
  wchar_t digits[20];
  int count = 0;
  // do-while writes "0" for zero; digits come least significant first and are pushed back in
  // reverse.
  do {
    digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) text.push_back(digits[--count]);
}

}  // namespace WideText
