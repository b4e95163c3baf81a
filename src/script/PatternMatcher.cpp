/*
 * Matches Lua 5.1 patterns by recursive backtracking over byte offsets into the subject and the
 * pattern. match wraps each nested attempt in the depth limit, and matchItems walks the pattern
 * item by item. It hands repetitions, optional items and captures to helpers that call match again
 * for the rest of the pattern. spend counts steps, and any problem is thrown as a Problem value,
 * caught in matchAt and kept in failure so that every later call fails at once. Open captures live
 * in a fixed array, and level counts them.
 */
#include "script/PatternMatcher.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char ESCAPE = '%';

// The character classes of the C locale, as Lua 5.1 sees them whatever locale the process has.
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool isAlpha(unsigned char c) { return isLower(c) || isUpper(c); }
bool isAlnum(unsigned char c) { return isAlpha(c) || isDigit(c); }
// The characters '\t' to '\r' are tab, newline, vertical tab, form feed and carriage return.
bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isControl(unsigned char c) { return c < 32 || c == 127; }
bool isPunctuation(unsigned char c) { return c > 32 && c < 127 && !isAlnum(c); }
bool isHexDigit(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether c is in the class named by the letter after a '%'; an upper-case letter names the
// complement, any other character stands for itself.
bool matchClass(unsigned char c, unsigned char name) {
  bool member = false;
  switch (isUpper(name) ? name - 'A' + 'a' : name) {
    case 'a': member = isAlpha(c); break;
    case 'c': member = isControl(c); break;
    case 'd': member = isDigit(c); break;
    case 'l': member = isLower(c); break;
    case 'p': member = isPunctuation(c); break;
    case 's': member = isSpace(c); break;
    case 'u': member = isUpper(c); break;
    case 'w': member = isAlnum(c); break;
    case 'x': member = isHexDigit(c); break;
    case 'z': member = c == 0; break;
    // Here the unfolded name is compared, so "%." matches '.' and "%B" matches 'B'.
    default: return name == c;
  }
  return isLower(name) ? member : !member;
}

}  // namespace

// The pattern is cut at its first zero byte; with none, find gives npos and substr keeps the whole
// pattern.
PatternMatcher::PatternMatcher(std::string_view subject, std::string_view pattern)
    : text(subject), pattern(pattern.substr(0, pattern.find('\0'))) {}

std::optional<size_t> PatternMatcher::matchAt(size_t start) {
  if (failure != Problem::NONE) return std::nullopt;
  // Captures and depth start afresh for each attempt, but steps do not, so the budget covers every
  // attempt of this matcher.
  level = 0;
  depth = 0;
  try {
    const size_t end = match(start, 0);
    if (end != NO_MATCH) return end;
  } catch (Problem problem) {
    failure = problem;
  }
  return std::nullopt;
}

std::optional<PatternMatcher::Span> PatternMatcher::find(size_t from, bool anchored) {
  // The loop runs up to and including the subject's length, so an empty match at the very end is
  // found; for example, pattern "" from 2 in "ab" gives the span 2..2.
  for (size_t start = from; start <= text.size(); ++start) {
    if (const std::optional<size_t> end = matchAt(start)) return Span{start, *end};
    if (anchored || failure != Problem::NONE) break;
  }
  return std::nullopt;
}

PatternMatcher::Problem PatternMatcher::capture(int index, Span match, Capture& out) const {
  // When captures exist, an index past them is invalid; only with no captures does index 0 stand
  // for the whole match.
  if (index >= level) {
    if (index != 0) return Problem::INVALID_CAPTURE_INDEX;
    out = Capture{match.start, match.end - match.start, false};
    return Problem::NONE;
  }
  const OpenCapture& open = captures[index];
  if (open.length == UNFINISHED) return Problem::UNFINISHED_CAPTURE;
  if (open.length == POSITION) {
    out = Capture{open.start, 0, true};
  } else {
    out = Capture{open.start, static_cast<size_t>(open.length), false};
  }
  return Problem::NONE;
}

bool PatternMatcher::charge(int64_t work) {
  // Unlike spend, this records TOO_COSTLY in failure without throwing, because it is called
  // outside matchAt's try.
  if (failure != Problem::NONE) return false;
  steps += work;
  if (steps > STEP_BUDGET) failure = Problem::TOO_COSTLY;
  return failure == Problem::NONE;
}

void PatternMatcher::describe(Problem problem, char (&description)[DESCRIPTION_SIZE]) {
  const char* text = "";
  switch (problem) {
    case Problem::NONE: break;
    case Problem::ENDS_WITH_ESCAPE: text = "malformed pattern (ends with '%')"; break;
    case Problem::MISSING_BRACKET: text = "malformed pattern (missing ']')"; break;
    case Problem::MISSING_FRONTIER_SET: text = "missing '[' after '%f' in pattern"; break;
    case Problem::UNBALANCED: text = "unbalanced pattern"; break;
    case Problem::INVALID_CAPTURE_INDEX: text = "invalid capture index"; break;
    case Problem::INVALID_PATTERN_CAPTURE: text = "invalid pattern capture"; break;
    case Problem::TOO_MANY_CAPTURES: text = "too many captures"; break;
    case Problem::UNFINISHED_CAPTURE: text = "unfinished capture"; break;
    case Problem::TOO_DEEP:
      std::snprintf(description, DESCRIPTION_SIZE, "pattern nesting limit of %d exceeded", DEPTH_LIMIT);
      return;
    case Problem::TOO_COSTLY:
      std::snprintf(description, DESCRIPTION_SIZE, "pattern work budget of %lld steps exceeded",
                    static_cast<long long>(STEP_BUDGET));
      return;
  }
  std::snprintf(description, DESCRIPTION_SIZE, "%s", text);
}

bool PatternMatcher::hasSpecials(std::string_view pattern) {
  // The pattern is cut at a zero byte here too, so specials after it do not count.
  return pattern.substr(0, pattern.find('\0')).find_first_of("^$*+?.([%-") != std::string_view::npos;
}

std::optional<size_t> PatternMatcher::findPlain(std::string_view haystack, std::string_view needle, size_t from) {
  if (from > haystack.size()) return std::nullopt;
  // An empty needle is found at `from` itself.
  if (needle.empty()) return from;
  // glibc's memmem is linear in the worst case (two-way search), unlike a naive scan.
  const void* found = memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
  if (!found) return std::nullopt;
  // The offset is counted from the haystack's start, not from `from`.
  return static_cast<size_t>(static_cast<const char*>(found) - haystack.data());
}

void PatternMatcher::spend(int64_t work) {
  steps += work;
  if (steps > STEP_BUDGET) fail(Problem::TOO_COSTLY);
}

// The Problem value is thrown and only caught in matchAt, so the whole nested match unwinds at
// once.
void PatternMatcher::fail(Problem problem) { throw problem; }

// Where the match of the pattern from offset p against the subject from offset s ends, or
// NO_MATCH. A problem unwinds the whole match, so the depth needs no restoring then.
size_t PatternMatcher::match(size_t s, size_t p) {
  if (++depth > DEPTH_LIMIT) fail(Problem::TOO_DEEP);
  const size_t end = matchItems(s, p);
  --depth;
  return end;
}

// Items that cannot backtrack loop here; the others recurse through match().
size_t PatternMatcher::matchItems(size_t s, size_t p) {
  for (;;) {
    // Every pattern item looked at costs one step, including ones that loop here without
    // recursing.
    spend(1);
    switch (at(p)) {
      case '(':
        // "()" is a position capture that records only its offset; a lone '(' opens a capture
        // whose length is set when its ')' is reached.
        if (at(p + 1) == ')') return startCapture(s, p + 2, POSITION);
        return startCapture(s, p + 1, UNFINISHED);
      case ')':
        return endCapture(s, p + 1);
      case '\0':
        // The end of the pattern is a successful match ending at the current subject offset.
        return s;
      case '$':
        // '$' anchors only as the pattern's last byte; anywhere else the break treats it as a
        // literal character.
        if (at(p + 1) == '\0') return s == text.size() ? s : NO_MATCH;
        break;
      case ESCAPE:
        if (at(p + 1) == 'b') {
          s = matchBalance(s, p + 2);
          if (s == NO_MATCH) return NO_MATCH;
          // This skips '%', 'b' and the two delimiter characters.
          p += 4;
          continue;
        }
        if (at(p + 1) == 'f') {
          p += 2;
          if (at(p) != '[') fail(Problem::MISSING_FRONTIER_SET);
          const size_t next = classEnd(p);
          // Outside the subject the neighbour counts as '\0'. For example, %f[%w] at offset 2 of
          // "a b" matches without consuming anything, because ' ' is not in the set and 'b' is.
          const unsigned char previous = s == 0 ? '\0' : text[s - 1];
          const unsigned char current = s < text.size() ? text[s] : '\0';
          if (matchBracketClass(previous, p, next - 1) || !matchBracketClass(current, p, next - 1)) return NO_MATCH;
          p = next;
          continue;
        }
        if (isDigit(at(p + 1))) {
          // The digit '0' gives index -1 in matchBackReference and fails there as an invalid
          // capture index.
          s = matchBackReference(s, at(p + 1));
          if (s == NO_MATCH) return NO_MATCH;
          p += 2;
          continue;
        }
        // Other escapes, such as %d, fall through to the single-character code below.
        break;
    }
    // A single-character item, perhaps with a quantifier after it.
    const size_t next = classEnd(p);
    const bool matched = singleMatch(s, p, next);
    switch (at(next)) {
      case '?':
        // With the item matched, the rest of the pattern is tried after it first; otherwise the
        // item is skipped by looping on, which needs no recursion.
        if (matched) {
          const size_t end = match(s + 1, next + 1);
          if (end != NO_MATCH) return end;
        }
        p = next + 1;
        continue;
      case '*':
        return maxExpand(s, p, next);
      case '+':
        // One match is required, and the greedy repetition starts after it.
        return matched ? maxExpand(s + 1, p, next) : NO_MATCH;
      case '-':
        return minExpand(s, p, next);
      default:
        if (!matched) return NO_MATCH;
        ++s;
        p = next;
    }
  }
}

// The offset just past the single-character item at p.
size_t PatternMatcher::classEnd(size_t p) {
  const char first = at(p++);
  if (first == ESCAPE) {
    // A '%' as the pattern's last byte is an error.
    if (at(p) == '\0') fail(Problem::ENDS_WITH_ESCAPE);
    return p + 1;
  }
  if (first == '[') {
    if (at(p) == '^') ++p;
    // The do-while reads the first character before looking for ']', so "[]]" is a set holding
    // ']', and an escape skips its partner, so "[%]]" holds ']' as well.
    do {  // the first character is in the set even when it is ']'
      spend(1);
      if (at(p) == '\0') fail(Problem::MISSING_BRACKET);
      if (at(p++) == ESCAPE && at(p) != '\0') ++p;
    } while (at(p) != ']');
    return p + 1;
  }
  return p;
}

bool PatternMatcher::singleMatch(size_t s, size_t p, size_t next) {
  // Past the subject's end no item matches, not even '.'.
  if (s >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[s]);
  switch (at(p)) {
    case '.': return true;
    case ESCAPE: return matchClass(c, at(p + 1));
    // next - 1 is the offset of the set's closing ']'.
    case '[': return matchBracketClass(c, p, next - 1);
    default: return static_cast<unsigned char>(at(p)) == c;
  }
}

// Whether c is in the set from the '[' at p to the ']' at closing.
bool PatternMatcher::matchBracketClass(unsigned char c, size_t p, size_t closing) {
  // A hit returns inSet and no hit returns its opposite. So with [^0-9], '5' hits the range and
  // gives false, while 'a' gives true.
  bool inSet = true;
  if (at(p + 1) == '^') {
    inSet = false;
    ++p;
  }
  while (++p < closing) {
    spend(1);
    if (at(p) == ESCAPE) {
      ++p;
      if (matchClass(c, at(p))) return inSet;
    } else if (at(p + 1) == '-' && p + 2 < closing) {
      p += 2;
      if (static_cast<unsigned char>(at(p - 2)) <= c && c <= static_cast<unsigned char>(at(p))) return inSet;
    } else if (static_cast<unsigned char>(at(p)) == c) {
      return inSet;
    }
  }
  return !inSet;
}

// %b with its two characters at p: the end of the balanced stretch starting at s, or NO_MATCH.
size_t PatternMatcher::matchBalance(size_t s, size_t p) {
  if (at(p) == '\0' || at(p + 1) == '\0') fail(Problem::UNBALANCED);
  const char open = at(p);
  const char close = at(p + 1);
  // The stretch must begin with the opening character at s.
  if (s >= text.size() || text[s] != open) return NO_MATCH;
  int64_t unclosed = 1;
  while (++s < text.size()) {
    spend(1);
    // close is tested before open, so when both are the same character, as in %b"", the next one
    // closes. For example, %b() on "(a(b))c" from 0 ends at 6.
    if (text[s] == close) {
      if (--unclosed == 0) return s + 1;
    } else if (text[s] == open) {
      ++unclosed;
    }
  }
  return NO_MATCH;
}

// The item at p repeated as often as it matches, then fewer until the rest matches.
size_t PatternMatcher::maxExpand(size_t s, size_t p, size_t next) {
  size_t count = 0;
  // The subject's end stops the count, because singleMatch fails past it.
  while (singleMatch(s + count, p, next)) {
    spend(1);
    ++count;
  }
  // Trying fewer and fewer: "a*a" on "aaa" counts 3, fails the rest at offset 3, then succeeds at
  // count 2 and ends at 3.
  for (;;) {
    const size_t end = match(s + count, next + 1);
    if (end != NO_MATCH) return end;
    if (count == 0) return NO_MATCH;
    --count;
  }
}

// The item at p repeated as seldom as lets the rest match.
size_t PatternMatcher::minExpand(size_t s, size_t p, size_t next) {
  for (;;) {
    // The rest of the pattern is tried before each further item is consumed, so the shortest
    // repetition wins.
    const size_t end = match(s, next + 1);
    if (end != NO_MATCH) return end;
    if (!singleMatch(s, p, next)) return NO_MATCH;
    ++s;
  }
}

size_t PatternMatcher::startCapture(size_t s, size_t p, ptrdiff_t what) {
  // At most 32 captures may be open at once, as in Lua 5.1.
  if (level >= MAX_CAPTURES) fail(Problem::TOO_MANY_CAPTURES);
  captures[level] = OpenCapture{s, what};
  ++level;
  const size_t end = match(s, p);
  // A failed branch gives back its slot, so backtracking can open the capture again in the same
  // place.
  if (end == NO_MATCH) --level;
  return end;
}

size_t PatternMatcher::endCapture(size_t s, size_t p) {
  const int closed = captureToClose();
  captures[closed].length = static_cast<ptrdiff_t>(s - captures[closed].start);
  const size_t end = match(s, p);
  // The capture is reopened, so an outer backtrack that reaches this ')' again closes it afresh.
  if (end == NO_MATCH) captures[closed].length = UNFINISHED;
  return end;
}

int PatternMatcher::captureToClose() const {
  for (int open = level - 1; open >= 0; --open) {
    // Position captures hold POSITION, not UNFINISHED, so they are never closed here; a ')' with
    // nothing open fails.
    if (captures[open].length == UNFINISHED) return open;
  }
  fail(Problem::INVALID_PATTERN_CAPTURE);
}

// %1 to %9: the captured text again. A position capture never matches, as in Lua 5.1.
size_t PatternMatcher::matchBackReference(size_t s, char digit) {
  // The digit '1' refers to capture 0.
  const int index = digit - '1';
  // A capture that has not been opened yet, or is still open, cannot be referred to.
  if (index < 0 || index >= level || captures[index].length == UNFINISHED) fail(Problem::INVALID_CAPTURE_INDEX);
  const OpenCapture& earlier = captures[index];
  // A negative length left at this point can only be POSITION; a subject too short to hold the
  // capture's text again also fails.
  if (earlier.length < 0 || text.size() - s < static_cast<size_t>(earlier.length)) return NO_MATCH;
  const auto length = static_cast<size_t>(earlier.length);
  // Each byte compared costs one step.
  spend(static_cast<int64_t>(length));
  return text.substr(s, length) == text.substr(earlier.start, length) ? s + length : NO_MATCH;
}
