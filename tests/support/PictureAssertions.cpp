/*
 * Wraps the picture checks of Pixels as GoogleTest results, so a failed check reports the file and
 * the size found, or both colours in hex, instead of a bare false.
 */
#include "support/PictureAssertions.h"

#include <SDL_image.h>

#include <optional>

#include "data/WideText.h"
#include "support/Pixels.h"

testing::AssertionResult hasImageSize(const std::wstring& path, int32_t width, int32_t height) {
  const std::string file = WideText::narrow(path);
  const std::optional<Pixels> image = Pixels::load(file);
  // A file that cannot be loaded or converted fails with the image library's last error message.
  if (!image) return testing::AssertionFailure() << file << ": " << IMG_GetError();
  if (image->width() == width && image->height() == height) return testing::AssertionSuccess();
  return testing::AssertionFailure() << file << " is " << image->width() << " x " << image->height() << ", not "
                                     << width << " x " << height;
}

testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance) {
  if (Pixels::near(actual, expected, tolerance)) return testing::AssertionSuccess();
  // Hex stays set on the stream, so it is switched back to decimal for the tolerance and to hex
  // again for the expected colour.
  return testing::AssertionFailure() << std::hex << "0x" << actual << " is not within " << std::dec << tolerance
                                     << " of 0x" << std::hex << expected;
}
