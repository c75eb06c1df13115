#include "hud/HUDMinimap.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "hud/MinimapOpenEvent.h"
#include "ui/PopupEvents.h"

void HUDMinimap::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDMinimap::OnOpenAdminMap);
        events->AddListener(this, &HUDMinimap::OnHideAllPopups);
        events->AddListener(this, &HUDMinimap::OnInputBack);
    }
}

void HUDMinimap::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDMinimap::OnOpenAdminMap);
        events->RemoveListener(this, &HUDMinimap::OnHideAllPopups);
        events->RemoveListener(this, &HUDMinimap::OnInputBack);
    }
}

void HUDMinimap::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    if (auto* input = InputService::Instance()) input->SetIsMinimapOpen(true);
    MinimapOpenEvent e;
    RaiseEvent(e);
}

void HUDMinimap::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    auto* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input) input->SetIsMinimapOpen(false);
    if (isOpenAsAdmin) {
        isOpenAsAdmin = false;
        MarkDirty(HUDMinimapFlag::Mode);
        if (input) input->SetIsTaskOpen(false);
    }
}

void HUDMinimap::OnOpenAdminMap(const InputOpenAdminMapEvent&) {
    isOpenAsAdmin = true;
    MarkDirty(HUDMinimapFlag::Mode);
    if (auto* input = InputService::Instance()) input->SetIsTaskOpen(true);
    Show(false);
}

void HUDMinimap::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }

void HUDMinimap::OnInputBack(const InputBackEvent&) { Hide(false); }
