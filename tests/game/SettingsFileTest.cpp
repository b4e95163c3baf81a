/*
 * Exercises SettingsFile, which loads settings from a given path over caller-supplied defaults,
 * exposes them for editing through values(), writes them back with save(), renders them as text
 * with format(), and finds its own location with defaultPath(). A load never creates or rewrites
 * anything on disk. Bad lines fall back to their defaults with a single diagnostic line. The file
 * changes only when save() runs, and save() reports a failure instead of replacing what is in the
 * way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/SettingsFile.h"
#include "platform/KeyCodes.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {
using Action = KeyBindings::Action;

// The defaults passed to load are what a missing file yields: fullScreen comes back true as
// passed, and the rest are Settings' own defaults.
TEST(SettingsFile, AMissingFileMeansTheDefaultsQuietlyAndIsNotMade) {
  ScratchFolder scratch;
  SettingsFile file;
  Settings defaults;
  defaults.fullScreen = true;  // the game configuration's choice
  // Neither the folder nor the file exists, so this also checks that load creates neither of them.
  file.load(scratch.path("vexmoor/settings.txt"), defaults);
  EXPECT_TRUE(file.values().fullScreen);
  EXPECT_EQ(file.values().musicVolume, Settings::VOLUME_STEPS);
  EXPECT_EQ(file.values().keys.keysOf(KeyBindings::MOVE_UP)[0], 'W');
  EXPECT_FALSE(std::filesystem::exists(scratch.folder() / "vexmoor"));
}

// Every setting away from its default, two keys on an action and gamepad buttons: written and
// read back the same, readable by hand.
TEST(SettingsFile, EverySettingGoesThroughTheFileUnchanged) {
  ScratchFolder scratch;
  SettingsFile file;
  file.load(scratch.path("settings.txt"), Settings{});
  // values() is a reference, so these edits are what save() writes.
  Settings& chosen = file.values();
  chosen.masterVolume = 5;
  chosen.musicVolume = 0;
  chosen.effectsVolume = 3;
  chosen.muted = true;
  chosen.fullScreen = true;
  chosen.difficulty = Settings::Difficulty::HARD;
  chosen.reduceFlashes = true;
  chosen.aimingLine = false;
  chosen.keys.setKeys(KeyBindings::MOVE_UP, {KeyCodes::UP, 'W'});
  // NONE in the second slot leaves one key, so the line below lists only "Right Ctrl".
  chosen.keys.setKeys(KeyBindings::SHOOT, {KeyCodes::RIGHT_CONTROL, KeyBindings::NONE});
  chosen.keys.setKeys(KeyBindings::PAD_RELOAD, {KeyCodes::GAMEPAD_Y, KeyBindings::NONE});
  ASSERT_TRUE(file.save());
  const std::string text = ScratchFolder::contentOf(file.getPath());
  EXPECT_NE(text.find("MUSIC_VOLUME:0\n"), std::string::npos);
  EXPECT_NE(text.find("DIFFICULTY:Hard\n"), std::string::npos);
  EXPECT_NE(text.find("KEY_MOVE_UP:Up,W\n"), std::string::npos);
  EXPECT_NE(text.find("KEY_SHOOT:Right Ctrl\n"), std::string::npos);
  // An action with no key is still written, with nothing after the colon.
  EXPECT_NE(text.find("KEY_FULL_SCREEN:\n"), std::string::npos);
  // Gamepad buttons have their own names, and two bindings are separated by a comma as keys are.
  EXPECT_NE(text.find("PAD_SHOOT:righttrigger,rightshoulder\n"), std::string::npos);
  SettingsFile again;
  again.load(file.getPath(), Settings{});
  // Formatting what was read back reproduces the written text byte for byte, so no setting was
  // lost or altered on the way.
  EXPECT_EQ(SettingsFile::format(again.values()), text);
  EXPECT_EQ(again.values().difficulty, Settings::Difficulty::HARD);
  EXPECT_EQ(again.values().keys.keysOf(KeyBindings::PAD_RELOAD)[0], KeyCodes::GAMEPAD_Y);
}

struct Malformed {
  const char* name;
  std::string content;
  std::string line;  // the one line on stderr, after the file's name
  // Both good lines differ from the defaults, so whether they survived is visible.
  bool keepsGoodLines;  // EFFECTS_VOLUME:3 and KEY_MOVE_UP:Up survive
};

// Each bad file: the defaults for what is bad, one line, the file untouched until a setting
// changes; then the file written anew keeps the good lines and the default for the bad one.
TEST(SettingsFile, AMalformedFileKeepsItsGoodLinesSaysOneLineAndIsLeftAlone) {
  const std::string good = "EFFECTS_VOLUME:3\nKEY_MOVE_UP:Up\n";
  const std::vector<Malformed> cases = {
      {"bad number", good + "MUSIC_VOLUME:9\n", "line 3: MUSIC_VOLUME has a bad value \"9\"; using the default", true},
      {"not a number", "MUSIC_VOLUME:loud\n" + good, "line 1: MUSIC_VOLUME has a bad value \"loud\"", true},
      {"unknown key", good + "WOBBLE:1\n", "line 3: unknown key WOBBLE; using the default", true},
      {"key given twice", good + "EFFECTS_VOLUME:4\n", "line 3: EFFECTS_VOLUME is given twice", true},
      {"key bound twice", good + "KEY_RELOAD:Up\n", "line 3: KEY_RELOAD names \"Up\", which is bound already", true},
      {"reserved key", good + "KEY_PAUSE:Escape\n", "line 3: KEY_PAUSE cannot bind \"Escape\"", true},
      {"three keys", good + "KEY_MUTE:M,N,O\n", "line 3: KEY_MUTE names more than two keys", true},
      {"truncated last line", good + "AIMING_LINE:fal", "line 3: AIMING_LINE has a bad value \"fal\"", true},
      {"truncated key", good + "AIMING_LI", "line 3: \"AIMING_LI\" is not KEY:value", true},
      {"binary junk", good + std::string("\x01\xff\xfe\0junk\x7f\n\x02:\x03\n", 12),
       "line 3: \"???\?junk?\" is not KEY:value; using the default (and 1 more bad lines)", true},
      {"empty file", "", "is empty; using the default settings", false},
      {"blank lines", "\n\r\n\n", "is empty; using the default settings", false},
  };
  for (const Malformed& bad : cases) {
    SCOPED_TRACE(bad.name);
    ScratchFolder scratch;
    const std::string path = scratch.path("settings.txt");
    scratch.write("settings.txt", bad.content);
    // Created before load so the stderr line written while loading is captured.
    DiagnosticsCapture diagnostics;
    SettingsFile file;
    file.load(path, Settings{});
    EXPECT_TRUE(diagnostics.reported({"settings.txt: " + bad.line}));
    const Settings& read = file.values();
    // Each of these settings is bad in some case, and every case must still show the default
    // values here.
    EXPECT_EQ(read.musicVolume, Settings::VOLUME_STEPS);
    EXPECT_TRUE(read.aimingLine);
    EXPECT_EQ(read.keys.keysOf(KeyBindings::RELOAD)[0], 'R');
    EXPECT_EQ(read.keys.keysOf(KeyBindings::PAUSE)[0], KeyCodes::TAB);
    EXPECT_EQ(read.effectsVolume, bad.keepsGoodLines ? 3 : Settings::VOLUME_STEPS);
    EXPECT_EQ(read.keys.keysOf(KeyBindings::MOVE_UP)[0], bad.keepsGoodLines ? KeyCodes::UP : 'W');
    // Loading leaves a bad file byte for byte as it was.
    EXPECT_EQ(ScratchFolder::contentOf(path), bad.content);

    // The player changes a setting.
    file.values().masterVolume = 6;
    // The changed setting makes save() rewrite the whole file from the values in memory.
    ASSERT_TRUE(file.save());
    SettingsFile again;
    again.load(path, Settings{});
    // Reading the rewritten file produces no diagnostic at all.
    EXPECT_TRUE(diagnostics.reported({}));
    EXPECT_EQ(again.values().masterVolume, 6);
    EXPECT_EQ(again.values().effectsVolume, read.effectsVolume);
    // The reread values match what was in memory, bad line replaced by its default.
    EXPECT_EQ(SettingsFile::format(again.values()), SettingsFile::format(file.values()));
  }
}

TEST(SettingsFile, AFolderWhereTheFileShouldBeGivesTheDefaultsAndStays) {
  ScratchFolder scratch;
  const std::string path = scratch.path("settings.txt");
  std::filesystem::create_directories(scratch.folder() / "settings.txt" / "kept");
  DiagnosticsCapture diagnostics;
  SettingsFile file;
  file.load(path, Settings{});
  EXPECT_TRUE(diagnostics.reported({"settings.txt: is not a file; using the default settings"}));
  EXPECT_EQ(SettingsFile::format(file.values()), SettingsFile::format(Settings{}));
  file.values().muted = true;
  // save() returns false and reports the path rather than touching the folder.
  EXPECT_FALSE(file.save());
  EXPECT_TRUE(diagnostics.reported({"settings.txt: cannot be written"}));
  EXPECT_TRUE(std::filesystem::is_directory(scratch.folder() / "settings.txt" / "kept"));
}

// A key the file binds takes it from the action it is the default of.
TEST(SettingsFile, AKeyTheFileBindsIsTakenFromTheActionItIsTheDefaultOf) {
  // 'S' is MOVE_DOWN's default key; binding it to MOVE_UP leaves MOVE_DOWN with NONE.
  ScratchFolder scratch;
  scratch.write("settings.txt", "KEY_MOVE_UP:S\n");
  SettingsFile file;
  file.load(scratch.path("settings.txt"), Settings{});
  EXPECT_EQ(file.values().keys.keysOf(KeyBindings::MOVE_UP)[0], 'S');
  EXPECT_EQ(file.values().keys.keysOf(KeyBindings::MOVE_DOWN)[0], KeyBindings::NONE);
}

TEST(SettingsFile, LivesInTheUsersConfigurationFolder) {
  // HOME is fixed for the whole test so the fallback path below is predictable.
  ScopedEnvironment home("HOME", "/home/player");
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/config");
    // An absolute XDG_CONFIG_HOME gives <that folder>/vexmoor/settings.txt.
    EXPECT_EQ(SettingsFile::defaultPath(), "/tmp/config/vexmoor/settings.txt");
  }
  {
    // A relative folder is ignored: only an absolute XDG_CONFIG_HOME names the folder.
    ScopedEnvironment config("XDG_CONFIG_HOME", "relative");
    // The relative value is passed over for HOME/.config.
    EXPECT_EQ(SettingsFile::defaultPath(), "/home/player/.config/vexmoor/settings.txt");
  }
}
}  // namespace
