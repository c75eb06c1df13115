#pragma once
// A per-frame "shaded this frame" event that an alignment widget raises and its figures follow.
#include <algorithm>
#include <functional>
#include <vector>

class FillingEvent {
 public:
  using Listener = std::function<void(bool)>;

  int Add(Listener l) {
    const int id = nextId_++;
    if (l) listeners_.push_back({id, std::move(l)});
    return id;
  }
  void Remove(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
  }
  void Raise(bool shaded) {
    auto copy = listeners_;
    for (auto& e : copy) e.fn(shaded);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
