#include "data/MediaFile.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace MediaFile {
namespace {
constexpr std::array<unsigned char, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the first chunk's length and type ("IHDR"), then its width and height.
constexpr size_t PNG_HEADER_BYTES = 24;

uint32_t bigEndian(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}
}  // namespace

std::optional<std::string> refusal(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "does not exist";
  if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error) return "cannot be read";
  if (bytes > MAX_BYTES) {
    return "is " + std::to_string(bytes) + " bytes; at most " + std::to_string(MAX_BYTES) + " are read";
  }
  return std::nullopt;
}

std::optional<std::string> imageRefusal(const std::string& path) {
  if (std::optional<std::string> why = refusal(path)) return why;
  std::array<unsigned char, PNG_HEADER_BYTES> header{};
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(header.data()), header.size());
  if (!file || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), header.begin()) ||
      bigEndian(&header[12]) != bigEndian(reinterpret_cast<const unsigned char*>("IHDR"))) {
    return std::string("is not a PNG image");
  }
  const uint32_t width = bigEndian(&header[16]);
  const uint32_t height = bigEndian(&header[20]);
  if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
    return "declares " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
           std::to_string(MAX_IMAGE_SIDE) + " a side are loaded";
  }
  return std::nullopt;
}
}  // namespace MediaFile
