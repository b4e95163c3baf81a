#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "data/AtomicFile.h"
#include "support/DiagnosticsCapture.h"
#include "support/ScratchFolder.h"

namespace {
std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFile, ReplacesTheFileWholeMakingItsFolderAndLeavingNothingElse) {
  ScratchFolder scratch;
  const std::string path = scratch.path("new/folder/settings.txt");
  ASSERT_TRUE(AtomicFile::write(path, "A:1\n"));
  EXPECT_EQ(contentOf(path), "A:1\n");
  ASSERT_TRUE(AtomicFile::write(path, "B:2\n"));
  EXPECT_EQ(contentOf(path), "B:2\n");
  EXPECT_EQ(entriesIn(scratch.folder() / "new/folder"), 1u);
}

// Where nothing can be written, the old file (or folder) stays and one line says so.
TEST(AtomicFile, AFailureKeepsWhatWasThereAndSaysSoInOneLine) {
  ScratchFolder scratch;
  DiagnosticsCapture diagnostics;
  // A folder where the file should be.
  const std::string folderPath = scratch.path("settings.txt");
  std::filesystem::create_directories(std::filesystem::path(folderPath) / "inside");
  EXPECT_FALSE(AtomicFile::write(folderPath, "A:1\n"));
  EXPECT_TRUE(std::filesystem::is_directory(folderPath));
  EXPECT_TRUE(diagnostics.reported({"settings.txt: cannot be written"}));
  // A file where the folder should be.
  scratch.write("plain", "old\n");
  EXPECT_FALSE(AtomicFile::write(scratch.path("plain/progress.txt"), "A:1\n"));
  EXPECT_EQ(contentOf(scratch.path("plain")), "old\n");
  EXPECT_TRUE(diagnostics.reported({"progress.txt: cannot be written (Not a directory); the old file is kept"}));
  EXPECT_EQ(entriesIn(scratch.folder()), 2u);
}

TEST(AtomicFile, AReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  ScratchFolder scratch;
  const std::string path = scratch.path("ro/settings.txt");
  ASSERT_TRUE(AtomicFile::write(path, "old\n"));
  std::filesystem::permissions(scratch.folder() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  DiagnosticsCapture diagnostics;
  EXPECT_FALSE(AtomicFile::write(path, "new\n"));
  std::filesystem::permissions(scratch.folder() / "ro", std::filesystem::perms::owner_all);
  EXPECT_EQ(contentOf(path), "old\n");
  EXPECT_TRUE(diagnostics.reported({"settings.txt: cannot be written (Permission denied)"}));
}

// A writer killed at any moment leaves the whole old or the whole new file, never a part or an
// empty one. The child saves two versions in turn as fast as it can; each is large enough that
// its write takes a while, so the kills land inside writes, syncs and renames alike.
TEST(AtomicFile, AWriterKilledAtRandomMomentsLeavesAWholeVersion) {
  ScratchFolder scratch;
  const std::string path = scratch.path("vexmoor/settings.txt");
  const std::string first = std::string(200000, 'a') + "\n";
  const std::string second = std::string(150000, 'b') + "\n";
  ASSERT_TRUE(AtomicFile::write(path, first));
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
  int sawFirst = 0;
  int sawSecond = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) AtomicFile::write(path, i % 2 == 0 ? second : first);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string now = contentOf(path);
    ASSERT_TRUE(now == first || now == second) << "kill " << kill << " left " << now.size() << " bytes";
    (now == first ? sawFirst : sawSecond) += 1;
  }
  // Both versions were seen: the kills did land among the saves.
  EXPECT_GT(sawFirst, 0);
  EXPECT_GT(sawSecond, 0);
}
}  // namespace
