#include "data/MediaFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace MediaFile {
namespace {
constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the first chunk's length and type ("IHDR"), then its width and height.
constexpr size_t PNG_HEADER_BYTES = 24;
// A chunk's length, type and checksum around its data.
constexpr size_t PNG_CHUNK_FRAME_BYTES = 12;

uint32_t bigEndian(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// A file opened for reading, closed when this goes.
class OpenFile {
 public:
  OpenFile() = default;
  ~OpenFile() {
    if (handle >= 0) ::close(handle);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // Opens it without blocking and without it becoming a terminal's; why not, when it is not a
  // regular file of at most maxBytes. Its size is then known.
  std::optional<std::string> open(const std::string& path, uintmax_t maxBytes) {
    handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (handle < 0) {
      const int opening = errno;
      if (::stat(path.c_str(), &status) != 0) return std::string("does not exist");
      if (!S_ISREG(status.st_mode)) return std::string("is not a regular file");
      return std::string("cannot be read: ") + std::strerror(opening);
    }
    if (::fstat(handle, &status) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return std::string("is not a regular file");
    size = static_cast<uintmax_t>(status.st_size);
    if (size > maxBytes) {
      return "is " + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + " are read";
    }
    return std::nullopt;
  }

  // Up to count bytes from the start into bytes (resized to what was read); false on a read error.
  bool readStart(std::string& bytes, size_t count) const {
    bytes.resize(count);
    size_t got = 0;
    while (got < count) {
      const ssize_t read = ::read(handle, bytes.data() + got, count - got);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) return false;
      if (read == 0) break;  // shorter than it was a moment ago
      got += static_cast<size_t>(read);
    }
    bytes.resize(got);
    return true;
  }

  uintmax_t bytes() const { return size; }

 private:
  int handle = -1;
  uintmax_t size = 0;
};
// Why the start of a file is not a PNG header the game decodes; nothing when it is.
std::optional<std::string> headerRefusal(std::string_view header) {
  const auto* start = reinterpret_cast<const unsigned char*>(header.data());
  if (header.size() < PNG_HEADER_BYTES || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), start) ||
      header.substr(12, 4) != "IHDR") {
    return std::string("is not a PNG image");
  }
  const uint32_t width = bigEndian(start + 16);
  const uint32_t height = bigEndian(start + 20);
  if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
    return "declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
           std::to_string(MAX_IMAGE_SIDE) + " a side are loaded";
  }
  return std::nullopt;
}

// Whether the chunks after the signature each lie inside the bytes, up to and with IEND.
bool chunksEndInside(std::string_view bytes) {
  size_t offset = PNG_SIGNATURE.size();
  while (bytes.size() - offset >= PNG_CHUNK_FRAME_BYTES) {
    const uint32_t length = bigEndian(reinterpret_cast<const unsigned char*>(bytes.data()) + offset);
    if (length > bytes.size() - offset - PNG_CHUNK_FRAME_BYTES) return false;
    const bool last = bytes.substr(offset + 4, 4) == "IEND";
    offset += PNG_CHUNK_FRAME_BYTES + length;
    if (last) return true;
  }
  return false;
}
}  // namespace

std::optional<std::string> refusal(const std::string& path) {
  OpenFile file;
  return file.open(path, MAX_BYTES);
}

std::optional<std::string> imageRefusal(const std::string& path) {
  OpenFile file;
  if (std::optional<std::string> why = file.open(path, MAX_BYTES)) return why;
  std::string header;
  if (!file.readStart(header, PNG_HEADER_BYTES)) return std::string("cannot be read: ") + std::strerror(errno);
  return headerRefusal(header);
}

std::optional<std::string> readImage(const std::string& path, std::string& bytes) {
  std::optional<std::string> why = read(path, bytes);
  if (!why) why = headerRefusal(bytes);
  if (!why && !chunksEndInside(bytes)) why = "is not a whole PNG image: a chunk runs past its end, or IEND is missing";
  if (why) bytes.clear();
  return why;
}

std::optional<std::string> read(const std::string& path, std::string& bytes, uintmax_t maxBytes) {
  bytes.clear();
  OpenFile file;
  if (std::optional<std::string> why = file.open(path, maxBytes)) return why;
  if (!file.readStart(bytes, static_cast<size_t>(file.bytes()))) {
    bytes.clear();
    return std::string("cannot be read: ") + std::strerror(errno);
  }
  return std::nullopt;
}
}  // namespace MediaFile
