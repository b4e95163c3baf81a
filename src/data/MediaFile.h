#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The one gate every file the game reads passes, so that content can never stop the game: a named
// pipe or a device would block the opening for ever (the file is opened without blocking, so
// one put in place of a checked file cannot either), a folder throws from a stream, an endless or
// huge file would take minutes, an image's decoding follows the size its header declares, and the
// PNG decoder, sent past the end of a file whose chunk runs past it, reads the same bytes again for
// ever. Each check returns why the file is refused, for the one line that names it; nothing when
// it may be opened.
namespace MediaFile {
// Bytes: far above any file the game ships, far below what stalls a load.
inline constexpr uintmax_t MAX_BYTES = uintmax_t{256} << 20;
// Pixels a side an image may declare (the renderers the game runs on draw textures this large).
inline constexpr uint32_t MAX_IMAGE_SIDE = 8192;

// A regular file of at most MAX_BYTES.
std::optional<std::string> refusal(const std::string& path);
// As above, and a PNG image whose header declares at most MAX_IMAGE_SIDE pixels a side (only the
// header is read).
std::optional<std::string> imageRefusal(const std::string& path);
// The whole of a regular file of at most maxBytes into bytes (emptied first).
std::optional<std::string> read(const std::string& path, std::string& bytes, uintmax_t maxBytes = MAX_BYTES);
// The whole of an image imageRefusal accepts, whose chunks each lie inside the file up to its
// closing IEND, into bytes (emptied first), for a decoder to read from memory.
std::optional<std::string> readImage(const std::string& path, std::string& bytes);
}  // namespace MediaFile
