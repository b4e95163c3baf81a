#include <gtest/gtest.h>

#include <SDL_render.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameStateManager.h"
#include "game/program/VexmoorProgram.h"
#include "game/replay/CrashReplay.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayPlayback.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayRecorder.h"
#include "game/program/ReplayRun.h"
#include "game/program/ReplayViewer.h"
#include "game/replay/ReplayWriter.h"
#include "game/save/KeyBindings.h"
#include "graphics/SdlGraphics.h"
#include "text/TextEntry.h"
#include "platform/KeyCodes.h"
#include "support/DiagnosticsCapture.h"
#include "support/FakeClock.h"
#include "support/Pixels.h"
#include "support/ProgramRun.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedInput.h"
#include "support/TestEnvironment.h"
#include "support/WorkingDirectory.h"

namespace {

// The built program plays from the source tree's content, not an installed game's, and says so
// after its verdict.
const std::string PLAYED_AGAINST =
    " (content: " + std::filesystem::canonical(TestEnvironment::SHIPPED_CONTENT).string() + ")";

// The first level of the shipped game (or that level of the content given) played by scripted
// keys and mouse at a frame time that changes every frame, recorded as the game records it into
// the folder given (the environment's own by default); F9 pressed once on the way, and F5 (the
// designer's reload) at the frame asked for. The level is left at the end, unless asked not to (a
// crash is to end it).
struct RecordedLevel {
  static constexpr int FRAMES = 300;
  static constexpr int F9_FRAME = 150;

  TestEnvironment env;
  std::filesystem::path folder;
  std::wstring messageAfterF9;

  explicit RecordedLevel(int reloadFrame = -1, int frames = FRAMES, bool leaveLevel = true,
                         const std::filesystem::path& into = {},
                         const std::filesystem::path& content = TestEnvironment::SHIPPED_CONTENT, uint32_t level = 0)
      : env(TestEnvironment::shippedGame(content)), folder(into.empty() ? env.scratch().folder() / "replays" : into) {
    env.loadShippedGame();
    env.recorder().setFolder(folder);
    env.state().loadLevel(env.game(), level);
    for (int frame = 0; frame < frames; ++frame) {
      std::vector<int> held;
      if (frame % 120 < 60) held.push_back('D');
      if (frame % 90 >= 45) held.push_back('S');
      if (frame % 16 == 0) held.push_back(KeyCodes::LEFT_BUTTON);
      if (frame == 40) held.push_back(' ');
      if (frame == 200) held.push_back('R');
      if (frame == F9_FRAME) held.push_back(KeyCodes::F9);
      if (frame == reloadFrame) held.push_back(KeyCodes::F5);
      env.input().hold(held);
      env.input().mouse = {300 + (frame * 37) % 400, 200 + (frame * 53) % 300};
      // A frame time the machine did not keep: 3 to 31 ms of work before the timer's sleep.
      env.clock().now += 3 + static_cast<uint32_t>(frame * 7) % 29;
      env.step();
      if (frame == F9_FRAME) messageAfterF9 = env.playerMessage();
    }
    if (leaveLevel) env.game().quitGame();
  }

  // The replays in the folder whose names start so.
  std::vector<std::filesystem::path> files(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
  }
};

ProgramRun verify(const std::filesystem::path& replay) {
  return ProgramRun::run(VEXMOOR_GAME_PROGRAM, "--replay '" + replay.string() + "' --verify");
}

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Replay, ALevelPlayedAtAVaryingFrameTimeIsRecordedAndPlaysBackExactly) {
  RecordedLevel level;
  const std::vector<std::filesystem::path> recorded = level.files("replay-");
  ASSERT_EQ(recorded.size(), 1u);
  Replay replay;
  ASSERT_EQ(ReplayReader::read(recorded[0], replay), std::nullopt);
  EXPECT_TRUE(replay.ended);
  ASSERT_EQ(replay.frames.size(), static_cast<size_t>(RecordedLevel::FRAMES));
  EXPECT_EQ(replay.checks.size(), static_cast<size_t>(RecordedLevel::FRAMES / Replay::CHECK_INTERVAL));
  // The frame times as the timer measured them, not a steady 16 ms.
  EXPECT_NE(replay.frames[10].loopTime, replay.frames[11].loopTime);
  EXPECT_TRUE(replay.frames[0].keys['D']);

  const ProgramRun run = verify(recorded[0]);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "replay verified: 300 frames" + PLAYED_AGAINST + "\n");
  EXPECT_TRUE(run.errLines.empty()) << run.errLines.front();

  // F9 kept a copy of the level as far as it had come, and said so.
  EXPECT_EQ(level.messageAfterF9, ReplayRecorder::REPLAY_SAVED);
  const std::vector<std::filesystem::path> saved = level.files("saved-");
  ASSERT_EQ(saved.size(), 1u);
  Replay copy;
  ASSERT_EQ(ReplayReader::read(saved[0], copy), std::nullopt);
  EXPECT_FALSE(copy.ended);
  EXPECT_GE(copy.frames.size(), static_cast<size_t>(RecordedLevel::F9_FRAME));
  EXPECT_EQ(verify(saved[0]).exitCode, 0);
}

TEST(Replay, AReloadEndsTheRecordingAndTheNextStartsFromTheReloadedLevel) {
  RecordedLevel level(100);
  std::vector<std::filesystem::path> recorded = level.files("replay-");
  ASSERT_EQ(recorded.size(), 2u);
  std::sort(recorded.begin(), recorded.end());
  Replay before;
  Replay after;
  ASSERT_EQ(ReplayReader::read(recorded[0], before), std::nullopt);
  ASSERT_EQ(ReplayReader::read(recorded[1], after), std::nullopt);
  EXPECT_TRUE(before.ended);
  EXPECT_FALSE(before.header.reloaded);
  EXPECT_TRUE(after.header.reloaded);
  EXPECT_EQ(before.frames.size() + after.frames.size(), static_cast<size_t>(RecordedLevel::FRAMES));
  for (const std::filesystem::path& replay : recorded) {
    const ProgramRun run = verify(replay);
    EXPECT_EQ(run.exitCode, 0) << replay << ": " << run.out;
  }
}

TEST(Replay, InputThatWasNotPlayedIsCaughtAtTheNextStateHash) {
  RecordedLevel level;
  Replay replay;
  ASSERT_EQ(ReplayReader::read(level.files("replay-").at(0), replay), std::nullopt);
  // Walking up for a few frames the recording never walked (no down key held then, which would win).
  for (size_t frame = 20; frame < 30; ++frame) replay.frames[frame].keys.set('W');
  const std::filesystem::path changed = level.folder / "changed.vxr";
  ASSERT_TRUE(ReplayWriter::write(changed, replay));
  const ProgramRun run = verify(changed);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out.rfind("replay differs: frame 60: positions", 0), 0u) << run.out;
}

TEST(Replay, AFileThatCannotBePlayedIsOneLineAndExitCodeTwo) {
  RecordedLevel level;
  const std::filesystem::path good = level.files("replay-").at(0);
  const std::string bytes = bytesOf(good);
  Replay otherContent;
  ASSERT_EQ(ReplayReader::read(good, otherContent), std::nullopt);
  otherContent.header.contentHash ^= 1;
  ASSERT_TRUE(ReplayWriter::write(level.folder / "other-content.vxr", otherContent));
  std::string otherFormat = bytes;
  otherFormat[8] = 9;
  std::string corrupted = bytes;
  corrupted[bytes.size() / 2] ^= 0x55;
  struct Case {
    std::string name;
    std::string content;  // the file's bytes; empty for a case that makes its file itself
    std::string says;
  };
  const std::vector<Case> cases = {
      {"text.vxr", "these are not the frames you are looking for\n", "not a replay"},
      {"empty.vxr", "", "not a replay"},
      {"truncated.vxr", bytes.substr(0, bytes.size() / 2), "truncated (block at byte "},
      {"corrupted.vxr", corrupted, "corrupted: a block fails its checksum"},
      {"format.vxr", otherFormat, "replay format 9, this game plays format 1"},
      {"huge.vxr", bytes, "cannot be read: it is 68157440 bytes; at most 67108864 are read"},
      {"other-content.vxr", "", "recorded from other content: the files of "},
      {"folder.vxr", "", "cannot be read: it is not a regular file"},
      {"missing.vxr", "", "cannot be read: it does not exist"},
      {"pipe.vxr", "", "cannot be read: it is not a regular file"},
  };
  std::filesystem::create_directory(level.folder / "folder.vxr");
  ASSERT_EQ(::mkfifo((level.folder / "pipe.vxr").c_str(), 0600), 0);
  for (const Case& bad : cases) {
    const std::filesystem::path path = level.folder / bad.name;
    if (!bad.content.empty() || bad.name == "empty.vxr") std::ofstream(path, std::ios::binary) << bad.content;
    if (bad.name == "huge.vxr") std::filesystem::resize_file(path, 65u << 20);
    const ProgramRun run = verify(path);
    EXPECT_EQ(run.exitCode, 2) << bad.name;
    EXPECT_EQ(run.out, "") << bad.name;
    ASSERT_EQ(run.errLines.size(), 1u) << bad.name;
    EXPECT_EQ(run.errLines[0].rfind(path.string() + ": ", 0), 0u) << run.errLines[0];
    EXPECT_NE(run.errLines[0].find(bad.says), std::string::npos) << run.errLines[0];
  }
}

// Each level source, in both forms of a level, replaced by a folder or a named pipe while the game
// records: one line names it, the level is played without it and recorded, and verifying ends at
// once, with the recording made from the same content played back and one made before the source
// was replaced said to come from other content.
TEST(Replay, ALevelSourceThatIsAFolderOrAPipeIsOneLineAndVerifyingSaysWhetherTheContentDiffers) {
  ScratchFolder content;
  std::filesystem::copy(TestEnvironment::FIXTURES / "six_levels", content.folder(), std::filesystem::copy_options::recursive);
  struct Source {
    std::string file;
    uint32_t level;  // the moor in its three-file form, and in Tiled's
  };
  const std::vector<Source> sources = {
      {"data/levels/moor/MoorLevelInit.txt", 0}, {"data/levels/moor/MoorTiledLayer.txt", 0},
      {"data/levels/moor/MoorTileGrid.txt", 0},  {"data/levels/moor/MoorEvents.txt", 0},
      {"TileEventScript1.lua", 0},               {"data/levels/maps/moor.tmx", 3},
      {"data/levels/maps/moor.tsx", 3},
  };
  constexpr int FRAMES = 30;
  const auto recordedInto = [&content](const std::string& name, uint32_t level) {
    const RecordedLevel recorded(-1, FRAMES, true, content.folder() / name, content.folder(), level);
    return recorded.files("replay-").at(0);
  };
  std::vector<std::filesystem::path> intact;
  {
    DiagnosticsCapture diagnostics;
    for (uint32_t level : {0u, 3u}) intact.push_back(recordedInto("intact-" + std::to_string(level), level));
    diagnostics.take();  // the fixture's chat, GUI and sounds are not all there
  }
  const WorkingDirectory inContent{content.folder()};
  int run = 0;
  for (const Source& source : sources) {
    for (const bool pipe : {false, true}) {
      SCOPED_TRACE(source.file + (pipe ? " as a pipe" : " as a folder"));
      const std::filesystem::path file = content.folder() / source.file;
      const std::filesystem::path kept = file.string() + ".kept";
      std::filesystem::rename(file, kept);
      ASSERT_TRUE(pipe ? ::mkfifo(file.c_str(), 0600) == 0 : std::filesystem::create_directory(file));
      DiagnosticsCapture diagnostics;
      const std::filesystem::path recorded = recordedInto("run-" + std::to_string(++run), source.level);
      // A tileset is named as its map names it.
      const std::string name = std::filesystem::path(source.file).filename().string();
      std::vector<std::string> naming;
      for (const std::string& line : diagnostics.take()) {
        if (line.find(name) != std::string::npos) naming.push_back(line);
      }
      EXPECT_EQ(naming.size(), 1u) << testing::PrintToString(naming);

      const ProgramRun same = verify(recorded);
      EXPECT_EQ(same.exitCode, 0) << same.out;
      EXPECT_EQ(same.out, "replay verified: " + std::to_string(FRAMES) + " frames (content: " +
                              std::filesystem::canonical(content.folder()).string() + ")\n");
      EXPECT_EQ(std::count_if(same.errLines.begin(), same.errLines.end(),
                              [&name](const std::string& line) { return line.find(name) != std::string::npos; }),
                1);
      const ProgramRun other = verify(intact[source.level == 0 ? 0 : 1]);
      EXPECT_EQ(other.exitCode, 2);
      ASSERT_FALSE(other.errLines.empty());
      EXPECT_NE(other.errLines.back().find("recorded from other content"), std::string::npos) << other.errLines.back();

      std::filesystem::remove(file);
      std::filesystem::rename(kept, file);
    }
  }
}

// The program's own window: its viewer reads SDL's keyboard and sleeps on SDL's clock.
TEST(Replay, TheProgramShowsAReplayInItsWindowToItsEndAndPrintsItsVerdict) {
  const RecordedLevel level(-1, 60);
  const ScratchFolder home;
  const ProgramRun run =
      ProgramRun::run(VEXMOOR_GAME_PROGRAM, "--replay '" + level.files("replay-").at(0).string() + "'",
                      "XDG_CONFIG_HOME=" + home.folder().string() + " XDG_DATA_HOME=" + home.folder().string());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "replay verified: 60 frames" + PLAYED_AGAINST + "\n");
  // Watching records nothing.
  EXPECT_FALSE(std::filesystem::exists(home.folder() / "vexmoor" / "replays"));
}

// The program's game playing a recorded replay in its window, as `vexmoor --replay FILE` plays it:
// the level recorded once for all these tests, the watcher's keys scripted (the default
// bindings: Tab pauses), the viewer's clock the test's.
class WatchedReplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    kept = new ScratchFolder;
    RecordedLevel level;
    std::filesystem::copy_file(level.files("replay-").at(0), kept->folder() / "level.vxr");
  }
  static void TearDownTestSuite() {
    delete kept;
    kept = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(ReplayReader::read(kept->folder() / "level.vxr", recorded), std::nullopt);
    playback = std::make_unique<ReplayPlayback>(recorded, program.game(), program.getSession().getBotFactory());
    ASSERT_TRUE(program.start(false, playback.get()));
    run = std::make_unique<ReplayRun>(program.game(), program.getSession(), *playback);
    ASSERT_EQ(run->start(), std::nullopt);
    auto scripted = std::make_unique<ScriptedInput>();
    watcher = scripted.get();
    viewer = std::make_unique<ReplayViewer>(program.game(), *playback, std::move(scripted), KeyBindings{},
                                            clock.reader(), clock.sleeper());
  }
  void TearDown() override { viewer.reset(); }

  // One drawn frame with exactly these keys of the watcher's down.
  bool show(const std::vector<int>& held = {}) {
    watcher->hold(held);
    return viewer->showFrame();
  }
  // "Replay" in the label's amber at the bottom left, outlined in the game's large font: its own
  // colour over the word's width, and none past it.
  testing::AssertionResult replayLabelShown() {
    auto& graphics = dynamic_cast<SdlGraphics&>(*program.game().getGraphics());
    TextEntry word;
    word.text = &ReplayViewer::LABEL;
    word.width = 400;
    word.height = 100;
    word.largeFont = true;
    const GameGraphics::TextSize size = graphics.measureText(word);
    const Pixels pixels = Pixels::ofScreen(graphics);
    constexpr uint32_t AMBER = 0xFFFFBE3C;
    constexpr int LEFT = 20;
    constexpr int TOP = 768 - 76;
    if (size.width < 60 || !pixels.any(LEFT, TOP, size.width, size.height, AMBER, 8)) {
      return testing::AssertionFailure() << "no amber where the word is (" << size.width << " pixels wide)";
    }
    if (pixels.any(LEFT + size.width + 2, TOP, 200, size.height, AMBER, 8)) {
      return testing::AssertionFailure() << "amber past the word's width";
    }
    return testing::AssertionSuccess();
  }
  // Milliseconds the recording took for its frames from the first to before the last.
  uint32_t recordedTime(size_t first, size_t last) const {
    uint32_t total = 0;
    for (size_t frame = first; frame < last; ++frame) total += recorded.frames[frame].loopTime;
    return total;
  }

  static inline ScratchFolder* kept = nullptr;  // the recorded level, for every test of the suite
  WorkingDirectory inContent{TestEnvironment::SHIPPED_CONTENT};
  Replay recorded;
  FakeClock clock;
  // Made in the order the entry point makes them, gone in the reverse.
  VexmoorProgram program;
  std::unique_ptr<ReplayPlayback> playback;
  std::unique_ptr<ReplayRun> run;
  std::unique_ptr<ReplayViewer> viewer;
  ScriptedInput* watcher = nullptr;  // owned by the viewer
};

TEST_F(WatchedReplay, ShowsReplayAtTheRecordedPaceAndTheWatchersOtherKeysChangeNothing) {
  ASSERT_TRUE(show());
  EXPECT_TRUE(replayLabelShown());
  EXPECT_EQ(viewer->status(), L"Tab pauses, hold Right to fast-forward, Escape ends");
  // Every other key and button the watcher may press, a few at a time, the mouse moving.
  const std::vector<int> others = {'W', 'A', 'S', 'D', 'R', ' ', 'M', KeyCodes::LEFT_BUTTON, KeyCodes::ENTER,
                                   KeyCodes::F5, KeyCodes::F9, KeyCodes::F11, KeyCodes::LEFT, KeyCodes::UP,
                                   KeyCodes::LEFT_CONTROL, '1', KeyCodes::GAMEPAD_A, KeyCodes::MINUS};
  const uint32_t start = clock.now;
  size_t shown = 1;
  for (size_t frame = 1; show({others[frame % others.size()], others[(frame * 7) % others.size()]}); ++frame) {
    watcher->mouse = {static_cast<int32_t>(frame * 13 % 1024), static_cast<int32_t>(frame * 29 % 768)};
    ++shown;
  }
  EXPECT_FALSE(viewer->wasStopped());
  EXPECT_EQ(shown, recorded.frames.size() - 1);  // one frame drawn each; the last ends the playback
  // Each drawn frame lasted its recorded loop time, not the game's steady budget.
  EXPECT_EQ(clock.now - start, recordedTime(1, recorded.frames.size() - 1));
  const ReplayRun::Verdict verdict = run->verdict(viewer->wasStopped());
  EXPECT_EQ(verdict.exitCode, 0);
  EXPECT_EQ(verdict.line, "replay verified: 300 frames");
}

TEST_F(WatchedReplay, PauseHoldsTheFrameFeedsNothingIntoPlayAndResumes) {
  for (int frame = 0; frame < 70; ++frame) ASSERT_TRUE(show());
  ASSERT_TRUE(show({KeyCodes::TAB}));
  EXPECT_TRUE(viewer->isPaused());
  EXPECT_EQ(viewer->status(), L"Paused: Tab resumes");
  const uint32_t held = playback->framesPlayed();
  const GameState state = program.game().getCurrentState();
  const uint32_t sleepsBefore = static_cast<uint32_t>(clock.sleeps.size());
  for (int frame = 0; frame < 30; ++frame) {
    // The window losing focus meanwhile pauses the playback, not the replayed game.
    if (frame == 10) program.game().pauseRunningLevel();
    ASSERT_TRUE(show(frame % 2 ? std::vector<int>{'W', KeyCodes::RIGHT} : std::vector<int>{}));
  }
  EXPECT_EQ(playback->framesPlayed(), held);
  EXPECT_EQ(program.game().getCurrentState(), state);
  EXPECT_EQ(program.game().getStateManager()->getPlatformPauses(), 0u);
  EXPECT_EQ(clock.sleeps.size() - sleepsBefore, 30u);
  EXPECT_EQ(clock.sleeps.back(), ReplayViewer::PAUSED_FRAME_MS);
  EXPECT_TRUE(replayLabelShown());

  ASSERT_TRUE(show({KeyCodes::TAB}));
  EXPECT_FALSE(viewer->isPaused());
  EXPECT_EQ(playback->framesPlayed(), held + 1);
  viewer->play();
  // Every state hash after the pause still matches the recorded one.
  EXPECT_EQ(run->verdict(viewer->wasStopped()).line, "replay verified: 300 frames");
}

TEST_F(WatchedReplay, HoldingFastForwardPlaysSeveralRecordedFramesADrawnFrame) {
  ASSERT_TRUE(show());
  EXPECT_EQ(playback->framesPlayed(), 1u);
  for (uint32_t drawn = 1; drawn <= 10; ++drawn) {
    const uint32_t before = clock.now;
    ASSERT_TRUE(show({ReplayViewer::FAST_FORWARD_KEY}));
    EXPECT_EQ(playback->framesPlayed(), 1 + drawn * ReplayViewer::FAST_FORWARD_FRAMES);
    const size_t last = playback->framesPlayed();
    // The four recorded frames in the time of one.
    EXPECT_EQ(clock.now - before, recordedTime(last - ReplayViewer::FAST_FORWARD_FRAMES, last) / 4);
  }
  EXPECT_EQ(viewer->status(), L"Fast forward x4");
  ASSERT_TRUE(show());
  EXPECT_EQ(playback->framesPlayed(), 42u);
  while (show({ReplayViewer::FAST_FORWARD_KEY})) {
  }
  EXPECT_EQ(run->verdict(viewer->wasStopped()).line, "replay verified: 300 frames");
}

TEST_F(WatchedReplay, EscapeStopsThePlaybackWithTheVerdictSoFar) {
  for (int frame = 0; frame < 50; ++frame) ASSERT_TRUE(show());
  EXPECT_FALSE(show({KeyCodes::ESCAPE}));
  EXPECT_TRUE(viewer->wasStopped());
  EXPECT_EQ(playback->framesPlayed(), 50u);
  const ReplayRun::Verdict verdict = run->verdict(viewer->wasStopped());
  EXPECT_EQ(verdict.exitCode, 0);
  EXPECT_EQ(verdict.line, "replay stopped at frame 50 of 300, the same so far");
}

TEST(CrashReplay, ACrashFlushesTheReplayNamesItAndEndsWithTheSignalsStatus) {
  const ScratchFolder home;
  // The game plays its first level for a few seconds, recording, until SIGSEGV ends it.
  const std::string script =
      "-c '\"$0\" --level data/levels/moor/MoorLevelInit.txt & game=$!; sleep 4; kill -SEGV $game; wait $game; "
      "echo \"status $?\"' ";
  const ProgramRun run = ProgramRun::run(
      "sh", script + VEXMOOR_GAME_PROGRAM,
      "XDG_DATA_HOME=" + home.folder().string() + " XDG_CONFIG_HOME=" + home.folder().string() +
          " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software");
  EXPECT_EQ(run.out, "status 139\n");  // 128 + SIGSEGV, as for a program that does not catch it
  std::vector<std::filesystem::path> replays;
  for (const auto& entry : std::filesystem::directory_iterator(home.folder() / "vexmoor" / "replays")) {
    replays.push_back(entry.path());
  }
  ASSERT_EQ(replays.size(), 1u);
  const std::string path = replays[0].string();
  // The game's one line; the shell's own report of the signal may follow it.
  ASSERT_FALSE(run.errLines.empty());
  EXPECT_EQ(run.errLines[0], "vexmoor: crashed; the replay is in " + path + ": vexmoor --replay '" + path + "'");
  Replay replay;
  ASSERT_EQ(ReplayReader::read(replays[0], replay), std::nullopt);
  EXPECT_FALSE(replay.ended);
  // What was played before the crash is there and plays back. (The signal falls at no known frame:
  // the test below counts the frames of crashes made at a known one.)
  uint32_t played = 0;
  for (const Replay::Frame& frame : replay.frames) played += frame.loopTime;
  EXPECT_GE(played, 1000u) << replay.frames.size() << " frames";
  EXPECT_EQ(verify(replays[0]).exitCode, 0);
}

}  // namespace

namespace {

[[noreturn]] void breakARule() { throw std::runtime_error("a rule broke"); }
// An exception nobody catches: it reaches std::terminate, as one thrown in the game's loop does.
void throwUncaught() noexcept { breakARule(); }
void raiseSegv() { std::raise(SIGSEGV); }

// A recording game crashed at a known frame, in a child process: the signal that ended it, what
// it printed on stderr, and its replay.
struct CrashedGame {
  static constexpr int CRASH_FRAME = 200;  // 20 frames after the regular flush at frame 180

  ScratchFolder home;
  int signal = 0;
  std::vector<std::string> errLines;
  std::vector<std::filesystem::path> replays;

  explicit CrashedGame(void (*crash)()) {
    const std::filesystem::path errFile = home.folder() / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::dup2(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
      RecordedLevel level(-1, CRASH_FRAME, false, home.folder() / "replays");
      const CrashReplay crashReplay(level.env.recorder());
      crash();
      ::_exit(99);  // not reached when the crash ends the game
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::ifstream err(errFile);
    for (std::string line; std::getline(err, line);) errLines.push_back(line);
    for (const auto& entry : std::filesystem::directory_iterator(home.folder() / "replays")) {
      if (entry.path().filename().string().starts_with("replay-")) replays.push_back(entry.path());
    }
  }
};

TEST(CrashReplay, ACrashAtAKnownFrameLeavesEveryFrameUpToItAndOneLineAndEndsByItsSignal) {
  struct Case {
    const char* what;
    void (*crash)();
    int signal;
  };
  const std::vector<Case> cases = {
      {"SIGSEGV raised", raiseSegv, SIGSEGV},
      {"an abort", std::abort, SIGABRT},
      {"an uncaught exception", throwUncaught, SIGABRT},
  };
  for (const Case& crash : cases) {
    const CrashedGame game(crash.crash);
    EXPECT_EQ(game.signal, crash.signal) << crash.what;
    ASSERT_EQ(game.replays.size(), 1u) << crash.what;
    const std::string path = game.replays[0].string();
    std::vector<std::string> ours;
    for (const std::string& line : game.errLines) {
      if (line.starts_with("vexmoor:")) ours.push_back(line);
    }
    EXPECT_EQ(ours, std::vector<std::string>{"vexmoor: crashed; the replay is in " + path + ": vexmoor --replay '" +
                                             path + "'"})
        << crash.what;
    Replay replay;
    ASSERT_EQ(ReplayReader::read(game.replays[0], replay), std::nullopt) << crash.what;
    EXPECT_FALSE(replay.ended);
    // Every frame played before the crash, those after the last regular flush too.
    EXPECT_EQ(replay.frames.size(), static_cast<size_t>(CrashedGame::CRASH_FRAME)) << crash.what;
    const ProgramRun run = verify(game.replays[0]);
    EXPECT_EQ(run.out, "replay verified: 200 frames" + PLAYED_AGAINST + "\n") << crash.what;
  }
}

}  // namespace

// Verifying is the headless run at full speed: every recorded frame is played and none is drawn.
TEST(Replay, VerifyingPlaysEveryFrameAndDrawsNone) {
  ScratchFolder kept;
  {
    RecordedLevel level;
    std::filesystem::copy_file(level.files("replay-").at(0), kept.folder() / "level.vxr");
  }
  Replay recorded;
  ASSERT_EQ(ReplayReader::read(kept.folder() / "level.vxr", recorded), std::nullopt);
  WorkingDirectory inContent{TestEnvironment::SHIPPED_CONTENT};
  VexmoorProgram program;
  ReplayPlayback playback(recorded, program.game(), program.getSession().getBotFactory());
  ASSERT_TRUE(program.start(false, &playback));
  ReplayRun run(program.game(), program.getSession(), playback);
  ASSERT_EQ(run.start(), std::nullopt);
  auto& graphics = dynamic_cast<SdlGraphics&>(*program.game().getGraphics());
  SDL_SetRenderDrawColor(graphics.getRenderer(), 255, 0, 255, 255);
  SDL_RenderClear(graphics.getRenderer());

  run.playAll();

  EXPECT_EQ(run.verdict(false).line, "replay verified: 300 frames");
  // The screen still holds the colour it was cleared to before the first frame.
  const Pixels pixels = Pixels::ofScreen(graphics);
  for (int y = 0; y < 768; y += 96) {
    for (int x = 0; x < 1024; x += 128) EXPECT_EQ(pixels.at(x, y), 0xFFFF00FFu) << x << ", " << y;
  }
}
