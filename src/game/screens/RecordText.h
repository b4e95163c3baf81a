#pragma once

#include <cstdint>
#include <string>

// How the results card and the Records screen write a level's figures, appended in place (no
// allocation while the string has room).
namespace RecordText {
// Physics steps as play time at 60 steps a second: "1:05.3" (minutes, seconds, tenths).
void appendTime(std::wstring& line, int32_t steps);
// "45/60 75%"; "no shots" without shots.
void appendAccuracy(std::wstring& line, int32_t hits, int32_t shots);
// Spaces up to the column (characters from the line's start); one space when the text is past it.
void padTo(std::wstring& line, size_t column);
}  // namespace RecordText
