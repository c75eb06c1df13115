#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/DataCore.h"

namespace render {
class Sprite;
}

// A profile picture.
struct DataAvatar : DataCore<DataAvatar> {
    uint8_t id = 0;
    std::string sku;
    std::string name;
    std::string internalName;
    bool locked = false;  // used when no user is signed in

    // The signed-in user's verdict, or locked without a user.
    bool IsLocked() const;
    // The image resource "Textures/Avatar/{0}" with internalName.
    std::shared_ptr<render::Sprite> Sprite() const;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("sku", s.sku);
        v("name", s.name);
        v("internalName", s.internalName);
        v("locked", s.locked);
    }
};
