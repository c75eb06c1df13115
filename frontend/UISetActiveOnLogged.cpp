/*
 * Keeps an element's visibility in step with the login state, refreshing it when enabled and on
 * each user update event while the listener is registered.
 */
#include "frontend/UISetActiveOnLogged.h"

#include "core/EventManager.h"
#include "online/UserService.h"

void UISetActiveOnLogged::OnInit() {
    UIComponent::OnInit();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &UISetActiveOnLogged::OnUserUpdated);
        listening_ = true;
    }
}

void UISetActiveOnLogged::OnEnable() { Refresh(); }

void UISetActiveOnLogged::OnDestroy() {
    UIComponent::OnDestroy();
    // Checking HasInstance avoids asking for an event bus that is already gone during teardown.
    if (listening_ && Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &UISetActiveOnLogged::OnUserUpdated);
    listening_ = false;
}

void UISetActiveOnLogged::Refresh() {
    // A missing user service counts as signed out, so the element is hidden.
    UserService* users = Singleton<UserService>::HasInstance() ? UserService::Instance() : nullptr;
    if (users && users->IsLoggedIn())
        Show(false);
    else
        Hide(false);
}
