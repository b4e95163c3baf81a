/*
 * Reads the text menus' input once per press: firstPress asks whether any of a list of keys went
 * down in this poll, and the direction and activation helpers are built on it. pointing maps the
 * mouse onto a column of rows.
 */
#include "game/screens/MenuKeys.h"

#include "platform/GameInput.h"

bool MenuKeys::firstPress(const GameInput& input, std::initializer_list<int> keys) {
  for (int key : keys) {
    if (input.isKeyDownForFirstTime(key)) return true;
  }
  return false;
}

int32_t MenuKeys::vertical(const GameInput& input) {
  const int32_t down = firstPress(input, {KeyCodes::DOWN, KeyCodes::GAMEPAD_DPAD_DOWN}) ? 1 : 0;
  const int32_t up = firstPress(input, {KeyCodes::UP, KeyCodes::GAMEPAD_DPAD_UP}) ? 1 : 0;
  // Both directions pressed in one poll cancel to 0.
  return down - up;
}

int32_t MenuKeys::horizontal(const GameInput& input) {
  const int32_t right = firstPress(input, {KeyCodes::RIGHT, KeyCodes::GAMEPAD_DPAD_RIGHT}) ? 1 : 0;
  const int32_t left = firstPress(input, {KeyCodes::LEFT, KeyCodes::GAMEPAD_DPAD_LEFT}) ? 1 : 0;
  return right - left;
}

bool MenuKeys::activated(const GameInput& input) {
  return firstPress(input, {KeyCodes::ENTER, KeyCodes::SPACE, KeyCodes::GAMEPAD_A});
}

MenuKeys::Pointing MenuKeys::pointing(const GameInput& input, const Rows& rows, MousePoint& last) {
  const MousePoint mouse = input.getMousePoint();
  const bool moved = mouse.x != last.x || mouse.y != last.y;
  last = mouse;
  // Rows are cut by whole row heights. With firstY 170, height 50 and count 9: y 619 gives row 8,
  // y 620 gives 9 and is outside.
  const bool inside = mouse.x >= rows.x && mouse.x < rows.x + rows.width && mouse.y >= rows.firstY &&
                      (mouse.y - rows.firstY) / rows.height < rows.count;
  const bool clicked = inside && input.isKeyDownForFirstTime(KeyCodes::LEFT_BUTTON);
  // A still mouse that does not click chooses nothing, so it leaves the keyboard's choice alone.
  if (!inside || (!moved && !clicked)) return {-1, false};
  return {(mouse.y - rows.firstY) / rows.height, clicked};
}
