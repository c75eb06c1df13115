/*
 * Stores listeners in two maps that must change together: one chain of wrappers per event class
 * for dispatch, and one lookup by key for duplicate checks and removal. Add and Remove replace a
 * chain with an edited copy, so a listener may register or unregister while Dispatch is walking
 * the old one. Subscriptions without an owner share this path through keys built from a number.
 */
#include "core/EventManager.h"

#include <cstring>

size_t EventManager::DelegateKeyHash::operator()(const DelegateKey& k) const noexcept {
    size_t h = std::hash<const void*>()(k.target);
    h = h * 1099511628211u ^ std::hash<const void*>()(k.ownerType);
    // Mixing in each method byte separates listeners that share an owner and differ only in member
    // function.
    for (unsigned char b : k.method) h = h * 1099511628211u ^ b;
    return h;
}

void EventManager::Add(const void* type, const DelegateKey& key, std::function<void(const GameEvent&)> call,
                       std::shared_ptr<engine::ObjectState> ownerState, bool once) {
    if (delegateLookup_.count(key)) return;  // an equal listener is already registered
    auto w = std::make_shared<Wrapper>();
    w->key = key;
    w->call = std::move(call);
    w->ownerState = std::move(ownerState);
    w->once = once;
    delegateLookup_.emplace(key, w);
    auto& chain = delegates_[type];
    auto next = chain ? std::make_shared<Chain>(*chain) : std::make_shared<Chain>();
    next->push_back(std::move(w));
    chain = std::move(next);
}

void EventManager::Remove(const void* type, const DelegateKey& key) {
    auto found = delegateLookup_.find(key);
    if (found == delegateLookup_.end()) return;
    std::shared_ptr<Wrapper> w = found->second;
    auto it = delegates_.find(type);
    if (it != delegates_.end()) {
        auto next = std::make_shared<Chain>();
        next->reserve(it->second->size());
        for (auto& x : *it->second)
            if (x != w) next->push_back(x);
        // An empty chain leaves the map, so Dispatch finds nothing to walk for that event class.
        if (next->empty())
            delegates_.erase(it);
        else
            it->second = std::move(next);
    }
    delegateLookup_.erase(found);
}

bool EventManager::Has(const DelegateKey& key) const { return delegateLookup_.count(key) > 0; }

size_t EventManager::Count(const void* type) const {
    auto it = delegates_.find(type);
    return it == delegates_.end() ? 0 : it->second->size();
}

void EventManager::Dispatch(const void* type, const GameEvent& e) {
    auto it = delegates_.find(type);
    if (it == delegates_.end()) return;
    // This reference keeps the chain alive when a listener replaces or erases the map entry; the
    // iterator is not used after this point.
    std::shared_ptr<const Chain> snapshot = it->second;
    // One-shot listeners that ran are dropped even when a later listener throws.
    struct OnceCleanup {
        EventManager* self;
        const void* type;
        const Chain* chain;
        size_t called = 0;
        bool any = false;
        ~OnceCleanup() {
            if (!any) return;
            // With one-shot A, a throwing B and one-shot C, called is 2: A is dropped and C stays
            // registered.
            for (size_t i = 0; i < called; ++i) {
                const auto& w = (*chain)[i];
                if (!w->once) continue;
                auto found = self->delegateLookup_.find(w->key);
                // A listener that removed itself and registered again during its call has a new
                // wrapper, which this comparison leaves in place.
                if (found != self->delegateLookup_.end() && found->second == w) self->Remove(type, w->key);
            }
        }
    } cleanup{this, type, snapshot.get()};
    for (const auto& w : *snapshot) {
        // Counted before the call so that a one-shot listener that throws is dropped too.
        cleanup.called++;
        if (w->once) cleanup.any = true;
        if (w->ownerState && w->ownerState->freed) continue;
        w->call(e);
    }
}

EventManager::DelegateKey EventManager::NextSubscriptionKey() { return SubscriptionKeyOf(nextSubscription_++); }

EventManager::SubscriptionId EventManager::SubscriptionIdOf(const DelegateKey& key) {
    SubscriptionId id = 0;
    std::memcpy(&id, key.method.data(), sizeof(id));
    return id;
}

EventManager::DelegateKey EventManager::SubscriptionKeyOf(SubscriptionId id) {
    // The address of this static serves as an owner type distinct from those TypeKey returns, so a
    // subscription key cannot equal a member function's key.
    static const char subscriptionType = 0;
    DelegateKey key;
    key.ownerType = &subscriptionType;
    // The id fills the first eight bytes and the rest stay zero, so the same id rebuilds an equal
    // key for Unsubscribe.
    std::memcpy(key.method.data(), &id, sizeof(id));
    return key;
}
