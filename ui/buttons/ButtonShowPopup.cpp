/*
 * Sends a ShowPopupEvent through the EventManager on a click, or nothing when there is no manager.
 * The type is written again each time, so a later change of popupToShow takes effect.
 */
#include "ui/buttons/ButtonShowPopup.h"

#include "core/EventManager.h"
#include "platform/engine/GameObject.h"

void ButtonShowPopup::OnStart() {
    button = GetGameObject().GetComponent<ui::Button>();
    ui::Button* b = button.Get();
    if (!b) return;
    engine::Ref<ButtonShowPopup> self(this);
    b->onClick.AddListener([self] {
        if (ButtonShowPopup* p = self.Get()) p->OnShowPopup();
    });
}

void ButtonShowPopup::OnShowPopup() {
    if (!showPopupEvent) showPopupEvent.emplace();
    showPopupEvent->popupType = popupToShow;
    if (!Singleton<EventManager>::HasInstance()) return;
    if (EventManager* bus = EventManager::Instance()) bus->Trigger(*showPopupEvent);
}
