/*
 * Fsyncs a directory handle of the folder (the current one when empty); one that won't open is
 * skipped.
 */
#include "data/DurableFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace DurableFolder {
void sync(const std::filesystem::path& folder) {
  const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}
}  // namespace DurableFolder
