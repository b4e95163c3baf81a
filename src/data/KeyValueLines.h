#pragma once

#include <functional>
#include <string>
#include <vector>

// What the player's own files (the settings, the progress) share: one "KEY:value" a line in the
// game's property format, under the player's XDG folders. Each good line counts on its own; a bad
// one (not KEY:value, a key given twice, or one its reader refuses) costs only its own key, and the
// file's bad lines are told in one line naming the file, the first bad line and why.
namespace KeyValueLines {
// Reads a line's value into the file's values; returns why it is bad (empty when it is good).
using Reader = std::function<std::string(const std::string& key, const std::string& value)>;

// $<variable>/vexmoor/<fileName> when the variable holds an absolute folder (a relative one is
// ignored, as other programs do), otherwise $HOME/<homeFolder>/vexmoor/<fileName>; empty when
// neither folder is known.
std::string userPath(const char* variable, const char* homeFolder, const char* fileName);
// The file's lines; none for an empty path or a missing file (quietly) and none, with one line,
// for something that is not a file. "what" names the values in the message ("settings").
std::vector<std::wstring> linesOf(const std::string& path, const char* what);
// Hands every KEY:value line to the reader, in order; blank lines are skipped. A file with no
// line but blank ones says so in one line (an unreadable one has said so already).
void read(const std::string& fileName, const std::vector<std::wstring>& lines, const char* what, const Reader& reader);
// A text as a message may show it: printable ASCII, at most 32 characters.
std::string shown(const std::string& text);
// The same in double quotes.
std::string quoted(const std::string& text);
}  // namespace KeyValueLines
