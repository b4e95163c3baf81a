#pragma once

#include <string>

// Replaces a file whole or not at all: the new content goes to a temporary file in the same
// folder (made when missing), is flushed and synced to the disk, then renamed over the old file,
// and the folder is synced so the rename itself lasts. A crash at any moment leaves either the
// whole old file or the whole new one, and of two writers at once the later rename wins whole.
namespace AtomicFile {
// False when the content could not be written (a read-only folder, a full disk, a folder where
// the file should be): the old file is kept and one line on stderr names the file and the reason.
bool write(const std::string& path, const std::string& content);
}  // namespace AtomicFile
