#include "game/save/ProgressFile.h"

#include <optional>
#include <utility>

#include "data/AtomicFile.h"
#include "data/KeyValueLines.h"

namespace {
using Bests = Progress::Bests;
using KeyValueLines::quoted;
using KeyValueLines::shown;

constexpr const char* FURTHEST_LEVEL = "FURTHEST_LEVEL";
// As the file's keys name the difficulties, by the difficulty's value.
constexpr const char* DIFFICULTY_KEYS[Settings::DIFFICULTIES] = {"EASY", "NORMAL", "HARD"};

// A count as the file writes it: plain decimal digits, no sign, at most nine of them.
std::optional<int32_t> countOf(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

std::optional<Progress::Accuracy> accuracyOf(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int32_t> hits = countOf(text.substr(0, slash));
  const std::optional<int32_t> shots = countOf(text.substr(slash + 1));
  if (!hits || !shots || *shots == 0 || *hits > *shots) return std::nullopt;
  return Progress::Accuracy{*hits, *shots};
}

// One figure of the bests: the key's last word, how a value is read into the bests (false: a bad
// value) and how it is written from them (empty: no figure to write).
struct Figure {
  const char* word;
  bool (*read)(const std::string& value, Bests& bests);
  std::string (*write)(const Bests& bests);
};

template <std::optional<int32_t> Bests::*member>
bool readCount(const std::string& value, Bests& bests) {
  bests.*member = countOf(value);
  return (bests.*member).has_value();
}

template <std::optional<int32_t> Bests::*member>
std::string writeCount(const Bests& bests) {
  return bests.*member ? std::to_string(*(bests.*member)) : "";
}

bool readAccuracy(const std::string& value, Bests& bests) {
  bests.accuracy = accuracyOf(value);
  return bests.accuracy.has_value();
}

std::string writeAccuracy(const Bests& bests) {
  return bests.accuracy ? std::to_string(bests.accuracy->hits) + "/" + std::to_string(bests.accuracy->shots) : "";
}

constexpr Figure FIGURES[] = {
    {"STEPS", readCount<&Bests::steps>, writeCount<&Bests::steps>},
    {"KILLS", readCount<&Bests::kills>, writeCount<&Bests::kills>},
    {"ACCURACY", readAccuracy, writeAccuracy},
    {"DAMAGE", readCount<&Bests::damageTaken>, writeCount<&Bests::damageTaken>},
};

// Cuts "_<word>" off the end of the text when it ends so.
bool cutEnding(std::string& text, const char* word) {
  const std::string ending = std::string("_") + word;
  if (text.size() <= ending.size() || text.compare(text.size() - ending.size(), ending.size(), ending) != 0) return false;
  text.resize(text.size() - ending.size());
  return true;
}

// Why the line is bad; empty when it is good (its value then taken into the progress).
std::string readLine(Progress& progress, const std::string& key, const std::string& value) {
  if (key == FURTHEST_LEVEL) {
    if (!ProgressFile::isLevelKey(value)) return key + " has a bad value " + quoted(value);
    progress.furthestLevel = value;
    return {};
  }
  for (const Figure& figure : FIGURES) {
    std::string levelAndDifficulty = key;
    if (!cutEnding(levelAndDifficulty, figure.word)) continue;
    for (int32_t difficulty = 0; difficulty < Settings::DIFFICULTIES; ++difficulty) {
      std::string level = levelAndDifficulty;
      if (!cutEnding(level, DIFFICULTY_KEYS[difficulty]) || !ProgressFile::isLevelKey(level)) continue;
      // A key comes once a file, so the figure was empty before; a bad value leaves it so.
      if (!figure.read(value, progress.levels[level][static_cast<size_t>(difficulty)])) {
        return key + " has a bad value " + quoted(value);
      }
      return {};
    }
  }
  return "unknown key " + shown(key);
}
}  // namespace

std::string ProgressFile::defaultPath() { return KeyValueLines::userPath("XDG_DATA_HOME", ".local/share", "progress.txt"); }

void ProgressFile::load(std::string filePath) {
  path = std::move(filePath);
  progress = parse(path, KeyValueLines::linesOf(path, "progress"));
}

Progress ProgressFile::parse(const std::string& fileName, const std::vector<std::wstring>& lines) {
  Progress progress;
  KeyValueLines::read(fileName, lines, "progress",
                      [&progress](const std::string& key, const std::string& value) { return readLine(progress, key, value); });
  return progress;
}

std::string ProgressFile::format(const Progress& progress) {
  std::string text;
  if (!progress.furthestLevel.empty()) text += std::string(FURTHEST_LEVEL) + ":" + progress.furthestLevel + "\n";
  for (const auto& [level, byDifficulty] : progress.levels) {
    for (int32_t difficulty = 0; difficulty < Settings::DIFFICULTIES; ++difficulty) {
      for (const Figure& figure : FIGURES) {
        const std::string value = figure.write(byDifficulty[static_cast<size_t>(difficulty)]);
        if (value.empty()) continue;
        text += level + "_" + DIFFICULTY_KEYS[difficulty] + "_" + figure.word + ":" + value + "\n";
      }
    }
  }
  return text;
}

bool ProgressFile::isLevelKey(const std::string& text) {
  if (text == "LEVEL_ONE" || text == "LEVEL_TWO" || text == "LEVEL_THREE") return true;
  const std::string prefix = "LEVEL_";
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  const std::optional<int32_t> number = countOf(text.substr(prefix.size()));
  // Written as the level list writes it: no leading zero.
  return number && *number >= 4 && std::to_string(*number) == text.substr(prefix.size());
}

bool ProgressFile::save() const { return path.empty() || AtomicFile::write(path, format(progress)); }
