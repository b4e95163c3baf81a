#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/MediaFile.h"
#include "support/ScratchFolder.h"

namespace {

// What is refused before any library opens it, and why; nullopt: opened.
TEST(MediaFile, OpensOnlyRegularFilesOfASaneSizeAndImagesOfASaneDeclaredSize) {
  ScratchFolder scratch;
  scratch.writeImage("good.png", 4, 4, 0xFFFF0000);
  scratch.writeImageHeader("largest.png", MediaFile::MAX_IMAGE_SIDE, MediaFile::MAX_IMAGE_SIDE);
  scratch.writeImageHeader("wide.png", MediaFile::MAX_IMAGE_SIDE + 1, 1);
  scratch.writeImageHeader("tall.png", 1, 0xFFFFFFFF);
  scratch.write("notes.png", "not an image at all, but long enough to read a header from");
  scratch.write("short.png", "\x89PNG");
  scratch.makePipe("pipe.png");
  std::filesystem::create_directories(scratch.folder() / "folder.png");
  // A sparse file: as large as a file gets here without writing it.
  scratch.write("endless.wav", "");
  std::filesystem::resize_file(scratch.folder() / "endless.wav", MediaFile::MAX_BYTES + 1);
  scratch.write("sound.wav", "RIFF");

  struct Case {
    std::string name;
    bool image;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases = {
      {"good.png", true, std::nullopt},
      {"largest.png", true, std::nullopt},
      {"wide.png", true, "declares 8193 x 1 pixels; at most 8192 a side are loaded"},
      {"tall.png", true, "declares 1 x 4294967295 pixels; at most 8192 a side are loaded"},
      {"notes.png", true, "is not a PNG image"},
      {"short.png", true, "is not a PNG image"},
      {"pipe.png", true, "is not a regular file"},
      {"folder.png", true, "is not a regular file"},
      {"missing.png", true, "does not exist"},
      {"endless.wav", false, "is 268435457 bytes; at most 268435456 are read"},
      {"sound.wav", false, std::nullopt},
      {"pipe.png", false, "is not a regular file"},
  };
  for (const Case& c : cases) {
    const std::string path = scratch.path(c.name);
    EXPECT_EQ(c.image ? MediaFile::imageRefusal(path) : MediaFile::refusal(path), c.refusal) << c.name;
  }
  // Read whole through the same gate, to the cap given; a pipe is refused at once, not waited on.
  std::string bytes = "left over";
  EXPECT_EQ(MediaFile::read(scratch.path("sound.wav"), bytes), std::nullopt);
  EXPECT_EQ(bytes, "RIFF");
  EXPECT_EQ(MediaFile::read(scratch.path("sound.wav"), bytes, 3), "is 4 bytes; at most 3 are read");
  EXPECT_EQ(bytes, "");
  for (const char* refused : {"pipe.png", "folder.png"}) {
    EXPECT_EQ(MediaFile::read(scratch.path(refused), bytes), "is not a regular file") << refused;
  }

  // An image read whole for a decoder: every chunk inside the file, up to IEND; the decoder would
  // read the same bytes again for ever past the end of a chunk that runs past it.
  const std::string whole = ScratchFolder::contentOf(scratch.path("good.png"));
  scratch.write("cut.png", whole.substr(0, whole.size() - 6));
  std::string stretched = whole;
  stretched[33 + 3] = '\x7F';  // the length of the chunk after IHDR
  scratch.write("stretched.png", stretched);
  EXPECT_EQ(MediaFile::readImage(scratch.path("good.png"), bytes), std::nullopt);
  EXPECT_EQ(bytes, whole);
  const std::string notWhole = "is not a whole PNG image: a chunk runs past its end, or IEND is missing";
  for (const char* refused : {"cut.png", "stretched.png", "largest.png"}) {
    EXPECT_EQ(MediaFile::readImage(scratch.path(refused), bytes), notWhole) << refused;
    EXPECT_EQ(bytes, "");
  }
  EXPECT_EQ(MediaFile::readImage(scratch.path("wide.png"), bytes), "declares 8193 x 1 pixels; at most 8192 a side are loaded");
  EXPECT_EQ(MediaFile::readImage(scratch.path("pipe.png"), bytes), "is not a regular file");
}

}  // namespace
