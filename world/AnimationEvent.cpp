/*
 * Keeps callbacks in subscription order and finds them by token or owner. Invoke walks a snapshot
 * of tokens, because a callback may change the vector and invalidate its iterators.
 */
#include "world/AnimationEvent.h"

#include <algorithm>

AnimationEvent::Token AnimationEvent::Subscribe(const void* owner, std::function<void()> callback) {
    if (!callback) return 0;
    // Tokens count up from 1 and are not reused, so 0 can mean nothing was added.
    Token token = next_++;
    entries_.push_back({token, owner, std::move(callback)});
    return token;
}

void AnimationEvent::Unsubscribe(Token token) {
    std::erase_if(entries_, [&](const Entry& e) { return e.token == token; });
}

void AnimationEvent::Unsubscribe(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool AnimationEvent::IsSubscribed(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == owner; });
}

void AnimationEvent::Invoke() {
    std::vector<Token> tokens;
    tokens.reserve(entries_.size());
    for (const Entry& e : entries_) tokens.push_back(e.token);
    for (Token token : tokens) {
        // With tokens 1, 2 and 3, if callback 1 removes 2 and adds 4, callback 3 runs next and 4
        // waits for the next Invoke.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) continue;
        auto callback = it->callback;  // the entry may go while it runs
        callback();
    }
}
