#pragma once
// Listeners told apart by the id Add returns; one may unsubscribe while the list is raised.
#include <algorithm>
#include <functional>
#include <vector>

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener l) {
        const int id = nextId_++;
        if (l) listeners_.push_back({id, std::move(l)});
        return id;
    }
    void Remove(int id) {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
            listeners_.end());
    }
    void Clear() { listeners_.clear(); }
    void Raise(Args... args) {
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};
