/*
 * Listens for user updates from initialisation to destruction, so the popup can close itself on
 * sign-in.
 */
#include "frontend/GuestBlockerPopup.h"

#include "core/EventManager.h"

void GuestBlockerPopup::OnInit() {
    UIPopup::OnInit();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &GuestBlockerPopup::OnUserUpdated);
        listening_ = true;
    }
}

void GuestBlockerPopup::OnDestroy() {
    UIPopup::OnDestroy();
    // The bus may already be gone during shutdown, so its existence is checked before it is
    // fetched.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &GuestBlockerPopup::OnUserUpdated);
    listening_ = false;
}
