#pragma once
// The JSON records carried by GameEventTriggeredEvent.eventData (keys equal field names).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// BodyReported (3): who reported the body.
struct GameEventDataBodyReported {
    uint8_t reporterId = 0;
    // The record, or nullopt with `error` saying why (not JSON, field missing or out of range).
    static std::optional<GameEventDataBodyReported> FromJson(std::string_view json, std::string& error);
};

// MeetingCalled (4): who called the meeting.
struct GameEventDataMeetingCalled {
    uint8_t callerId = 0;
    static std::optional<GameEventDataMeetingCalled> FromJson(std::string_view json, std::string& error);
};
