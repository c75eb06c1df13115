#pragma once
// A small list of callbacks fired by an animation event. Subscribers are removed by the token
// they got or by their owner; a callback may subscribe or unsubscribe while the event fires.
#include <cstdint>
#include <functional>
#include <vector>

class AnimationEvent {
public:
    using Token = uint64_t;

    // Returns 0 (and adds nothing) for an empty callback.
    Token Subscribe(const void* owner, std::function<void()> callback);
    void Unsubscribe(Token token);
    // Removes every callback of owner.
    void Unsubscribe(const void* owner);
    bool IsSubscribed(const void* owner) const;
    size_t Count() const { return entries_.size(); }
    // Calls the callbacks subscribed when it began, in subscription order, skipping any removed
    // meanwhile.
    void Invoke();

private:
    struct Entry {
        Token token;
        const void* owner;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;
    Token next_ = 1;
};
