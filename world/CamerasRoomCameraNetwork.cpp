/*
 * Separates two states of a network: DisplayCameraNetwork and HideCameraNetwork switch the
 * pictures on this client, while OnActivated and OnDeactivated set isActive, raise an event and
 * change the cameras' in-map look. Init prepares the cameras before either is used. Hiding all
 * popups ends both states.
 */
#include "world/CamerasRoomCameraNetwork.h"

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"

void CamerasRoomCameraNetwork::Init() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &CamerasRoomCameraNetwork::OnHideAllPopups);
        listening_ = true;
    }
    if (cameras.empty())
        for (CamerasRoomCamera* camera : GetGameObject().GetComponentsInChildren<CamerasRoomCamera>(true))
            cameras.emplace_back(camera);
    for (auto& camera : cameras)
        if (camera) camera->InitCamera();
    // Comes after InitCamera, because switching a camera off also switches the fog revealers
    // collected there.
    HideCameraNetwork();
}

void CamerasRoomCameraNetwork::OnActivated() {
    // Set before the event is raised, so its listeners already see the new state.
    isActive = true;
    GameMapCameraNetworkActivatedEvent e;
    e.cameraNetwork = this;
    RaiseEvent(e);
    for (auto& camera : cameras)
        if (camera) camera->OnCameraOn();
}

void CamerasRoomCameraNetwork::OnDeactivated() {
    isActive = false;
    GameMapCameraNetworkDeactivatedEvent e;
    e.cameraNetwork = this;
    RaiseEvent(e);
    for (auto& camera : cameras)
        if (camera) camera->OnCameraOff();
}

void CamerasRoomCameraNetwork::Reset() {
    isActive = false;
    HideCameraNetwork();
    // Runs whatever the earlier state was, so a reset raises the deactivated event even for an
    // inactive network.
    OnDeactivated();
}

void CamerasRoomCameraNetwork::DisplayCameraNetwork() {
    for (auto& camera : cameras)
        if (camera) camera->TurnCameraOn();
}

void CamerasRoomCameraNetwork::HideCameraNetwork() {
    for (auto& camera : cameras)
        if (camera) camera->TurnCameraOff();
}

void CamerasRoomCameraNetwork::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    // Local only: the viewer closes, nothing is sent.
    if (!isActive) return;
    HideCameraNetwork();
    // Clears isActive, so a second hide-all event stops at the check above.
    OnDeactivated();
}

void CamerasRoomCameraNetwork::OnDestroy() {
    // The manager may be gone first during teardown, so its existence is tested before it is
    // fetched.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance())
            events->RemoveListener(this, &CamerasRoomCameraNetwork::OnHideAllPopups);
    listening_ = false;
}
