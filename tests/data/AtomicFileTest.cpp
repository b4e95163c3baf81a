#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data/AtomicFile.h"
#include "support/DiagnosticsCapture.h"
#include "support/KilledWriter.h"
#include "support/ScratchFolder.h"

namespace {
size_t entriesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(AtomicFile, ReplacesTheFileWholeMakingItsFolderAndLeavingNothingElse) {
  ScratchFolder scratch;
  const std::string path = scratch.path("new/folder/settings.txt");
  ASSERT_TRUE(AtomicFile::write(path, "A:1\n"));
  EXPECT_EQ(ScratchFolder::contentOf(path), "A:1\n");
  ASSERT_TRUE(AtomicFile::write(path, "B:2\n"));
  EXPECT_EQ(ScratchFolder::contentOf(path), "B:2\n");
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
  EXPECT_EQ(ScratchFolder::contentOf(scratch.path("plain")), "old\n");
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
  EXPECT_EQ(ScratchFolder::contentOf(path), "old\n");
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
  const KilledWriter seen = KilledWriter::run(
      path, [&](int i) { AtomicFile::write(path, i % 2 == 0 ? second : first); }, first, second, 200);
  EXPECT_EQ(seen.sawOther, 0);
  // Both versions were seen: the kills did land among the saves.
  EXPECT_GT(seen.sawFirst, 0);
  EXPECT_GT(seen.sawSecond, 0);
}
}  // namespace
