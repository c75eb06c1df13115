/*
 * Opens the cameras viewer on use and keeps the sabotage flag that decides whether it shows noise.
 * The viewer is instantiated on first demand and then reused, so the flag lives here and outlasts
 * any single opening.
 */
#include "world/LocalMapCamerasRoomTrigger.h"

#include "core/Logger.h"
#include "match/IModeHandler.h"
#include "platform/engine/Engine.h"
#include "world/CamerasRoomWidget.h"

void LocalMapCamerasRoomTrigger::InitAndHookUp() {
    isSabotaged = false;
    SetOnInteract([this] { OnCamerasInteract(); });
    ListenToState();
}

bool LocalMapCamerasRoomTrigger::IsSupportedBy(const IModeHandler& handler) const {
    return handler.DoesSupportCameras();
}

engine::GameObject* LocalMapCamerasRoomTrigger::GetCamerasRoomWidget() {
    if (camerasRoomWidget_) return camerasRoomWidget_.Get();
    const std::string path = kWidgetFolder + widgetToLoad;
    // The empty name is tested separately because the path would then be just the folder.
    if (widgetToLoad.empty() || !GetEngine().HasTemplate(path)) {
        Logger::Error("Unable to open cameras widget because widget does not exist...");
        return nullptr;
    }
    camerasRoomWidget_ = GetEngine().Instantiate(path);
    return camerasRoomWidget_.Get();
}

void LocalMapCamerasRoomTrigger::SetIsSabotage(bool value) {
    isSabotaged = value;
    // A closed widget takes the flag at its next opening.
    if (auto* go = camerasRoomWidget_.Get())
        if (auto* widget = go->GetComponent<CamerasRoomWidget>(); widget && widget->IsVisible())
            widget->SetShouldRenderNoise(value);
}

void LocalMapCamerasRoomTrigger::OnCamerasInteract() {
    engine::GameObject* go = GetCamerasRoomWidget();
    auto* widget = go ? go->GetComponent<CamerasRoomWidget>() : nullptr;
    // A viewer object without a CamerasRoomWidget is simply activated and receives no noise flag.
    if (!widget) {
        if (go) go->SetActive(true);
        return;
    }
    // Passed at every opening, since SetIsSabotage skips a hidden widget and its last value may be
    // stale.
    widget->SetShouldRenderNoise(isSabotaged);
    widget->Show(false);
}
