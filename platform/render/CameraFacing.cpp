#include "platform/render/CameraFacing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/System.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderRegistry.h"

namespace render {

namespace {

// The enabled facing objects of an engine, and whether its step runs.
struct Facings {
    std::vector<CameraFacing*> enabled;
    bool stepAdded = false;
};

// Turns them once a frame, after the late updates and before the frame is drawn.
class FacingStep : public engine::System {
public:
    void OnLateFrame(engine::Engine& engine) override { CameraFacing::FaceAll(engine); }
};

const Camera* MainOf(engine::Engine& engine) {
    for (const auto& entry : engine.Slot<RenderRegistry>().Cameras())
        if (entry.item->GetGameObject().CompareTag("MainCamera")) return entry.item;
    return nullptr;
}

}  // namespace

bool CameraFacing::Face(const Camera* camera) {
    if (!camera) camera = MainOf(GetEngine());
    if (!camera) return false;
    const engine::Quaternion to = camera->GetTransform().Rotation();
    engine::Transform& t = GetTransform();
    // Already turned (to float rounding through its parents): the transform is left untouched.
    if (std::fabs(engine::Quaternion::Dot(t.Rotation(), to)) < 1 - 1e-6f) t.SetRotation(to);
    return true;
}

void CameraFacing::FaceAll(engine::Engine& engine) {
    const Camera* camera = MainOf(engine);
    if (!camera) return;
    // A copy: nothing is enabled or disabled by turning, but the list must not move under it.
    const std::vector<CameraFacing*> enabled = engine.Slot<Facings>().enabled;
    for (CameraFacing* f : enabled) f->Face(camera);
}

void CameraFacing::OnEnable() {
    Facings& f = GetEngine().Slot<Facings>();
    f.enabled.push_back(this);
    if (!f.stepAdded) {
        f.stepAdded = true;
        GetEngine().AddSystem(std::make_shared<FacingStep>());
    }
    Face();
}

void CameraFacing::OnDisable() { std::erase(GetEngine().Slot<Facings>().enabled, this); }

}  // namespace render
