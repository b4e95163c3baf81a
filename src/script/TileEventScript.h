#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"

#include "graphics/OverlayImage.h"
#include "script/GridUnit.h"
#include "script/ScriptRunJournal.h"

struct lua_State;

// Runs a level's objective script and holds the current event marker and objective image path.
// A level script is Lua 5.1 defining the global tables "xCoors", "yCoors" (tile column and row of
// events 1 to 3) and "paths" (objective image of each event). All runs of one level share one Lua
// state; a first line starting with # is skipped, as dofile does. Scripts are content, so they
// run sandboxed: no library that reaches files, the OS or native code, no loading of precompiled
// chunks, no finalizers, pattern functions on a matcher with a work budget and a nesting limit
// (TileEventScriptPatterns), an instruction budget and a wall-clock budget per run, a memory cap,
// bounded string.rep, string.gsub, table.sort and print. Every call into Lua is protected, so no
// script ends the game.
class TileEventScript {
 public:
  // Lua instructions one run may execute; a run that goes past it (a runaway loop) fails.
  static constexpr int64_t INSTRUCTION_BUDGET = 10'000'000;
  // Wall-clock time one run may take; past it the run fails at its next instruction check or
  // allocation, so work done inside C functions is bounded too.
  static constexpr std::chrono::milliseconds TIME_BUDGET{250};
  // Bytes a level's Lua state may hold; an allocation past it fails as "not enough memory".
  static constexpr size_t MEMORY_LIMIT = 64 * 1024 * 1024;
  // Bytes one string.rep or string.gsub may make.
  static constexpr size_t REPEAT_LIMIT = 1024 * 1024;
  // Entries of a table that table.sort will sort.
  static constexpr int32_t SORT_LIMIT = 100'000;
  // Bytes print may write to stdout in one run; the rest is dropped.
  static constexpr size_t PRINT_LIMIT = 16 * 1024;
  // The marker's tile size in world pixels, whatever the level's own tile size.
  static constexpr int32_t MARKER_TILE_SIZE = GRID_UNIT;
  // The objectives of a level: the script's tables have entries 1 to 3.
  static constexpr int32_t EVENTS_PER_LEVEL = 3;

  TileEventScript();
  TileEventScript(const TileEventScript&) = delete;
  TileEventScript& operator=(const TileEventScript&) = delete;

  // Runs the script at the path and, for events 1 to 3, moves the marker and takes the next
  // objective path from the tables as the run left them, even a failed run. A failed run prints
  // one line on stderr; tables without a usable entry print one line and leave marker and path as
  // they were. The counter advances either way so the level goes on.
  int32_t runScript(const std::string& path);
  // The markers a map places, entry n - 1 for objective n, in place of the script's xCoors and
  // yCoors; an empty entry (or one past the list) leaves that objective's to the script.
  void placeMarkers(std::vector<std::optional<TilePoint>> tiles) { placedMarkers = std::move(tiles); }
  // Starts the next level: a fresh Lua state, a new marker, counter 0, no objective path.
  void reset();
  OverlayImage* getEventMarker() { return eventMarker.get(); }
  // Whether a sprite drawn from (x, y), width x height pixels, stands on the marker: the centre of
  // its image strictly inside the marker's square (its edge does not count). World pixels.
  static bool isOnMarker(const OverlayImage& marker, float x, float y, int32_t width, int32_t height);
  std::wstring getObjectivePath() const { return objectivePath; }
  int32_t getEventCounter() const { return eventCounter; }
  // Each run's outcome goes to the journal, which may also dictate it (not owned; it outlives the
  // script; null: the wall clock alone decides).
  void setJournal(ScriptRunJournal* runJournal) { journal = runJournal; }

  // What the Lua states of this object hold and what the current run has left; the allocator, the
  // instruction hook and print reach it through the state's allocator data.
  struct Budget {
    size_t memoryInUse = 0;  // bytes, of all states of this object
    bool running = false;    // a script's chunk is being run
    bool timedOut = false;   // the run went past TIME_BUDGET
    std::chrono::steady_clock::time_point deadline;
    int64_t instructions = 0;  // counted by the hook, in steps of its interval
    size_t printed = 0;        // bytes print wrote in this run
    uint32_t checks = 0;       // looks at the deadline in this run, up to the one that stopped it
    // A replayed run stops at the written-down look instead of by the clock.
    std::optional<ScriptRunJournal::Outcome> replayed;

    // Whether a run is going on and has gone past its time; outside a run (making a state,
    // reading the tables) there is no deadline.
    bool pastDeadline();
  };
  // The budget of the object whose state this is.
  static Budget& budgetOf(lua_State* state);
  // Fails the running script for going past TIME_BUDGET (a Lua error: does not return).
  static int failForTime(lua_State* state);
  // What such a failure says.
  static std::string timeBudgetMessage();

 private:
  struct LuaStateCloser {
    void operator()(lua_State* state) const;
  };
  using LuaStatePointer = std::unique_ptr<lua_State, LuaStateCloser>;
  struct Event {
    int32_t x = 0;
    int32_t y = 0;
    std::wstring objectivePath;
  };

  LuaStatePointer newLuaState();
  static std::unique_ptr<OverlayImage> newMarker();
  // Loads and calls the file as a chunk under the budgets; the error text on failure.
  std::optional<std::string> runChunk(const std::string& path);
  // The event's entries of the three tables; the error text when one is missing or unusable.
  std::optional<std::string> readEvent(int32_t index, Event& event);

  // Declared first, so it outlives the states that point at it.
  Budget budget;
  LuaStatePointer luaState;
  int32_t eventCounter = 0;
  std::unique_ptr<OverlayImage> eventMarker;
  std::wstring objectivePath;
  std::vector<std::optional<TilePoint>> placedMarkers;
  ScriptRunJournal* journal = nullptr;
};
