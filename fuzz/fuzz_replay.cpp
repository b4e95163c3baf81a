// The replay reader: any bytes are read without a crash, a hang or an allocation past the
// reader's limits; a replay it accepts is written again by the writer and read back the same.
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "game/replay/ReplayFormat.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"

namespace {

bool sameFrames(const Replay& a, const Replay& b) {
  if (a.frames.size() != b.frames.size()) return false;
  for (size_t i = 0; i < a.frames.size(); ++i) {
    const Replay::Frame& x = a.frames[i];
    const Replay::Frame& y = b.frames[i];
    if (x.loopTime != y.loopTime || x.keys != y.keys || x.mouse.x != y.mouse.x || x.mouse.y != y.mouse.y ||
        x.platformPause != y.platformPause) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content;
  Replay replay;
  if (ReplayReader::parse(std::string_view(reinterpret_cast<const char*>(data), size), replay)) return 0;
  FUZZ_EXPECT(replay.frames.size() <= ReplayFormat::MAX_FRAMES);
  const std::filesystem::path again = content.folder() / "again.vxr";
  FUZZ_EXPECT(ReplayWriter::write(again, replay));
  Replay reread;
  std::ifstream in(again, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FUZZ_EXPECT(!ReplayReader::parse(bytes, reread));
  FUZZ_EXPECT(sameFrames(replay, reread));
  FUZZ_EXPECT(reread.seeds == replay.seeds && reread.checks.size() == replay.checks.size());
  FUZZ_EXPECT(reread.header.contentHash == replay.header.contentHash && reread.header.levelFile == replay.header.levelFile);
  return 0;
}
