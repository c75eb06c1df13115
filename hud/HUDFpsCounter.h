#pragma once
// The frame-rate (and, in a match, ping) read-out, switched on in the settings.
#include "core/Performance.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

struct ToggleFPSDisplayEvent;

class HUDFpsCounter : public engine::Component {
public:
    static constexpr const char* kShowFpsKey = "showFPS";

    engine::Ref<Performance> performance;
    engine::Ref<ui::Text> textMesh;
    engine::Ref<engine::GameObject> fpsObj;

    void ToggleFPSContainer(const ToggleFPSDisplayEvent& e);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
