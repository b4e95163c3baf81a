#include "game/screens/RecordText.h"

#include "data/WideText.h"

namespace {
constexpr int32_t STEPS_PER_TENTH = 6;  // 60 physics steps a second

void appendTwoDigits(std::wstring& line, int32_t number) {
  if (number < 10) line += L'0';
  WideText::appendNumber(line, number);
}
}  // namespace

namespace RecordText {
void appendTime(std::wstring& line, int32_t steps) {
  const int32_t tenths = steps / STEPS_PER_TENTH;
  WideText::appendNumber(line, tenths / 600);
  line += L':';
  appendTwoDigits(line, tenths / 10 % 60);
  line += L'.';
  WideText::appendNumber(line, tenths % 10);
}

void appendAccuracy(std::wstring& line, int32_t hits, int32_t shots) {
  if (shots <= 0) {
    line += L"no shots";
    return;
  }
  WideText::appendNumber(line, hits);
  line += L'/';
  WideText::appendNumber(line, shots);
  line += L' ';
  WideText::appendNumber(line, static_cast<int64_t>(hits) * 100 / shots);
  line += L'%';
}

void padTo(std::wstring& line, size_t column) {
  // Text already past the column (a long level name) keeps one space before the next.
  line.append(line.size() < column ? column - line.size() : 1, L' ');
}
}  // namespace RecordText
