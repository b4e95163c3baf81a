#pragma once

#include <filesystem>

// Makes the files just written whole into a folder last: on the desktop the folder's entries are
// synced to the disk (a rename survives a power cut); in the browser the page's file system is
// copied to the browser's lasting storage.
namespace DurableFolder {
void sync(const std::filesystem::path& folder);
}  // namespace DurableFolder
