#pragma once
// A non-owning handle to an object or component: empty once the target is destroyed.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), state_(target ? target->State() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.Get()), state_(other.Get() ? other.Get()->State() : nullptr) {}

    // The target, or nullptr once destroyed.
    T* Get() const { return state_ && state_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Throws std::logic_error on an empty handle instead of dereferencing it.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    void Reset() {
        ptr_ = nullptr;
        state_.reset();
    }
    // True when the handle was set to something (alive or not).
    bool WasSet() const { return state_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw std::logic_error("engine::Ref: the target is destroyed or was never set");
        return p;
    }
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectState> state_;
};

}  // namespace engine
