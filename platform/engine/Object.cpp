/*
 * Gives each object an atomically drawn id and a liveness record that outlives it while handles
 * hold it.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : state_(std::make_shared<ObjectState>()), id_(nextId.fetch_add(1)) {}

Object::~Object() {
    state_->alive = false;
    state_->freed = true;
}

}  // namespace engine
