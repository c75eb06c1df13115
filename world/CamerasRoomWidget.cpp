/*
 * Shows one camera network at a time and keeps its place in currentNetwork, an index into the list
 * copied from the map. OnInit gathers screens and networks and gives each screen a picture shared
 * by the cameras of the same position. Show, Hide and Page then switch networks, hiding the old
 * one before displaying the new, and raise enter and leave events with the network's id. Closing
 * can come from a caller, the back input, the hide-all event or the local player's murder.
 */
#include "world/CamerasRoomWidget.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "ui/PopupEvents.h"
#include "world/CamerasRoomCamera.h"
#include "world/CamerasRoomCameraDisplay.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "match/CamerasRoomEvents.h"

void CamerasRoomWidget::OnInit() {
    auto* runner = GameRunner::Current();
    GameMap* map = runner ? runner->LocalMap() : nullptr;
    // Without a map nothing is set up and isInitialized stays false, so the next Show tries again.
    if (isInitialized || !map) return;
    UIWidget::OnInit();
    if (cameraDisplays.empty())
        for (auto* display : GetGameObject().GetComponentsInChildren<CamerasRoomCameraDisplay>(true))
            cameraDisplays.emplace_back(display);
    if (!sabotageMessage)
        if (auto* child = GetTransform().Find(kSabotageMessageName))
            sabotageMessage = child->GetGameObject().GetComponent<UIComponent>();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &CamerasRoomWidget::OnHideAllPopups);
        events->AddListener(this, &CamerasRoomWidget::OnInputBack);
        events->AddListener(this, &CamerasRoomWidget::OnPlayerMurdered);
        listening_ = true;
    }
    camerasNetwork.clear();
    for (const auto& [id, network] : map->CameraNetworks()) camerasNetwork.push_back(network);
    InitializeCameraDisplays();
    // Needs both lists filled: it walks the screens and, for each, the networks gathered above.
    PairCamerasWithScreens();
    // No network is shown yet, so every one starts with its cameras off.
    HideAllCameras();
    isInitialized = true;
}

void CamerasRoomWidget::OnDestroy() {
    // Listeners are removed only if OnInit added them and the manager still exists.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &CamerasRoomWidget::OnHideAllPopups);
            events->RemoveListener(this, &CamerasRoomWidget::OnInputBack);
            events->RemoveListener(this, &CamerasRoomWidget::OnPlayerMurdered);
        }
    listening_ = false;
    UIWidget::OnDestroy();
}

CamerasRoomCameraNetwork* CamerasRoomWidget::Shown() const {
    // Covers an empty list too, where index 0 is already out of range. Callers take nullptr as no
    // network to hide, display or report.
    if (currentNetwork < 0 || currentNetwork >= static_cast<int>(camerasNetwork.size())) return nullptr;
    return camerasNetwork[static_cast<size_t>(currentNetwork)].Get();
}

void CamerasRoomWidget::Show(bool skipAnimation) {
    if (IsVisible()) return;
    if (!isInitialized) OnInit();
    UIWidget::Show(skipAnimation);
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(true);
    // The index still points at the network shown last, so that one is hidden before the index
    // returns to the first.
    if (auto* old = Shown()) old->HideCameraNetwork();
    currentNetwork = 0;
    DisplayNetwork(Shown());
    // Applies a noise setting that may have changed while the viewer was closed.
    ShowSabotageMessage(shouldRenderNoise);
    RaiseEvent(CamerasRoomOpenedEvent{});
    TriggerEnterCameraNetwork(Shown());
}

void CamerasRoomWidget::Hide(bool skipAnimation) {
    // Makes closing repeatable: a second call sends no further closed or leave event.
    if (!IsVisible()) return;
    UIWidget::Hide(skipAnimation);
    if (auto* input = InputService::Instance()) input->SetIsGameWidgetOpen(false);
    HideAllCameras();
    if (auto* shown = Shown()) shown->HideCameraNetwork();
    RaiseEvent(CamerasRoomClosed{});
    // currentNetwork is untouched by hiding, so the leave event names the network that was on
    // screen.
    TriggerLeaveCameraNetwork(Shown());
}

void CamerasRoomWidget::ShowSabotageMessage(bool show) {
    if (auto* message = sabotageMessage.Get()) {
        if (show)
            message->Show(false);
        else
            message->Hide(false);
    }
}

void CamerasRoomWidget::SetShouldRenderNoise(bool value) {
    shouldRenderNoise = value;
    // While closed only the flag is kept; Show reads it later.
    if (!IsVisible()) return;
    ShowSabotageMessage(value);
    ActivateScreensStatic();
}

void CamerasRoomWidget::DisplayNetwork(CamerasRoomCameraNetwork* network) {
    if (!network) return;
    ActivateScreensStatic();
    network->DisplayCameraNetwork();
    for (size_t i = 0; i < cameraDisplays.size(); ++i) {
        auto* display = cameraDisplays[i].Get();
        if (!display) continue;
        // Screens without a matching camera are switched off: with four screens and three cameras,
        // screen index 3 goes dark. A later network with enough cameras switches it on again.
        if (i >= network->cameras.size()) {
            display->GetGameObject().SetActive(false);
            continue;
        }
        if (auto* camera = network->cameras[i].Get()) {
            display->GetGameObject().SetActive(true);
            display->SetCameraNameLabel(camera->GetCameraName());
        }
    }
}

void CamerasRoomWidget::HideAllCameras() {
    for (const auto& network : camerasNetwork)
        if (auto* n = network.Get()) n->HideCameraNetwork();
}

void CamerasRoomWidget::ActivateScreensStatic() {
    for (size_t i = 0; i < cameraDisplays.size() && i < static_cast<size_t>(CAMS_PER_NETWORK); ++i)
        if (auto* display = cameraDisplays[i].Get()) {
            // The target goes in first because PlayScreenStatic starts a tween toward it: 1 leaves
            // full static, 0 lets the picture clear.
            display->SetStaticValue(shouldRenderNoise ? 1.0f : 0.0f);
            display->PlayScreenStatic();
        }
}

void CamerasRoomWidget::InitializeCameraDisplays() {
    for (size_t i = 0; i < cameraDisplays.size() && i < static_cast<size_t>(CAMS_PER_NETWORK); ++i)
        if (auto* display = cameraDisplays[i].Get()) display->InitCameraDisplay();
}

// Camera 2 of every network draws into the one texture of screen 2, so paging needs no new
// textures. This relies on a single network rendering at a time; two at once would draw over each
// other's pictures.
void CamerasRoomWidget::PairCamerasWithScreens() {
    for (size_t i = 0; i < cameraDisplays.size(); ++i) {
        auto* display = cameraDisplays[i].Get();
        ui::RawImage* screen = display ? display->screen.Get() : nullptr;
        if (!screen) continue;
        auto picture = std::make_shared<render::RenderTexture>(kPictureWidth, kPictureHeight);
        screen->SetTexture(picture);
        for (const auto& network : camerasNetwork)
            if (auto* n = network.Get(); n && i < n->cameras.size())
                if (auto* camera = n->cameras[i].Get()) camera->SetTargetTexture(picture);
    }
}

void CamerasRoomWidget::TriggerEnterCameraNetwork(CamerasRoomCameraNetwork* network) {
    if (!network) return;
    InputCastEnterCameraNetworkEvent e;
    // Carries the id set on the network, not its index in the list, which depends on the map's
    // order.
    e.cameraNetwork = network->networkId;
    RaiseEvent(e);
}

void CamerasRoomWidget::TriggerLeaveCameraNetwork(CamerasRoomCameraNetwork* network) {
    if (!network) return;
    InputCastLeaveCameraNetworkEvent e;
    e.cameraNetwork = network->networkId;
    RaiseEvent(e);
}

void CamerasRoomWidget::TriggerNextNetworkDisplay() { Page(1); }

void CamerasRoomWidget::TriggerPreviousNetworkDisplay() { Page(-1); }

void CamerasRoomWidget::Page(int step) {
    if (!IsVisible() || camerasNetwork.empty()) return;
    CamerasRoomCameraNetwork* old = Shown();
    // Leave is sent and the old network hidden before the index moves, since Shown depends on it.
    TriggerLeaveCameraNetwork(old);
    if (old) old->HideCameraNetwork();
    const int count = static_cast<int>(camerasNetwork.size());
    // Adding count before the second remainder keeps a step back from going negative: with 3
    // networks, 0 - 1 gives (-1 + 3) % 3 = 2, and 2 + 1 gives 0. A single network pages to itself,
    // with a leave and an enter event.
    currentNetwork = ((currentNetwork + step) % count + count) % count;
    DisplayNetwork(Shown());
    TriggerEnterCameraNetwork(Shown());
    PlayHaptic(haptics::HapticType::LightImpact);
}

void CamerasRoomWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}

// Needs no visibility test, as Hide returns at once when the viewer is closed.
void CamerasRoomWidget::OnInputBack(const InputBackEvent&) { Hide(false); }

void CamerasRoomWidget::OnPlayerMurdered(const GamePlayerMurderedEvent& e) {
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Other players' deaths leave the viewer open; the victim must be the local player and marked
    // as being in the cameras room.
    if (local && e.targetId == local->id && local->effects.isInCamerasRoom) Hide(false);
}
