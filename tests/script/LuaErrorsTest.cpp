#include <gtest/gtest.h>

#include <lua5.1/lua.hpp>

#include <string>

namespace {

int destroyed = 0;

struct Sentinel {
  ~Sentinel() { ++destroyed; }
};

// Raises an error with C++ objects alive in its frame, as the script's budget failures do.
int failWithObjectsAlive(lua_State* state) {
  const Sentinel sentinel;
  const std::string message(100, 'x');
  return luaL_error(state, "%s", message.c_str());
}

// The game links the C++ build of Lua, where an error is an exception: it unwinds every C++ frame
// it crosses, so their objects' destructors run (the C build's longjmp would skip them).
TEST(LuaErrors, UnwindTheCppObjectsOfTheFramesTheyCross) {
  destroyed = 0;
  lua_State* state = luaL_newstate();
  lua_pushcfunction(state, failWithObjectsAlive);
  EXPECT_NE(lua_pcall(state, 0, 0, 0), 0);
  EXPECT_EQ(std::string(lua_tostring(state, -1)), std::string(100, 'x'));
  EXPECT_EQ(destroyed, 1);
  lua_close(state);
}

}  // namespace
