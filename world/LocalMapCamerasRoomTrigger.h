#pragma once
// The cameras room desk: opens the cameras viewer, with static while the network is sabotaged.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "world/LocalMapStateTrigger.h"

class LocalMapCamerasRoomTrigger : public LocalMapStateTrigger {
public:
    static constexpr const char* kWidgetFolder = "Prefabs/UI/HUD/InGame/";
    static constexpr const char* kDefaultWidget = "CamerasRoomWidget";
    std::string widgetToLoad;  // resource name of the viewer under kWidgetFolder
    bool isSabotaged = false;

    void InitAndHookUp() override;
    // Also tells an open viewer to show or clear its static.
    void SetIsSabotage(bool value);
    // The viewer, made on first use; nullptr (logged) when its resource is missing.
    engine::GameObject* GetCamerasRoomWidget();

protected:
    bool IsSupportedBy(const IModeHandler& handler) const override;

private:
    void OnCamerasInteract();
    engine::Ref<engine::GameObject> camerasRoomWidget_;
};
