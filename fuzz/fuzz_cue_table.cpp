// The cue table: read from the input beside the shipped wave bank, then cues looked up by name.
#include "FuzzSupport.h"
#include "audio/AudioCueTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzsupport::ScratchContent content;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::wstring file = content.write("cues.xsb", text);
  static const std::wstring waveBank = std::filesystem::path(VEXMOOR_ASSETS_DIR "/music/SoundEffects.xwb").wstring();
  AudioCueTable table(waveBank, file);
  // A name from the input itself, and one every table lacks.
  const std::string name = text.substr(0, text.find(':'));
  for (const std::string& wanted : {name, std::string("no such cue")}) {
    const uint16_t cue = table.findCue(wanted);
    FUZZ_EXPECT(cue == AudioCueTable::NO_CUE || table.getCueName(cue) == wanted);
  }
  return 0;
}
