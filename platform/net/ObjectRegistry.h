#pragma once
// Network id -> live object of one manager; objects remove themselves when destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/Object.h"

namespace net {

class NetworkObject;
class NetworkBehavior;

struct ObjectRegistry {
    struct Entry {
        NetworkObject* object = nullptr;
        NetworkBehavior* behavior = nullptr;
        std::shared_ptr<engine::ObjectState> state;  // of the behaviour's component, when it is one
        bool Alive() const { return object && (!state || state->alive); }
    };
    std::unordered_map<uint32_t, Entry> objects;

    void Forget(uint32_t networkId, NetworkObject* object) {
        auto it = objects.find(networkId);
        if (it != objects.end() && it->second.object == object) objects.erase(it);
    }
    const Entry* Find(uint32_t networkId) const {
        auto it = objects.find(networkId);
        return it != objects.end() && it->second.Alive() ? &it->second : nullptr;
    }
};

}  // namespace net
