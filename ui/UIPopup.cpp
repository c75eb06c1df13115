/*
 * Connects a widget's showing and hiding to input and the event bus. Opening sets the input
 * service's popup flag and subscribes to the back key; closing clears the flag, announces the
 * popup and unsubscribes.
 */
#include "ui/UIPopup.h"

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "ui/PopupEvents.h"

void UIPopup::Show(bool skipAnimation) {
    UIWidget::Show(skipAnimation);
    if (Singleton<InputService>::HasInstance())
        if (InputService* input = InputService::Instance()) input->SetIsPopupOpen(true);
    OnOpen();
}

void UIPopup::Hide(bool skipAnimation) {
    UIWidget::Hide(skipAnimation);
    if (Singleton<InputService>::HasInstance())
        if (InputService* input = InputService::Instance()) input->SetIsPopupOpen(false);
    OnClose();
}

void UIPopup::OnOpen() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &UIPopup::HandleInputBack);
}

// Called as soon as the hide has been requested, so with an animation the popup may still be on
// screen when listeners get the event.
void UIPopup::OnClose() {
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    ClosePopupEvent e;
    e.popup = this;
    bus->Trigger(e);
    bus->RemoveListener(this, &UIPopup::HandleInputBack);
}

void UIPopup::OnInputBack(const InputBackEvent&) {
    if (canHideWithBack) Hide(false);
}

void UIPopup::OnUpdate() {
    UIWidget::OnUpdate();
    OnPopupUpdate();
}

// A popup destroyed while open never went through Hide, and its subscription would otherwise
// outlive it.
void UIPopup::OnDestroy() {
    UIWidget::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &UIPopup::HandleInputBack);
}
