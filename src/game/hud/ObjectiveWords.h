#pragma once

#include <string>

class KeyBindings;

// An objective's words as the player reads them: a key written in braces by its name in the
// settings file ("{KEY_SUMMON}", "{PAD_RELOAD}") stands for the keys bound to that action now
// ("Space", "F or G"), so that a text never names a key the player has moved. Braces around any
// other name are left as written.
class ObjectiveWords {
 public:
  // The source with its keys named, into `words`; once it has the capacity nothing is allocated.
  static void expand(const std::wstring& source, const KeyBindings& keys, std::wstring& words);

 private:
  // The action named by the characters of the source from `first` to before `end`; the count of
  // actions when none is.
  static int actionNamed(const std::wstring& source, size_t first, size_t end);
};
