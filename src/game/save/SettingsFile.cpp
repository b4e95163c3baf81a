/*
 * Reads and writes the settings file through a table of plain fields and the actions' own file
 * keys. Parsing starts from the defaults and lets KeyValueLines hand each key and value to a
 * LineReader. The reader writes good values into the settings and returns the reason for a bad
 * one. After the last line, settleDefaults takes off default keys that clash with keys the file
 * bound. Formatting writes every field in table order, then every action's keys, so a saved file
 * holds every key whether or not it was read.
 */
#include "game/save/SettingsFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/AtomicFile.h"
#include "data/KeyValueLines.h"

namespace {
using Difficulty = Settings::Difficulty;
using Action = KeyBindings::Action;

// Only a single digit from 0 to VOLUME_STEPS is good. With 8 steps, "8" gives 8, while "9", "08"
// and "" are bad.
std::optional<int32_t> volumeOf(const std::string& value) {
  if (value.size() != 1 || value[0] < '0' || value[0] > '0' + Settings::VOLUME_STEPS) return std::nullopt;
  return value[0] - '0';
}

// Only the exact lowercase words are good; "True" and "1" are bad.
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
  // Plain function pointers, so FIELDS can be a constexpr table; readInto and the write templates
  // make one function for each member.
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
  // Written as plain decimal digits, the form volumeOf reads back.
  return std::to_string(settings.*member);
}

template <bool Settings::*member>
std::string writeFlag(const Settings& settings) {
  return flagText(settings.*member);
}

bool readDifficulty(const std::string& value, Settings& settings) {
  // A difficulty's value is its index in DIFFICULTY_NAMES, so "Hard", at index 2, sets the
  // difficulty of value 2. Names are matched with their case.
  for (int32_t difficulty = 0; difficulty < Settings::DIFFICULTIES; ++difficulty) {
    if (value == Settings::DIFFICULTY_NAMES[difficulty]) {
      settings.difficulty = static_cast<Difficulty>(difficulty);
      return true;
    }
  }
  return false;
}

std::string writeDifficulty(const Settings& settings) {
  // Indexes the names by the difficulty's value, so the value must lie from 0 to DIFFICULTIES - 1.
  return Settings::DIFFICULTY_NAMES[static_cast<int32_t>(settings.difficulty)];
}

// format writes the lines in this order. readLine looks up each key in this table before it tries
// the actions' file keys.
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

using KeyValueLines::quoted;
using KeyValueLines::shown;

// Reading the lines: which actions the file binds.
class LineReader {
 public:
  explicit LineReader(Settings& settings) : settings(settings) {}

  // Why the line is bad; empty when it is good.
  std::string readLine(const std::string& key, const std::string& value) {
    for (const Field& field : FIELDS) {
      // A known key with a bad value leaves its member at the default, since neither readInto nor
      // readDifficulty changes anything when it fails.
      if (key == field.key) return field.read(value, settings) ? "" : key + " has a bad value " + quoted(value);
    }
    for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
      if (key == KeyBindings::info(static_cast<Action>(action)).fileKey) return readKeys(static_cast<Action>(action), value);
    }
    return "unknown key " + shown(key);
  }

  // Default keys of the actions the file does not bind give way to the keys it binds.
  void settleDefaults() {
    // Say the file binds a key K to one action and another action holds K by default. That default
    // place becomes NONE, so no key ends up on two actions. Actions the file bound are not
    // touched.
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

 private:
  std::string readKeys(Action action, const std::string& value) {
    const std::string key = KeyBindings::info(action).fileKey;
    const std::vector<std::string> names = namesIn(value);
    // Naming more keys than an action has places makes the whole line bad, and the action keeps
    // its defaults.
    if (names.size() > KeyBindings::KEYS_PER_ACTION) return key + " names more than two keys";
    // Both places start as NONE, so a single name fills place 0. An empty value leaves the action
    // with no keys, and the action still counts as bound by the file.
    KeyBindings::Keys keys{KeyBindings::NONE, KeyBindings::NONE};
    for (size_t i = 0; i < names.size(); ++i) {
      const int code = KeyBindings::keyNamed(action, names[i]);
      if (code < 0 || !KeyBindings::isBindable(action, code)) return key + " cannot bind " + quoted(names[i]);
      // A key bound by an earlier line of the file, or named twice in this line, is bad. Nothing
      // of this line is kept then, because the return comes before setKeys.
      if (isBoundByFile(code) || std::find(keys.begin(), keys.end(), code) != keys.end()) {
        return key + " names " + quoted(names[i]) + ", which is bound already";
      }
      keys[i] = code;
    }
    settings.keys.setKeys(action, keys);
    // Marked only once the whole line is good, so a bad line leaves its action to settleDefaults.
    boundByFile[action] = true;
    return {};
  }

  // Looks only at actions the file has bound so far, so a key that some action holds by default
  // does not count.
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
      // find gives npos after the last comma, and min turns that into the value's end. So " a , b"
      // gives "a" and "b", and "a," gives "a" and "".
      const size_t comma = std::min(value.find(',', start), value.size());
      const std::string part = value.substr(start, comma - start);
      const size_t first = part.find_first_not_of(' ');
      // A part made only of spaces comes out as an empty name.
      names.push_back(first == std::string::npos ? "" : part.substr(first, part.find_last_not_of(' ') - first + 1));
      if (comma == value.size()) return names;
      start = comma + 1;
    }
  }

  Settings& settings;
  std::array<bool, KeyBindings::ACTION_COUNT> boundByFile{};
};
}  // namespace

std::string SettingsFile::defaultPath() { return KeyValueLines::userPath("XDG_CONFIG_HOME", ".config", "settings.txt"); }

void SettingsFile::load(std::string filePath, const Settings& defaults) {
  path = std::move(filePath);
  // Every setting in play is replaced by the file's values laid over the defaults.
  settings = parse(path, KeyValueLines::linesOf(path, "settings"), defaults);
}

Settings SettingsFile::parse(const std::string& fileName, const std::vector<std::wstring>& lines, const Settings& defaults) {
  // The lines are read over a copy of the defaults, so no lines give the defaults as they are.
  Settings settings = defaults;
  LineReader reader(settings);
  KeyValueLines::read(fileName, lines, "settings",
                      [&reader](const std::string& key, const std::string& value) { return reader.readLine(key, value); });
  // Runs only after all the lines, because a later line can bind a key that an earlier action
  // holds by default.
  reader.settleDefaults();
  return settings;
}

std::string SettingsFile::format(const Settings& settings) {
  std::string text;
  for (const Field& field : FIELDS) text += std::string(field.key) + ":" + field.write(settings) + "\n";
  for (int32_t action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
    const auto which = static_cast<Action>(action);
    std::string names;
    for (int key : settings.keys.keysOf(which)) {
      // Empty places are skipped. An action with no keys is written as its key, a colon and
      // nothing more, which namesIn reads back as no names.
      if (key == KeyBindings::NONE) continue;
      if (!names.empty()) names += ',';
      names += KeyBindings::keyName(which, key);
    }
    text += std::string(KeyBindings::info(which).fileKey) + ":" + names + "\n";
  }
  return text;
}

// An empty path counts as a successful save and writes nothing.
bool SettingsFile::save() const { return path.empty() || AtomicFile::write(path, format(settings)); }
