#pragma once
// Base of everything in a scene (objects and components). Destroying one marks it dead at once;
// the engine frees it at the end of the frame. Ref<T> reads the shared liveness state.
#include <cstdint>
#include <memory>

namespace engine {

struct ObjectState {
    bool alive = true;   // false from the moment Destroy is called
    bool freed = false;  // true once the engine has deleted the object
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once destroyed (even before the end of the frame frees it).
    bool IsAlive() const { return state_->alive; }
    const std::shared_ptr<ObjectState>& State() const { return state_; }
    // Unique in the process, never reused.
    uint64_t InstanceId() const { return id_; }

private:
    std::shared_ptr<ObjectState> state_;
    uint64_t id_;
};

}  // namespace engine
