#pragma once
// The player's intentions, raised by the input contexts and the HUD on the event bus.
#include <cstdint>
#include <string>

#include "core/GameEvent.h"

// Escape: open popups, task and HUD widgets close or step back.
struct InputBackEvent : GameEvent {};
// Return / keypad Enter, or the chat button: text fields submit.
struct InputEnterEvent : GameEvent {};
// The kill action picked a victim.
struct InputMurderPlayerEvent : GameEvent {
    uint8_t targetId = 0;
};
// The report action picked a body (its victim's id).
struct InputReportBodyEvent : GameEvent {
    uint8_t targetId = 0;
};
struct InputBlindNearbyPlayersEvent : GameEvent {};
struct InputCallMeetingEvent : GameEvent {};
// A vote; 0 skips.
struct InputCastVoteEvent : GameEvent {
    uint8_t targetId = 0;
};
struct InputKickPlayerEvent : GameEvent {
    uint8_t targetId = 0;
};
// Already censored.
struct InputSendChatMessageEvent : GameEvent {
    std::string message;
};
struct InputStartRoundEvent : GameEvent {};
struct InputTriggerSabotageEvent : GameEvent {
    uint8_t sabotageId = 0;
};
struct InputCastEnterVentEvent : GameEvent {
    uint8_t ventId = 0;
};
struct InputCastLeaveVentEvent : GameEvent {
    uint8_t ventId = 0;
};
struct InputCastTravelVentEvent : GameEvent {
    uint8_t ventId = 0;
};
struct InputCastEnterCameraNetworkEvent : GameEvent {
    uint8_t cameraNetwork = 0;
};
struct InputCastLeaveCameraNetworkEvent : GameEvent {
    uint8_t cameraNetwork = 0;
};
struct InputOpenAdminMapEvent : GameEvent {};
struct InputOpenEmoteMenuEvent : GameEvent {};
// Emote slot 0 to 3.
struct InputEmoteDanceTrigger : GameEvent {
    int32_t emoteDanceIndex = 0;
};
struct InputVoteWidgetOpenEvent : GameEvent {
    uint8_t playerId = 0;
};
struct InputVoteWidgetCloseEvent : GameEvent {};
