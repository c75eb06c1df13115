#pragma once
// Every popup is opened by raising one of these on the event bus.
#include <functional>
#include <string>

#include "core/GameEvent.h"
#include "ui/PopupType.h"

class UIPopup;

// Open the popup of that type without payload.
struct ShowPopupEvent : GameEvent {
    PopupType popupType = PopupType::None;
};

// Base of the typed requests: T is the request class itself, whose own fields are the payload.
template <class T>
struct ShowPopupWithTypeEvent : GameEvent {
    PopupType popupType = PopupType::None;
};

// Raised by every popup when it closes.
struct ClosePopupEvent : GameEvent {
    UIPopup* popup = nullptr;
};

// Request for the confirmation popup; the texts come translated.
struct PopupConfirmationEvent : ShowPopupWithTypeEvent<PopupConfirmationEvent> {
    std::string title;
    std::string description;
    std::string confirmButtonText = "Confirm";
    std::string cancelButtonText = "Cancel";
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
};

// Raised by the game runner at match transitions; the in-match panels close on it.
struct GameHideAllPopupsEvent : GameEvent {};
