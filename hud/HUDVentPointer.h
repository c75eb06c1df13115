#pragma once
// While the local player hides in a vent: one arrow per connected vent, placed on the screen a
// short way from the vent toward its connection; pressing one travels there.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/UIWidget.h"

class HUDVentTraveler;
class LocalMapVent;
struct OnVentIdUpdatedEvent;
struct GameHideAllPopupsEvent;
namespace render {
class Camera;
}

class HUDVentPointer : public UIWidget {
public:
    static constexpr float TARGET_RADIUS = 2.3f;

    render::Camera* GetMainCamera();
    HUDVentTraveler* GetPointerArrow();
    bool HasPointers() const { return !pointers.empty(); }
    void OnVentIdUpdatedEvent(const ::OnVentIdUpdatedEvent& e);
    void UpdateConectedVentPointers();
    void SetPointer(int index);
    void HidePointers();
    void OnGameHideAllPopups(const GameHideAllPopupsEvent& e);

    std::string pointerPrefab;
    uint8_t currentVentIndex = 0;
    engine::Ref<render::Camera> mainCamera;
    std::vector<engine::Ref<HUDVentTraveler>> pointers;
    engine::Ref<LocalMapVent> currentVent;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
