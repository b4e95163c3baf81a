/*
 * Decides when the running level is reloaded, and reloads it. isDue checks F5 each frame. With
 * watching on, it also compares the level's files against their recorded write times, at most once
 * per WATCH_INTERVAL. reload parses first; on an error it reports and keeps the running level, and
 * otherwise has the state manager reload it. takeFiles records the file list and times, and is
 * redone whenever the loader's level count shows another load.
 */
#include "game/content/LevelReload.h"

#include <string>

#include "app/PlayContext.h"
#include "app/GameStateManager.h"
#include "data/ContentReport.h"
#include "data/LevelData.h"
#include "data/Log.h"
#include "data/WideText.h"
#include "game/bots/BotFactory.h"
#include "game/content/VexmoorDataLoader.h"
#include "platform/GameInput.h"
#include "platform/GameTimer.h"
#include "platform/KeyCodes.h"
#include "world/Level.h"

namespace {
// A file that cannot be read gives the earliest time. A file that vanishes therefore counts as
// changed once, and one still missing stays unchanged.
std::filesystem::file_time_type modified(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
  return error ? std::filesystem::file_time_type::min() : time;
}
}  // namespace

bool LevelReload::isDue() {
  GameStateManager& states = *play.getStateManager();
  if (!states.isLevelLoaded() || !states.getLevel()) return false;
  if (play.getInput()->isKeyDownForFirstTime(KeyCodes::F5)) return true;
  if (!watching) return false;
  // If another load happened since the files were taken, the new level's files are taken before
  // comparing.
  if (filesOfLoad != loader.getLevelsLoaded()) takeFiles();
  const uint32_t now = play.getTimer()->getTotalLoopTime();
  // With lastLook at 4000, now at 4500 returns false and now at 5000 looks; a timer behind
  // lastLook looks at once.
  if (now >= lastLook && now - lastLook < WATCH_INTERVAL) return false;
  lastLook = now;
  return filesChanged();
}

bool LevelReload::reload() {
  GameStateManager& states = *play.getStateManager();
  if (!states.isLevelLoaded() || !states.getLevel()) return false;
  ContentReport report;
  {
    ContentReport::Capture capture(report);
    parseLevel(states.getLevels().at(states.getCurrentLevel()).file);
  }
  // Taken now, so an edit that failed is not tried again until the next save.
  takeFiles();
  if (report.errorCount() > 0) {
    for (const ContentReport::Finding& finding : report.getFindings()) {
      Log::problem(finding.file + ":" + std::to_string(finding.line), "error: " + finding.message);
    }
    Log::problem(WideText::narrow(states.getLevels().at(states.getCurrentLevel()).file), "not reloaded; the running level plays on");
    return false;
  }
  // The helper pool's size is read before the reload and passed to keepIdleHelpers after it.
  const size_t helpers = bots.helperPoolSize();
  states.reloadLevel(play);
  bots.keepIdleHelpers(helpers);
  states.getLevel()->getRun().statistics.reloaded = true;
  // Taken again, because the level was loaded anew and its script file may differ.
  takeFiles();
  return true;
}

void LevelReload::takeFiles() {
  filesOfLoad = loader.getLevelsLoaded();
  files.clear();
  for (const std::wstring& file : loader.getSourceFiles()) files.emplace_back(WideText::narrow(file));
  if (const Level* level = play.getStateManager()->getLevel()) files.emplace_back(level->getScriptFile());
  times.clear();
  for (const std::filesystem::path& file : files) times.push_back(modified(file));
}

bool LevelReload::filesChanged() {
  for (size_t i = 0; i < files.size(); ++i) {
    if (modified(files[i]) != times[i]) return true;
  }
  return false;
}
