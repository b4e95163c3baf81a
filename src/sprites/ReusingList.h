#pragma once

#include <list>

// A list that keeps the nodes of what it lets go and reuses them: once it has been as long as
// it gets, adding and removing allocate nothing. Iterators stay valid as in a std::list.
template <typename T>
class ReusingList {
 public:
  using iterator = typename std::list<T>::iterator;

  const std::list<T>& items() const { return live; }
  bool empty() const { return live.empty(); }
  size_t size() const { return live.size(); }
  T& front() { return live.front(); }

  // Keeps room for this many items in all without allocating.
  void reserve(size_t count) {
    if (live.size() + spare.size() < count) spare.resize(count - live.size());
  }
  void pushBack(const T& value) {
    if (spare.empty()) {
      live.push_back(value);
      return;
    }
    spare.front() = value;
    live.splice(live.end(), spare, spare.begin());
  }
  void erase(iterator position) { spare.splice(spare.begin(), live, position); }
  void popFront() { erase(live.begin()); }
  iterator begin() { return live.begin(); }
  iterator end() { return live.end(); }
  void clear() { spare.splice(spare.begin(), live); }

 private:
  std::list<T> live;
  std::list<T> spare;  // nodes kept for reuse; their values mean nothing
};
