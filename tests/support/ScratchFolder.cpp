/*
 * Gives each test its own folder under the system temporary directory, made by mkdtemp and removed
 * recursively on destruction. The writers build paths under it, creating parent folders where
 * needed, and return wide paths for the game's parsers. Images go through an SDL surface and the
 * PNG writer, while writeImageHeader and makePipe make a truncated PNG and a named pipe.
 */
#include "support/ScratchFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "data/WideText.h"

namespace {

std::filesystem::path makeUniqueFolder() {
  // mkdtemp replaces the trailing XXXXXX in place with unique characters and creates the folder,
  // so the edited pattern is the path returned.
  std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor_XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder can be made in " + pattern);
  return pattern;
}

}  // namespace

ScratchFolder::ScratchFolder() : root(makeUniqueFolder()) {}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;  // a destructor must not throw
  std::filesystem::remove_all(root, ignored);
}

std::string ScratchFolder::path(const std::string& name) const { return (root / name).string(); }

std::wstring ScratchFolder::widePath(const std::string& name) const { return WideText::widen(path(name)); }

std::wstring ScratchFolder::write(const std::string& name, const std::string& content) const {
  std::filesystem::create_directories((root / name).parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before its path is returned.
  std::ofstream(root / name, std::ios::binary) << content;
  return widePath(name);
}

std::wstring ScratchFolder::writeImage(const std::string& name, int width, int height, uint32_t argb) const {
  const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, argb);
  return writeImage(name, width, height, pixels.data());
}

std::wstring ScratchFolder::writeImage(const std::string& name, int width, int height, const uint32_t* pixels) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) throw std::runtime_error("no surface for " + name + ": " + SDL_GetError());
  // Copied row by row because the surface's pitch can exceed width times four; pixels must hold
  // width times height values.
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixels[y * width + x];
  }
  const std::string file = path(name);
  const int written = IMG_SavePNG(surface, file.c_str());
  // The surface is freed before a failed write throws, so the error path keeps nothing allocated.
  SDL_FreeSurface(surface);
  if (written != 0) throw std::runtime_error(file + " cannot be written: " + IMG_GetError());
  return WideText::widen(file);
}

std::wstring ScratchFolder::writeImageHeader(const std::string& name, uint32_t width, uint32_t height) const {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Each side goes out as four bytes, most significant first: a width of 300 gives 0, 0, 1 and 44.
  for (const uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xFF);
  }
  bytes += std::string("\x08\x06\0\0\0", 5) + "CRC!";
  return write(name, bytes);
}

std::wstring ScratchFolder::makePipe(const std::string& name) const {
  const std::filesystem::path file = root / name;
  std::filesystem::create_directories(file.parent_path());
  // Fails when anything already exists at that path; mode 0600 lets only the owner read and write
  // the pipe.
  if (mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + file.string());
  return file.wstring();
}

std::string ScratchFolder::contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
