#pragma once
// Turns a scene light between its match orientation and its cosmetics-room orientation.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}
struct CosmeticRoomOpenedEvent;
struct CosmeticRoomClosedEvent;

class LightController : public engine::Component {
public:
    LightController() = default;
    // The two orientations as a template gives them, before creation.
    LightController(engine::Vector3 cosmeticRoom, engine::Vector3 game)
        : cosmeticRoomRotation(cosmeticRoom), gameRotation(game) {}

    engine::Ref<engine::Transform> lightTransform;
    engine::Vector3 cosmeticRoomRotation;  // Euler degrees
    engine::Vector3 gameRotation;          // Euler degrees

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCosmeticRoomOpened(const CosmeticRoomOpenedEvent& e);
    void OnCosmeticRoomClosed(const CosmeticRoomClosedEvent& e);
    void Turn(engine::Vector3 euler);
    bool listening_ = false;
};
