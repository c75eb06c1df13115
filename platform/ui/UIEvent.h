#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ui {

// A list of listeners called in the order they were added. AddListener returns an id for
// RemoveListener; a listener removed or added during Invoke takes effect from the next Invoke.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [&](const auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace ui
