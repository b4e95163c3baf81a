/*
 * Replaces action names written in braces in an objective's text. expand copies the text between
 * braces unchanged and passes each braced name to actionNamed, which matches it against every
 * action's settings-file key. The key bindings then append the names of the bound keys, joined by
 * " or ".
 */
#include "game/hud/ObjectiveWords.h"

#include <cstring>

#include "game/save/KeyBindings.h"

void ObjectiveWords::expand(const std::wstring& source, const KeyBindings& keys, std::wstring& words) {
  words.clear();
  size_t at = 0;
  while (at < source.size()) {
    const size_t open = source.find(L'{', at);
    // With no '{' left, close is npos as well, so one branch handles both cases: an unclosed '{'
    // and everything after it are copied as written.
    const size_t close = open == std::wstring::npos ? open : source.find(L'}', open);
    if (close == std::wstring::npos) {
      words.append(source, at, std::wstring::npos);
      return;
    }
    words.append(source, at, open - at);
    const int action = actionNamed(source, open + 1, close);
    // An action bound to nothing keeps its name, which still tells the player what to look for.
    if (action == KeyBindings::ACTION_COUNT ||
        !keys.appendKeyNames(static_cast<KeyBindings::Action>(action), L" or ", words)) {
      words.append(source, open, close + 1 - open);
    }
    at = close + 1;
  }
}

int ObjectiveWords::actionNamed(const std::wstring& source, size_t first, size_t end) {
  for (int action = 0; action < KeyBindings::ACTION_COUNT; ++action) {
    const char* name = KeyBindings::info(static_cast<KeyBindings::Action>(action)).fileKey;
    // The length check comes first, so the character loop stays inside both names. Each narrow key
    // character is widened before it is compared.
    if (std::strlen(name) != end - first) continue;
    bool same = true;
    for (size_t i = 0; i < end - first && same; ++i) same = source[first + i] == static_cast<wchar_t>(name[i]);
    if (same) return action;
  }
  return KeyBindings::ACTION_COUNT;
}
