#include "game/save/SettingsFile.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "data/AtomicFile.h"
#include "data/Log.h"
#include "data/TextFileReader.h"
#include "data/WideText.h"

namespace {
using Difficulty = Settings::Difficulty;
using Action = KeyBindings::Action;

std::optional<int32_t> volumeOf(const std::string& value) {
  if (value.size() != 1 || value[0] < '0' || value[0] > '0' + Settings::VOLUME_STEPS) return std::nullopt;
  return value[0] - '0';
}

std::optional<bool> flagOf(const std::string& value) {
  if (value == "true") return true;
  if (value == "false") return false;
  return std::nullopt;
}

const char* flagText(bool on) { return on ? "true" : "false"; }

// One plain setting: its key, how a value is read into the settings (false: a bad value) and how
// it is written from them.
struct Field {
  const char* key;
  bool (*read)(const std::string& value, Settings& settings);
  std::string (*write)(const Settings& settings);
};

// Reads a value with its parser into the member; false, the member untouched, when it is bad.
template <typename Value, Value Settings::*member, std::optional<Value> (*parse)(const std::string&)>
bool readInto(const std::string& text, Settings& settings) {
  const std::optional<Value> value = parse(text);
  if (value) settings.*member = *value;
  return value.has_value();
}

template <int32_t Settings::*member>
std::string writeVolume(const Settings& settings) {
  return std::to_string(settings.*member);
}

template <bool Settings::*member>
std::string writeFlag(const Settings& settings) {
  return flagText(settings.*member);
}

bool readDifficulty(const std::string& value, Settings& settings) {
  for (int32_t difficulty = 0; difficulty < Settings::DIFFICULTIES; ++difficulty) {
    if (value == Settings::DIFFICULTY_NAMES[difficulty]) {
      settings.difficulty = static_cast<Difficulty>(difficulty);
      return true;
    }
  }
  return false;
}

std::string writeDifficulty(const Settings& settings) {
  return Settings::DIFFICULTY_NAMES[static_cast<int32_t>(settings.difficulty)];
}

constexpr Field FIELDS[] = {
    {"MASTER_VOLUME", readInto<int32_t, &Settings::masterVolume, volumeOf>, writeVolume<&Settings::masterVolume>},
    {"MUSIC_VOLUME", readInto<int32_t, &Settings::musicVolume, volumeOf>, writeVolume<&Settings::musicVolume>},
    {"EFFECTS_VOLUME", readInto<int32_t, &Settings::effectsVolume, volumeOf>, writeVolume<&Settings::effectsVolume>},
    {"MUTED", readInto<bool, &Settings::muted, flagOf>, writeFlag<&Settings::muted>},
    {"FULL_SCREEN", readInto<bool, &Settings::fullScreen, flagOf>, writeFlag<&Settings::fullScreen>},
    {"DIFFICULTY", readDifficulty, writeDifficulty},
    {"REDUCE_FLASHES", readInto<bool, &Settings::reduceFlashes, flagOf>, writeFlag<&Settings::reduceFlashes>},
    {"AIMING_LINE", readInto<bool, &Settings::aimingLine, flagOf>, writeFlag<&Settings::aimingLine>},
};

// A key of the file as a message may show it: printable ASCII, at most 32 characters.
std::string shown(const std::string& text) {
  std::string result = text.substr(0, 32);
  for (char& c : result) {
    if (c < ' ' || c > '~') c = '?';
  }
  return result;
}

std::string quoted(const std::string& text) { return std::string(1, '"').append(shown(text)).append(1, '"'); }

// Reading the lines: which keys were seen, the first bad line and how many there were.
class LineReader {
 public:
  explicit LineReader(Settings& settings) : settings(settings) {}

  void readLine(uint32_t number, const std::string& line) {
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return bad(number, quoted(line) + " is not KEY:value");
    const std::string key = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    if (!seen.insert(key).second) return bad(number, shown(key) + " is given twice");
    for (const Field& field : FIELDS) {
      if (key == field.key) {
        if (!field.read(value, settings)) bad(number, key + " has a bad value " + quoted(value));
        return;
      }
    }
    for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
      if (key == KeyBindings::info(static_cast<Action>(action)).fileKey) return readKeys(number, static_cast<Action>(action), value);
    }
    bad(number, "unknown key " + shown(key));
  }

  // Default keys of the actions the file does not bind give way to the keys it binds.
  void settleDefaults() {
    KeyBindings& keys = settings.keys;
    for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
      if (boundByFile[action]) continue;
      KeyBindings::Keys own = keys.keysOf(static_cast<Action>(action));
      for (int& key : own) {
        if (isBoundByFile(key)) key = KeyBindings::NONE;
      }
      keys.setKeys(static_cast<Action>(action), own);
    }
  }

  void report(const std::string& fileName) const {
    if (badLines == 0) return;
    std::string problem = firstBad + "; using the default";
    if (badLines > 1) problem += " (and " + std::to_string(badLines - 1) + " more bad lines)";
    Log::problem(fileName, problem);
  }

 private:
  void bad(uint32_t number, const std::string& why) {
    if (badLines++ == 0) firstBad = std::string("line ").append(std::to_string(number)).append(": ").append(why);
  }

  void readKeys(uint32_t number, Action action, const std::string& value) {
    const std::string key = KeyBindings::info(action).fileKey;
    const std::vector<std::string> names = namesIn(value);
    if (names.size() > KeyBindings::KEYS_PER_ACTION) return bad(number, key + " names more than two keys");
    KeyBindings::Keys keys{KeyBindings::NONE, KeyBindings::NONE};
    for (size_t i = 0; i < names.size(); ++i) {
      const int code = KeyBindings::keyNamed(action, names[i]);
      if (code < 0 || !KeyBindings::isBindable(action, code)) return bad(number, key + " cannot bind " + quoted(names[i]));
      if (isBoundByFile(code) || std::find(keys.begin(), keys.end(), code) != keys.end()) {
        return bad(number, key + " names " + quoted(names[i]) + ", which is bound already");
      }
      keys[i] = code;
    }
    settings.keys.setKeys(action, keys);
    boundByFile[action] = true;
  }

  bool isBoundByFile(int code) const {
    for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
      const KeyBindings::Keys& keys = settings.keys.keysOf(static_cast<Action>(action));
      if (boundByFile[action] && std::find(keys.begin(), keys.end(), code) != keys.end()) return true;
    }
    return false;
  }

  // The comma-separated names of a value, spaces round them dropped; none in an empty value.
  static std::vector<std::string> namesIn(const std::string& value) {
    std::vector<std::string> names;
    if (value.empty()) return names;
    size_t start = 0;
    while (true) {
      const size_t comma = std::min(value.find(',', start), value.size());
      const std::string part = value.substr(start, comma - start);
      const size_t first = part.find_first_not_of(' ');
      names.push_back(first == std::string::npos ? "" : part.substr(first, part.find_last_not_of(' ') - first + 1));
      if (comma == value.size()) return names;
      start = comma + 1;
    }
  }

  Settings& settings;
  std::set<std::string> seen;
  std::array<bool, KeyBindings::ACTION_COUNT> boundByFile{};
  uint32_t badLines = 0;
  std::string firstBad;
};
}  // namespace

std::string SettingsFile::defaultPath() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only as an absolute path; a relative one is ignored, as other programs do.
  if (configHome && configHome[0] == '/') return std::string(configHome) + "/vexmoor/settings.txt";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/vexmoor/settings.txt";
  return {};
}

void SettingsFile::load(std::string filePath, const Settings& defaults) {
  path = std::move(filePath);
  settings = defaults;
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return;
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::problem(path, "is not a file; using the default settings");
    return;
  }
  TextFileReader reader;
  reader.openFile(WideText::widen(path));
  std::vector<std::wstring> lines;
  while (reader.hasMoreLines()) lines.push_back(reader.getNextLine());
  settings = parse(path, lines, defaults);
}

Settings SettingsFile::parse(const std::string& fileName, const std::vector<std::wstring>& lines, const Settings& defaults) {
  Settings settings = defaults;
  const bool empty = std::all_of(lines.begin(), lines.end(), [](const std::wstring& line) { return line.empty(); });
  if (empty) {
    // An unreadable file has said so already and has no lines.
    if (!lines.empty()) Log::problem(fileName, "is empty; using the default settings");
    return settings;
  }
  LineReader reader(settings);
  for (size_t i = 0; i < lines.size(); ++i) reader.readLine(static_cast<uint32_t>(i + 1), WideText::narrow(lines[i]));
  reader.settleDefaults();
  reader.report(fileName);
  return settings;
}

std::string SettingsFile::format(const Settings& settings) {
  std::string text;
  for (const Field& field : FIELDS) text += std::string(field.key) + ":" + field.write(settings) + "\n";
  for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
    const auto which = static_cast<Action>(action);
    std::string names;
    for (int key : settings.keys.keysOf(which)) {
      if (key == KeyBindings::NONE) continue;
      if (!names.empty()) names += ',';
      names += KeyBindings::keyName(which, key);
    }
    text += std::string(KeyBindings::info(which).fileKey) + ":" + names + "\n";
  }
  return text;
}

bool SettingsFile::save() const { return path.empty() || AtomicFile::write(path, format(settings)); }
