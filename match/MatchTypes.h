#pragma once
// Enumerations of the match, carried as bytes on the wire.
#include <cstdint>

enum class GameState : uint8_t { Initializing = 0, Lobby = 1, InGame = 2, MeetingReport = 3, MeetingEmergency = 4 };
enum class GameMode : uint8_t { Core = 1, HideAndSeek = 2, Hangout = 3, Fishing = 4 };
enum class GameEventType : uint8_t {
    RoundDataAssigned = 1,
    FadeToBlack = 2,
    BodyReported = 3,
    MeetingCalled = 4,
    MeetingPlayCinematic = 5,
    MonsterUnleash = 6,
};
enum class TaskProgressType : uint8_t { Disable = 0, Snap = 1, RealTime = 2, Meeting = 3 };
enum class GameDoorState : uint8_t { Closed = 0, Open = 1, Jammed = 2 };
// Role bit flags.
enum class GamePlayerRole : uint8_t { None = 0, Crewmate = 2, Turncloak = 4, Jester = 8, Sheriff = 16 };
// How a player was killed (the wire's killedBy).
enum class GameMurderType : uint8_t { Player = 0, AlienAbduction = 1, Monster = 2 };
