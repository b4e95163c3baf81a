/*
 * Reads a cue table that maps cue names to sound files and joins each file to the wave bank
 * folder. A cue's index is its position in the lists built here, and findCue turns a name into
 * that index.
 */
#include "audio/AudioCueTable.h"

#include <filesystem>

#include "data/GameDataLoader.h"
#include "data/Log.h"
#include "data/WideText.h"

AudioCueTable::AudioCueTable(const std::wstring& waveBankFolder, const std::wstring& cueTableFile)
    : tableName(WideText::narrow(cueTableFile)) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(tableName, error)) {
    Log::problem(tableName, "cue table cannot be read; its cues stay silent");
    return;
  }
  PropertyMap cues;
  GameDataLoader::loadProperties(cues, cueTableFile);
  // This is set only once the file exists. findCue therefore reports a missing cue only for a
  // readable table; an unreadable one was already reported above.
  tableReadable = true;
  const std::string folder = WideText::narrow(waveBankFolder);
  const bool folderReadable = std::filesystem::is_directory(folder, error);
  if (!folderReadable) Log::problem(folder, "wave bank folder not found; its cues stay silent");
  for (const auto& [name, file] : cues) {
    // A blank line (a final line break, say) names no cue.
    if (name.empty()) continue;
    if (cueNames.size() == NO_CUE) break;  // the index space is 16 bits, NO_CUE excluded
    cueNames.push_back(WideText::narrow(name));
    // An empty path marks a silent cue: the folder is missing or no file is named. The cue still
    // takes its index.
    filePaths.push_back(folderReadable && !file.empty() ? folder + "/" + WideText::narrow(file) : std::string());
  }
}

uint16_t AudioCueTable::findCue(const std::string& name) const {
  for (size_t cue = 0; cue < cueNames.size(); ++cue) {
    if (cueNames[cue] == name) return static_cast<uint16_t>(cue);
  }
  if (tableReadable) Log::problem(tableName, "no cue \"" + name + "\"; it stays silent");
  return NO_CUE;
}
