#include "data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "data/DurableFolder.h"
#include "data/Log.h"

namespace {
bool fail(const std::string& path, int error) {
  Log::problem(path, std::string("cannot be written (") + std::strerror(error) + "); the old file is kept");
  return false;
}

// Writes every byte, however the system splits the writes.
bool writeAll(int file, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t written = ::write(file, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}
}  // namespace

namespace AtomicFile {
bool write(const std::string& path, const std::string& content) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  // A name of its own per writer: two games saving at once never share a temporary file.
  std::string temporary = path + ".tmpXXXXXX";
  const int file = ::mkstemp(temporary.data());
  if (file < 0) return fail(path, errno);
  ::fchmod(file, 0644);
  const bool written = writeAll(file, content) && ::fsync(file) == 0;
  const int writeError = errno;
  ::close(file);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = written ? errno : writeError;
    ::unlink(temporary.c_str());
    return fail(path, error);
  }
  // The rename is an entry of the folder: it lasts once the folder does.
  DurableFolder::sync(folder);
  return true;
}
}  // namespace AtomicFile
