#pragma once
// Tilts an object towards a view position, smoothly, every frame its owner asks.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UITiltObject : public engine::Component {
public:
    float tiltFrequency = 4;
    engine::Ref<engine::GameObject> objectToRotate;
    engine::Ref<engine::GameObject> parentTarget;

    void RotateTowards(engine::Vector3 newObjectViewPosition, bool invertXAxis, bool invertYAxis);
    void SetObjectToRotate(engine::GameObject* obj) { objectToRotate = obj; }
    // The object's world rotation to these Euler angles at once.
    void SetObjectRotation(engine::Vector3 euler);

    // Normalised linear interpolation along the shorter way (t clamped to 0..1).
    static engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t);
};
