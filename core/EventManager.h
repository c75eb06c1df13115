#pragma once
// The typed, synchronous event bus.
//
//   EventManager::Instance()->AddListener(this, &HUD::OnStateUpdated);   // void (const E&)
//   EventManager::Instance()->Trigger(GameStateUpdatedEvent{...});
//   if (Singleton<EventManager>::HasInstance())
//     EventManager::Instance()->RemoveListener(this, &HUD::OnStateUpdated);
//
// A listener is an owner and a member function; two listeners are equal when both match, so a
// freshly built one removes the registered one, and an equal second registration is ignored.
// Trigger calls, in registration order, the listeners of the event's exact class (none of a
// base class) as they stood when Trigger began, then drops the one-shot listeners it called.
// A throwing listener stops the dispatch and the exception reaches the raiser.
// An owner that is an engine object freed without removing its listener is skipped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/GameEvent.h"
#include "core/Singleton.h"
#include "platform/engine/Object.h"

class EventManager : public Singleton<EventManager> {
public:
    // Identity of a listener: owner address, owner type and member function.
    struct DelegateKey {
        const void* target = nullptr;
        const void* ownerType = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const DelegateKey&) const = default;
    };
    struct DelegateKeyHash {
        size_t operator()(const DelegateKey& k) const noexcept;
    };

    // A typed listener: owner + member function taking const E&.
    template <class E>
    class EventDelegate {
    public:
        template <class O>
        EventDelegate(O* owner, void (O::*method)(const E&)) {
            static_assert(sizeof(method) <= sizeof(key_.method), "member pointer too large");
            key_.target = owner;
            key_.ownerType = TypeKey<O>();
            std::memcpy(key_.method.data(), &method, sizeof(method));
            call_ = [owner, method](const GameEvent& e) { (owner->*method)(static_cast<const E&>(e)); };
            if constexpr (std::is_base_of_v<engine::Object, O>) ownerState_ = owner->State();
        }
        bool operator==(const EventDelegate& o) const { return key_ == o.key_; }
        void operator()(const E& e) const { call_(e); }
        const DelegateKey& Key() const { return key_; }

    private:
        friend class EventManager;
        DelegateKey key_;
        std::function<void(const GameEvent&)> call_;
        std::shared_ptr<engine::ObjectState> ownerState_;
    };

    template <class E>
    void AddListener(const EventDelegate<E>& d) {
        Add(TypeKey<E>(), d.key_, d.call_, d.ownerState_, false);
    }
    template <class E>
    void AddListenerOnce(const EventDelegate<E>& d) {
        Add(TypeKey<E>(), d.key_, d.call_, d.ownerState_, true);
    }
    template <class E>
    void RemoveListener(const EventDelegate<E>& d) {
        Remove(TypeKey<E>(), d.key_);
    }
    // Whether an equal listener is registered (for any event class).
    template <class E>
    bool HasListener(const EventDelegate<E>& d) const {
        return Has(d.key_);
    }

    template <class E, class O>
    void AddListener(O* owner, void (O::*method)(const E&)) {
        AddListener(EventDelegate<E>(owner, method));
    }
    template <class E, class O>
    void AddListenerOnce(O* owner, void (O::*method)(const E&)) {
        AddListenerOnce(EventDelegate<E>(owner, method));
    }
    template <class E, class O>
    void RemoveListener(O* owner, void (O::*method)(const E&)) {
        RemoveListener(EventDelegate<E>(owner, method));
    }
    template <class E, class O>
    bool HasListener(O* owner, void (O::*method)(const E&)) const {
        return HasListener(EventDelegate<E>(owner, method));
    }

    // A listener without an owner object (tools, tests): identified by the returned id.
    using SubscriptionId = uint64_t;
    template <class E>
    SubscriptionId Subscribe(std::function<void(const E&)> fn) {
        DelegateKey key = NextSubscriptionKey();
        Add(
            TypeKey<E>(), key, [fn = std::move(fn)](const GameEvent& e) { fn(static_cast<const E&>(e)); }, nullptr,
            false);
        return SubscriptionIdOf(key);
    }
    template <class E>
    void Unsubscribe(SubscriptionId id) {
        Remove(TypeKey<E>(), SubscriptionKeyOf(id));
    }

    template <class E>
    void Trigger(const E& e) {
        static_assert(std::is_base_of_v<GameEvent, E>, "events derive from GameEvent");
        Dispatch(TypeKey<E>(), e);
    }

    // Listeners of an event class (testing and diagnostics).
    template <class E>
    size_t ListenerCount() const {
        return Count(TypeKey<E>());
    }

    // A distinct address per type, used as the type's key.
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

private:
    struct Wrapper {
        DelegateKey key;
        std::function<void(const GameEvent&)> call;
        std::shared_ptr<engine::ObjectState> ownerState;
        bool once = false;
    };
    using Chain = std::vector<std::shared_ptr<Wrapper>>;

    void Add(const void* type, const DelegateKey& key, std::function<void(const GameEvent&)> call,
             std::shared_ptr<engine::ObjectState> ownerState, bool once);
    void Remove(const void* type, const DelegateKey& key);
    bool Has(const DelegateKey& key) const;
    size_t Count(const void* type) const;
    void Dispatch(const void* type, const GameEvent& e);
    DelegateKey NextSubscriptionKey();
    static SubscriptionId SubscriptionIdOf(const DelegateKey& key);
    static DelegateKey SubscriptionKeyOf(SubscriptionId id);

    // Chains are immutable once published: a dispatch keeps the one it started with.
    std::unordered_map<const void*, std::shared_ptr<const Chain>> delegates_;
    std::unordered_map<DelegateKey, std::shared_ptr<Wrapper>, DelegateKeyHash> delegateLookup_;
    SubscriptionId nextSubscription_ = 1;
};

// Triggers the event on the running bus; nothing while the bus is absent (shutdown, tests).
template <class E>
void RaiseEvent(const E& e) {
    if (auto* events = EventManager::Instance()) events->Trigger(e);
}
