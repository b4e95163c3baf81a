#pragma once

struct lua_State;

// Lua 5.1's string.find, string.match, string.gmatch (also under its old name gfind) and
// string.gsub for the level scripts' sandbox, matched by PatternMatcher under its step budget and
// nesting limit. Sets them in the table on top of the stack (the string library's table, which
// string values also reach through their metatable, so s:find(p) works as well).
void setBoundedPatternFunctions(lua_State* state);
