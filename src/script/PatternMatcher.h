#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Lua 5.1's string patterns (character classes, sets, the quantifiers * + - ?, anchors, captures
// and position captures, back-references, %b and %f), matched with the same results and the same
// errors as Lua 5.1's own matcher, but under two limits that matcher lacks: a work budget in steps
// (one step is about one byte of subject or pattern looked at) and a nesting limit on its
// recursion. So no pattern and subject can take more than a few milliseconds or run the stack out.
//
// One matcher serves one library call: its steps add up over every match it makes. It holds only
// views and plain values, so a caller may unwind past it (Lua's errors do) without a leak. As in
// Lua 5.1, the pattern ends at its first zero byte (%z matches a zero byte of the subject).
class PatternMatcher {
 public:
  // Captures one pattern may open, as in Lua 5.1.
  static constexpr int MAX_CAPTURES = 32;
  // Nested matches (each capture, optional item and repetition nests one): deeper fails.
  static constexpr int DEPTH_LIMIT = 200;
  // Steps one matcher may take; past it the match fails.
  static constexpr int64_t STEP_BUDGET = 250'000;
  // Bytes describe() writes at most, its ending zero included.
  static constexpr size_t DESCRIPTION_SIZE = 80;

  enum class Problem {
    NONE,
    ENDS_WITH_ESCAPE,
    MISSING_BRACKET,
    MISSING_FRONTIER_SET,
    UNBALANCED,
    INVALID_CAPTURE_INDEX,
    INVALID_PATTERN_CAPTURE,
    TOO_MANY_CAPTURES,
    UNFINISHED_CAPTURE,
    TOO_DEEP,
    TOO_COSTLY,
  };
  // A stretch of the subject: byte offsets, end exclusive.
  struct Span {
    size_t start = 0;
    size_t end = 0;
  };
  // A captured stretch of the subject, or for a position capture "()" its offset alone.
  struct Capture {
    size_t start = 0;
    size_t length = 0;
    bool isPosition = false;
  };

  // Both views must outlive the matcher.
  PatternMatcher(std::string_view subject, std::string_view pattern);

  // Where a match of the whole pattern that starts at the offset ends; nothing when there is none
  // or on a problem (then problem() says which, and every later call fails at once).
  std::optional<size_t> matchAt(size_t start);
  // The first match starting at `from` or later; only at `from` itself when anchored. A `from`
  // past the subject's end finds nothing.
  std::optional<Span> find(size_t from, bool anchored);
  // Capture `index` (from 0) of the last match; when the pattern has no captures, index 0 is the
  // whole match (`match`, as given). Problem INVALID_CAPTURE_INDEX or UNFINISHED_CAPTURE, as Lua's.
  Problem capture(int index, Span match, Capture& out) const;
  int captureCount() const { return level; }
  // Charges work done on the matcher's behalf (expanding a replacement); false once the budget is
  // spent, with problem() TOO_COSTLY.
  bool charge(int64_t steps);
  Problem problem() const { return failure; }
  std::string_view subject() const { return text; }

  // The problem as a script sees it: Lua 5.1's text, or the limit that was reached.
  static void describe(Problem problem, char (&description)[DESCRIPTION_SIZE]);
  // Lua 5.1 searches without patterns when asked to, or when a pattern has none of these.
  static bool hasSpecials(std::string_view pattern);
  // The first occurrence of `needle` at `from` or later, in time linear in the lengths.
  static std::optional<size_t> findPlain(std::string_view haystack, std::string_view needle, size_t from);

 private:
  // An end offset meaning "no match" inside the matcher.
  static constexpr size_t NO_MATCH = SIZE_MAX;
  // Capture lengths that are no lengths.
  static constexpr ptrdiff_t UNFINISHED = -1;
  static constexpr ptrdiff_t POSITION = -2;
  struct OpenCapture {
    size_t start = 0;
    ptrdiff_t length = 0;  // bytes, or UNFINISHED or POSITION
  };

  // The pattern's byte at an offset, zero past its end (as at the end of a C string).
  char at(size_t offset) const { return offset < pattern.size() ? pattern[offset] : '\0'; }
  void spend(int64_t steps);
  [[noreturn]] static void fail(Problem problem);
  size_t match(size_t s, size_t p);
  size_t matchItems(size_t s, size_t p);
  size_t classEnd(size_t p);
  bool singleMatch(size_t s, size_t p, size_t classEnd);
  bool matchBracketClass(unsigned char c, size_t p, size_t closing);
  size_t matchBalance(size_t s, size_t p);
  size_t maxExpand(size_t s, size_t p, size_t classEnd);
  size_t minExpand(size_t s, size_t p, size_t classEnd);
  size_t startCapture(size_t s, size_t p, ptrdiff_t what);
  size_t endCapture(size_t s, size_t p);
  size_t matchBackReference(size_t s, char digit);
  int captureToClose() const;

  std::string_view text;
  std::string_view pattern;
  std::array<OpenCapture, MAX_CAPTURES> captures{};
  int level = 0;  // captures opened, finished or not
  int depth = 0;  // nested match() calls
  int64_t steps = 0;
  Problem failure = Problem::NONE;
};
