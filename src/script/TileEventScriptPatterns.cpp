#include "script/TileEventScriptPatterns.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

#include "script/PatternMatcher.h"
#include "script/TileEventScript.h"

namespace {

using Problem = PatternMatcher::Problem;
using Span = PatternMatcher::Span;

// A Lua error unwinds past the matcher without running destructors: it must need none.
static_assert(std::is_trivially_destructible_v<PatternMatcher>);

int raise(lua_State* state, Problem problem) {
  char description[PatternMatcher::DESCRIPTION_SIZE];
  PatternMatcher::describe(problem, description);
  return luaL_error(state, "%s", description);
}

// A run past its time stops at its next pattern call, not only at its next hook check: a loop
// of calls each ending in an error that pcall catches could otherwise go on for many calls
// between two checks.
void checkTime(lua_State* state) {
  if (TileEventScript::budgetOf(state).pastDeadline()) TileEventScript::failForTime(state);
}

std::string_view checkText(lua_State* state, int index) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, index, &length);
  return {text, length};
}

// A pattern's leading '^' anchors it at the start: removed from the view, true.
bool takeAnchor(std::string_view& pattern) {
  if (pattern.empty() || pattern.front() != '^') return false;
  pattern.remove_prefix(1);
  return true;
}

// The optional start argument as Lua 5.1 reads it (from 1, negative counting back from the end,
// clamped into the subject) as an offset from 0.
size_t startOffset(lua_State* state, int index, size_t length) {
  lua_Integer position = luaL_optinteger(state, index, 1);
  if (position < 0) position += static_cast<lua_Integer>(length) + 1;
  if (position <= 0) return 0;
  return std::min(static_cast<size_t>(position - 1), length);
}

void pushCapture(lua_State* state, const PatternMatcher& matcher, int index, Span match) {
  PatternMatcher::Capture capture;
  const Problem problem = matcher.capture(index, match, capture);
  if (problem != Problem::NONE) raise(state, problem);
  if (capture.isPosition) {
    lua_pushinteger(state, static_cast<lua_Integer>(capture.start + 1));
  } else {
    lua_pushlstring(state, matcher.subject().data() + capture.start, capture.length);
  }
}

// The captures of a match; with none, the whole match when one is given (find gives none).
int pushCaptures(lua_State* state, const PatternMatcher& matcher, std::optional<Span> whole) {
  const int count = matcher.captureCount() == 0 && whole ? 1 : matcher.captureCount();
  luaL_checkstack(state, count, "too many captures");
  for (int index = 0; index < count; ++index) pushCapture(state, matcher, index, whole.value_or(Span{}));
  return count;
}

int findOrMatch(lua_State* state, bool find) {
  checkTime(state);
  const std::string_view subject = checkText(state, 1);
  std::string_view pattern = checkText(state, 2);
  const size_t from = startOffset(state, 3, subject.size());
  if (find && (lua_toboolean(state, 4) || !PatternMatcher::hasSpecials(pattern))) {
    const std::optional<size_t> start = PatternMatcher::findPlain(subject, pattern, from);
    if (!start) {
      lua_pushnil(state);
      return 1;
    }
    lua_pushinteger(state, static_cast<lua_Integer>(*start + 1));
    lua_pushinteger(state, static_cast<lua_Integer>(*start + pattern.size()));
    return 2;
  }
  const bool anchored = takeAnchor(pattern);
  PatternMatcher matcher(subject, pattern);
  const std::optional<Span> found = matcher.find(from, anchored);
  if (matcher.problem() != Problem::NONE) return raise(state, matcher.problem());
  if (!found) {
    lua_pushnil(state);
    return 1;
  }
  if (!find) return pushCaptures(state, matcher, found);
  lua_pushinteger(state, static_cast<lua_Integer>(found->start + 1));
  lua_pushinteger(state, static_cast<lua_Integer>(found->end));
  return 2 + pushCaptures(state, matcher, std::nullopt);
}

int boundedFind(lua_State* state) { return findOrMatch(state, true); }

int boundedMatch(lua_State* state) { return findOrMatch(state, false); }

// One step of a gmatch loop; its upvalues are the subject, the pattern (a leading '^' is an
// ordinary character here, as in Lua 5.1) and the offset to go on from.
int nextMatch(lua_State* state) {
  checkTime(state);
  size_t subjectLength = 0;
  const char* subject = lua_tolstring(state, lua_upvalueindex(1), &subjectLength);
  size_t patternLength = 0;
  const char* pattern = lua_tolstring(state, lua_upvalueindex(2), &patternLength);
  const auto from = static_cast<size_t>(lua_tointeger(state, lua_upvalueindex(3)));
  PatternMatcher matcher({subject, subjectLength}, {pattern, patternLength});
  const std::optional<Span> found = matcher.find(from, false);
  if (matcher.problem() != Problem::NONE) return raise(state, matcher.problem());
  if (!found) return 0;
  // An empty match moves on by one, so the loop ends.
  lua_pushinteger(state, static_cast<lua_Integer>(found->end == found->start ? found->end + 1 : found->end));
  lua_replace(state, lua_upvalueindex(3));
  return pushCaptures(state, matcher, found);
}

int boundedGmatch(lua_State* state) {
  luaL_checkstring(state, 1);
  luaL_checkstring(state, 2);
  lua_settop(state, 2);
  lua_pushinteger(state, 0);
  lua_pushcclosure(state, nextMatch, 3);
  return 1;
}

// gsub's result, built in a Lua buffer and held to REPEAT_LIMIT bytes.
struct Substitution {
  luaL_Buffer buffer;
  size_t size = 0;  // bytes added so far
};

void makeRoom(lua_State* state, Substitution& result, size_t length) {
  if (length > TileEventScript::REPEAT_LIMIT - result.size) {
    luaL_error(state, "string.gsub would make more than %d bytes", static_cast<int>(TileEventScript::REPEAT_LIMIT));
  }
  result.size += length;
}

void addBytes(lua_State* state, Substitution& result, const char* bytes, size_t length) {
  makeRoom(state, result, length);
  luaL_addlstring(&result.buffer, bytes, length);
}

// Adds the string or number on top of the stack.
void addValue(lua_State* state, Substitution& result) {
  size_t length = 0;
  lua_tolstring(state, -1, &length);
  makeRoom(state, result, length);
  luaL_addvalue(&result.buffer);
}

// A replacement text: "%0" is the whole match, "%1" to "%9" a capture, '%' before any other
// character that character. Its length is charged to the matcher, since a text of empty captures
// adds nothing to the result yet takes time.
void addExpanded(lua_State* state, PatternMatcher& matcher, Substitution& result, Span match) {
  size_t length = 0;
  const char* replacement = lua_tolstring(state, 3, &length);
  if (!matcher.charge(static_cast<int64_t>(length) + 1)) raise(state, matcher.problem());
  size_t literal = 0;  // start of the text not yet added
  for (size_t i = 0; i < length; ++i) {
    if (replacement[i] != '%') continue;
    addBytes(state, result, replacement + literal, i - literal);
    ++i;
    // A final '%' adds the string's ending zero byte, as Lua 5.1 does.
    const char escaped = i < length ? replacement[i] : '\0';
    literal = i + 1;
    if (escaped < '0' || escaped > '9') {
      addBytes(state, result, &escaped, 1);
    } else if (escaped == '0') {
      addBytes(state, result, matcher.subject().data() + match.start, match.end - match.start);
    } else {
      pushCapture(state, matcher, escaped - '1', match);
      addValue(state, result);
    }
  }
  if (literal < length) addBytes(state, result, replacement + literal, length - literal);
}

void addReplacement(lua_State* state, PatternMatcher& matcher, Substitution& result, Span match) {
  switch (lua_type(state, 3)) {
    case LUA_TFUNCTION: {
      lua_pushvalue(state, 3);
      const int count = pushCaptures(state, matcher, match);
      lua_call(state, count, 1);
      break;
    }
    case LUA_TTABLE:
      pushCapture(state, matcher, 0, match);
      lua_gettable(state, 3);
      break;
    default:
      addExpanded(state, matcher, result, match);
      return;
  }
  if (!lua_toboolean(state, -1)) {  // nil or false keeps the match
    lua_pop(state, 1);
    lua_pushlstring(state, matcher.subject().data() + match.start, match.end - match.start);
  } else if (!lua_isstring(state, -1)) {
    luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
  }
  addValue(state, result);
}

int boundedGsub(lua_State* state) {
  checkTime(state);
  const std::string_view subject = checkText(state, 1);
  std::string_view pattern = checkText(state, 2);
  const int replacementType = lua_type(state, 3);
  const int maxReplacements = luaL_optint(state, 4, static_cast<int>(subject.size()) + 1);
  const bool anchored = takeAnchor(pattern);
  luaL_argcheck(state, replacementType == LUA_TNUMBER || replacementType == LUA_TSTRING ||
                           replacementType == LUA_TFUNCTION || replacementType == LUA_TTABLE,
                3, "string/function/table expected");
  Substitution result;
  luaL_buffinit(state, &result.buffer);
  PatternMatcher matcher(subject, pattern);
  size_t position = 0;
  int replaced = 0;
  while (replaced < maxReplacements) {
    const std::optional<size_t> end = matcher.matchAt(position);
    if (matcher.problem() != Problem::NONE) return raise(state, matcher.problem());
    if (end) {
      ++replaced;
      addReplacement(state, matcher, result, Span{position, *end});
    }
    if (end && *end > position) {
      position = *end;
    } else if (position < subject.size()) {
      addBytes(state, result, subject.data() + position, 1);
      ++position;
    } else {
      break;
    }
    if (anchored) break;
  }
  addBytes(state, result, subject.data() + position, subject.size() - position);
  luaL_pushresult(&result.buffer);
  lua_pushinteger(state, replaced);
  return 2;
}

}  // namespace

void setBoundedPatternFunctions(lua_State* state) {
  const luaL_Reg functions[] = {{"find", boundedFind},     {"match", boundedMatch}, {"gmatch", boundedGmatch},
                                {"gfind", boundedGmatch},  {"gsub", boundedGsub}};
  for (const luaL_Reg& function : functions) {
    lua_pushcfunction(state, function.func);
    lua_setfield(state, -2, function.name);
  }
}
