#include "script/TileEventScript.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/Log.h"
#include "data/MediaFile.h"
#include "data/WideText.h"
#include "script/TileEventScriptPatterns.h"

namespace {

using Budget = TileEventScript::Budget;
using Clock = std::chrono::steady_clock;

// Lua instructions between two looks at the budgets. Small, so that even instructions that each do
// much work in C (comparing long strings, say) cannot carry a run far past its time.
constexpr int HOOK_INTERVAL = 100;

// Called every HOOK_INTERVAL instructions of a run. Once a budget is spent it fires at every
// instruction, so a script that catches the error with pcall is stopped again at once. The error
// is raised inside the hook, where Lua runs no hooks: so no script code may run as an error handler
// (xpcall is replaced, lua_pcall is given none).
void checkBudgets(lua_State* state, lua_Debug*) {
  Budget& budget = TileEventScript::budgetOf(state);
  budget.instructions += HOOK_INTERVAL;
  const bool outOfInstructions = budget.instructions > TileEventScript::INSTRUCTION_BUDGET;
  if (!outOfInstructions && !budget.pastDeadline()) return;
  lua_sethook(state, checkBudgets, LUA_MASKCOUNT, 1);
  if (outOfInstructions) {
    luaL_error(state, "instruction budget of %d exceeded (endless loop?)", static_cast<int>(TileEventScript::INSTRUCTION_BUDGET));
  }
  TileEventScript::failForTime(state);
}

// The Lua allocator, held to MEMORY_LIMIT. Past a run's deadline it refuses to grow any block, so
// a C function that builds (concatenation, table.concat, string.rep) stops there too.
void* allocateWithinBudget(void* data, void* block, size_t oldSize, size_t newSize) {
  Budget& budget = *static_cast<Budget*>(data);
  if (newSize == 0) {
    budget.memoryInUse -= oldSize;
    std::free(block);
    return nullptr;
  }
  if (newSize > oldSize) {
    if (budget.memoryInUse - oldSize + newSize > TileEventScript::MEMORY_LIMIT) return nullptr;
    if (budget.pastDeadline()) return nullptr;
  }
  void* resized = std::realloc(block, newSize);
  if (resized) budget.memoryInUse = budget.memoryInUse - oldSize + newSize;
  return resized;
}

// string.rep, refusing a result past REPEAT_LIMIT bytes: Lua's own loops over the count, so a huge
// count of an empty string would spin without allocating.
int boundedRepeat(lua_State* state) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, 1, &length);
  const lua_Number count = luaL_checknumber(state, 2);
  if (!(count >= 1) || length == 0) {
    lua_pushliteral(state, "");
    return 1;
  }
  if (count > static_cast<lua_Number>(TileEventScript::REPEAT_LIMIT / length)) {
    return luaL_error(state, "string.rep would make more than %d bytes", static_cast<int>(TileEventScript::REPEAT_LIMIT));
  }
  luaL_Buffer buffer;
  luaL_buffinit(state, &buffer);
  for (auto i = static_cast<int64_t>(count); i > 0; --i) luaL_addlstring(&buffer, text, length);
  luaL_pushresult(&buffer);
  return 1;
}

// table.sort, refusing tables past SORT_LIMIT entries: with the default order it compares in C,
// where no hook sees the work.
int boundedSort(lua_State* state) {
  luaL_checktype(state, 1, LUA_TTABLE);
  if (lua_objlen(state, 1) > static_cast<size_t>(TileEventScript::SORT_LIMIT)) {
    return luaL_error(state, "table.sort of more than %d entries", TileEventScript::SORT_LIMIT);
  }
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, lua_gettop(state) - 1, 0);
  return 0;
}

// print, writing at most PRINT_LIMIT bytes a run to stdout; tostring gives each value's text.
int boundedPrint(lua_State* state) {
  Budget& budget = TileEventScript::budgetOf(state);
  const int count = lua_gettop(state);
  lua_getglobal(state, "tostring");
  for (int i = 1; i <= count; ++i) {
    lua_pushvalue(state, -1);
    lua_pushvalue(state, i);
    lua_call(state, 1, 1);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    if (!text) return luaL_error(state, "'tostring' must return a string to 'print'");
    const size_t room = TileEventScript::PRINT_LIMIT - budget.printed;
    const size_t written = std::fwrite(text, 1, std::min(length, room), stdout);
    budget.printed += written;
    if (i < count && budget.printed < TileEventScript::PRINT_LIMIT) budget.printed += std::fwrite("\t", 1, 1, stdout);
    lua_pop(state, 1);
  }
  if (budget.printed < TileEventScript::PRINT_LIMIT) budget.printed += std::fwrite("\n", 1, 1, stdout);
  return 0;
}

// xpcall(f, handler) as pcall followed by the handler: the handler then runs as ordinary script
// code under the budgets, not inside the error raised in the hook.
const char XPCALL_SOURCE[] = R"(
local pcall, select = pcall, select
local function finish(handler, ok, ...)
  if ok then return true, ... end
  return false, handler((...))
end
xpcall = function(f, handler) return finish(handler, pcall(f)) end
)";

// Base, table, string and math only, run protected (an allocation may fail). Removed: whatever
// reads files (dofile, loadfile) and whatever loads chunks from strings (load, loadstring),
// because Lua 5.1 runs precompiled chunks unchecked; string.dump goes with them. Coroutines stay:
// a new thread takes the hook of the thread that makes it, so its instructions count against the
// same budgets (and its memory against the same cap). newproxy, collectgarbage and gcinfo go,
// so no finalizer can run outside a budget (nor when the state is closed). The pattern functions
// are replaced: Lua 5.1's matcher backtracks and recurses in C without bound.
int openSafeLibraries(lua_State* state) {
  const lua_CFunction libraries[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
  for (lua_CFunction library : libraries) {
    lua_pushcfunction(state, library);
    lua_call(state, 0, 0);
  }
  for (const char* name : {"dofile", "loadfile", "load", "loadstring", "newproxy", "collectgarbage",
                           "gcinfo", "print"}) {
    lua_pushnil(state);
    lua_setglobal(state, name);
  }
  lua_register(state, "print", boundedPrint);
  lua_getglobal(state, "string");
  lua_pushnil(state);
  lua_setfield(state, -2, "dump");
  setBoundedPatternFunctions(state);
  lua_pushcfunction(state, boundedRepeat);
  lua_setfield(state, -2, "rep");
  lua_pop(state, 1);
  lua_getglobal(state, "table");
  lua_getfield(state, -1, "sort");
  lua_pushcclosure(state, boundedSort, 1);
  lua_setfield(state, -2, "sort");
  lua_pop(state, 1);
  if (luaL_loadbuffer(state, XPCALL_SOURCE, sizeof XPCALL_SOURCE - 1, "=xpcall") != 0) lua_error(state);
  lua_call(state, 0, 0);
  return 0;
}

// Errors outside a protected call cannot be recovered from: Lua exits after this. Every call into
// Lua here is protected, so it is never reached; were it, the line says why the game ended.
int reportPanic(lua_State* state) {
  const char* message = lua_tostring(state, -1);
  Log::problem("Lua", std::string("unrecoverable error: ") + (message ? message : "?"));
  return 0;
}

// The error on top of the stack; read without converting, which could allocate.
std::string errorText(lua_State* state) {
  std::string text = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "(the error is not a text)";
  // One diagnostic line per failure, whatever the script put in its message.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The event's entries as Lua holds them, read in a protected call (pushing a table's name may
// allocate, and the script may have left the memory full). Plain data only: an error unwinds
// through here without running destructors.
struct RawEvent {
  enum Problem { NONE, NO_TABLE, NOT_TEXT };
  int index = 0;
  bool placed = false;  // the map places the marker: only the path is read
  Problem problem = NONE;
  const char* failedTable = nullptr;  // the table the problem is in
  double x = 0.0;
  double y = 0.0;
  const char* path = nullptr;  // held by the table while the state is untouched
  size_t pathLength = 0;
};

// Pushes table[index] of the global table `name` without running metamethods; false when there
// is no such table.
bool pushEntry(lua_State* state, const char* name, int index) {
  lua_pushstring(state, name);
  lua_rawget(state, LUA_GLOBALSINDEX);
  if (!lua_istable(state, -1)) return false;
  lua_rawgeti(state, -1, index);
  return true;
}

bool readNumber(lua_State* state, const char* table, RawEvent& event, double& number) {
  event.failedTable = table;
  if (!pushEntry(state, table, event.index)) {
    event.problem = RawEvent::NO_TABLE;
    return false;
  }
  number = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : NAN;
  return true;
}

int readRawEvent(lua_State* state) {
  RawEvent& event = *static_cast<RawEvent*>(lua_touserdata(state, 1));
  if (!event.placed && (!readNumber(state, "xCoors", event, event.x) || !readNumber(state, "yCoors", event, event.y))) {
    return 0;
  }
  event.failedTable = "paths";
  if (!pushEntry(state, "paths", event.index)) {
    event.problem = RawEvent::NO_TABLE;
  } else if (lua_type(state, -1) == LUA_TSTRING) {
    event.path = lua_tolstring(state, -1, &event.pathLength);
  } else {
    event.problem = RawEvent::NOT_TEXT;
  }
  return 0;
}

std::string entryName(const char* table, int32_t index) {
  return std::string("\"") + table + "\"[" + std::to_string(index) + "]";
}

// A tile number as a marker coordinate in world pixels; it must fit the marker.
std::optional<std::string> toPixels(double number, const char* table, int32_t index, int32_t& pixels) {
  const double tiles = std::trunc(number);
  const double limit = static_cast<double>(INT32_MAX / TileEventScript::MARKER_TILE_SIZE);
  if (!std::isfinite(tiles) || std::fabs(tiles) > limit) return entryName(table, index) + " is not a tile number";
  pixels = static_cast<int32_t>(tiles) * TileEventScript::MARKER_TILE_SIZE;
  return std::nullopt;
}

}  // namespace

TileEventScript::Budget& TileEventScript::budgetOf(lua_State* state) {
  void* budget = nullptr;
  lua_getallocf(state, &budget);
  return *static_cast<Budget*>(budget);
}

int TileEventScript::failForTime(lua_State* state) { return luaL_error(state, "%s", timeBudgetMessage().c_str()); }

std::string TileEventScript::timeBudgetMessage() {
  return "time budget of " + std::to_string(TIME_BUDGET.count()) + " ms exceeded";
}

bool TileEventScript::Budget::pastDeadline() {
  if (!running) return false;
  if (timedOut) return true;
  ++checks;
  timedOut = replayed ? replayed->stopped && checks >= replayed->checks : Clock::now() > deadline;
  return timedOut;
}

void TileEventScript::LuaStateCloser::operator()(lua_State* state) const { lua_close(state); }

TileEventScript::TileEventScript()
    : luaState(newLuaState()), eventMarker(newMarker()) {}

TileEventScript::LuaStatePointer TileEventScript::newLuaState() {
  LuaStatePointer state(lua_newstate(allocateWithinBudget, &budget));
  if (!state) return state;
  lua_atpanic(state.get(), reportPanic);
  if (lua_cpcall(state.get(), openSafeLibraries, nullptr) != 0) state.reset();
  return state;
}

std::unique_ptr<OverlayImage> TileEventScript::newMarker() {
  auto marker = std::make_unique<OverlayImage>();
  marker->width = MARKER_TILE_SIZE;
  marker->height = MARKER_TILE_SIZE;
  marker->alpha = 255;
  return marker;
}

int32_t TileEventScript::runScript(const std::string& path) {
  const std::optional<std::string> runFailure = runChunk(path);
  ++eventCounter;
  std::optional<std::string> readFailure;
  if (eventCounter != 4) {
    // Read as the run left the tables, even a failed one: what it (or an earlier run) defined.
    Event event;
    readFailure = readEvent(eventCounter, event);
    if (!readFailure) {
      eventMarker->x = event.x;
      eventMarker->y = event.y;
      objectivePath = std::move(event.objectivePath);
    }
  }
  if (readFailure) {
    const std::string reasons = runFailure ? *runFailure + "; " + *readFailure : *readFailure;
    Log::problem(path, "tile-event script failed, the event marker stays: " + reasons);
  } else if (runFailure) {
    Log::problem(path, "tile-event script failed: " + *runFailure);
  }
  return eventCounter;
}

std::optional<std::string> TileEventScript::runChunk(const std::string& path) {
  if (!luaState) return "no Lua state (out of memory)";
  std::string source;
  if (MediaFile::read(path, source)) return "cannot be read";
  // As dofile does: a first line starting with # (say "#!/usr/bin/lua") is skipped, its line
  // break kept so that error messages give the file's own line numbers.
  if (!source.empty() && source[0] == '#') source.erase(0, source.find('\n'));
  if (!source.empty() && source[0] == LUA_SIGNATURE[0]) return "precompiled chunks are not run";

  lua_State* state = luaState.get();
  lua_settop(state, 0);
  const std::string chunkName = "@" + path;
  budget.running = true;
  budget.timedOut = false;
  budget.deadline = Clock::now() + TIME_BUDGET;
  budget.instructions = 0;
  budget.printed = 0;
  budget.checks = 0;
  budget.replayed = journal ? journal->replayedRun() : std::nullopt;
  int status = luaL_loadbuffer(state, source.data(), source.size(), chunkName.c_str());
  if (status == 0) {
    lua_sethook(state, checkBudgets, LUA_MASKCOUNT, HOOK_INTERVAL);
    status = lua_pcall(state, 0, 0, 0);
    lua_sethook(state, nullptr, 0, 0);
  }
  budget.running = false;
  if (journal) journal->ranScript({budget.timedOut, budget.checks});
  std::fflush(stdout);
  std::optional<std::string> failure;
  // Refused allocations past the deadline surface as "not enough memory"; the time is the cause.
  if (status != 0) failure = budget.timedOut ? timeBudgetMessage() : errorText(state);
  lua_settop(state, 0);
  return failure;
}

std::optional<std::string> TileEventScript::readEvent(int32_t index, Event& event) {
  lua_State* state = luaState.get();
  RawEvent raw;
  raw.index = index;
  const size_t slot = static_cast<size_t>(index - 1);
  if (slot < placedMarkers.size() && placedMarkers[slot]) {
    raw.placed = true;
    raw.x = placedMarkers[slot]->column;
    raw.y = placedMarkers[slot]->row;
  }
  const int status = lua_cpcall(state, readRawEvent, &raw);
  std::optional<std::string> failure;
  if (status != 0) {
    failure = errorText(state);
  } else if (raw.problem == RawEvent::NO_TABLE) {
    failure = std::string("global table \"") + raw.failedTable + "\" is missing";
  } else if (raw.problem == RawEvent::NOT_TEXT) {
    failure = entryName(raw.failedTable, index) + " is not a text";
  } else {
    failure = toPixels(raw.x, "xCoors", index, event.x);
    if (!failure) failure = toPixels(raw.y, "yCoors", index, event.y);
    if (!failure) event.objectivePath = WideText::widen(std::string(raw.path, raw.pathLength));
  }
  lua_settop(state, 0);
  return failure;
}

bool TileEventScript::isOnMarker(const OverlayImage& marker, float x, float y, int32_t width, int32_t height) {
  const float centreX = x + static_cast<float>(width) / 2.0f;
  const float centreY = y + static_cast<float>(height) / 2.0f;
  const auto left = static_cast<float>(marker.x);
  const auto top = static_cast<float>(marker.y);
  return left < centreX && centreX < left + MARKER_TILE_SIZE && top < centreY && centreY < top + MARKER_TILE_SIZE;
}

void TileEventScript::reset() {
  // The old state goes first: a script that kept its memory must not starve the new one.
  luaState.reset();
  luaState = newLuaState();
  eventMarker = newMarker();
  eventCounter = 0;
  objectivePath.clear();
  placedMarkers.clear();
}
