/*
 * Defines the plain structs that carry match news from the code that raises it to its listeners. A
 * sender fills the fields and raises the event, as SetFakeTasks does with
 * GamePlayerTaskUpdatedEvent, and a listener such as GamePlayer reads them in its handler. Some
 * events name a player by id and others by pointer. The pointers are borrowed: an event owns
 * nothing it points to, so a listener that keeps one must allow for the object being destroyed
 * later.
 */
#pragma once
// Events raised by and about player objects.
#include <cstdint>
#include <string>

#include <map>
#include <vector>

#include "core/GameEvent.h"
#include "core/data/DataFishingType.h"
#include "match/MatchTypes.h"
#include "match/payloads/LocalPlayerFishingCollectionItem.h"
#include "match/payloads/LocalPlayerFishingInventory.h"
#include "match/payloads/LocalPlayerFishingInventoryItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalMurderedBody;
class LocalPlayerTask;

struct GamePlayerFoundEvent : GameEvent {
    GamePlayer* player = nullptr;
};
struct GamePlayerGoneEvent : GameEvent {
    GamePlayer* player = nullptr;
};
struct GamePlayerAssignedEvent : GameEvent {
    GamePlayer* player = nullptr;
};
// Mirrors GamePlayerCooldowns except for chatMessageAvailableAt, which the client works out
// itself.
struct GamePlayerCooldownsUpdatedEvent : GameEvent {
    uint64_t meetingAvailableAt = 0;
    uint64_t turncloakMurderAvailableAt = 0;
    uint64_t turncloakSabotageAvailableAt = 0;
    uint64_t turncloakBlindAvailableAt = 0;
    int32_t turncloakBlindsRemaining = 0;
};
struct GamePlayerChatMessageReceivedEvent : GameEvent {
    uint8_t playerId = 0;
    std::string message;
};
// Describes the local player, yet GamePlayer acts on it in the other players' objects: a living
// Turncloak or Sheriff turns them into murder targets.
struct GameLocalPlayerStateUpdatedEvent : GameEvent {
    bool isLeader = false;
    bool isTurncloak = false;
    bool isDead = false;
    bool isJester = false;
    bool isSheriff = false;
};
struct GamePlayerConfigEvent : GameEvent {
    uint8_t id = 0;
};
// GamePlayer compares playerId with its own id, so only the killer's object plays the attack.
struct GamePlayerMurderedEvent : GameEvent {
    uint8_t playerId = 0;  // the killer
    uint8_t targetId = 0;  // the victim
    GameMurderType killType = GameMurderType::Player;
    LocalMurderedBody* murderedBody = nullptr;  // none for an abduction
};
// When SetFakeTasks raises this, the player's task map owns the task; storing another under the
// same id destroys it.
struct GamePlayerTaskUpdatedEvent : GameEvent {
    LocalPlayerTask* task = nullptr;
};
struct OnVentIdUpdatedEvent : GameEvent {
    uint8_t playerId = 0;
    uint8_t oldVentId = 0;
    uint8_t newVentId = 0;
    bool wasOutside = true;
    bool isLocalPlayer = false;
    bool playAnimation = false;
};
struct GameStatusMessageEvent : GameEvent {
    std::string message;
    float displayTime = 1.0f;
    float delay = 0.0f;
    bool animate = true;
    bool isSpriteAnimation = false;
};

// Fishing and quests.
struct GamePlayerFishStateUpdatedEvent : GameEvent {
    GamePlayer* player = nullptr;
    bool isFishing = false;
};
struct GamePlayerFishBaitedEvent : GameEvent {
    GamePlayer* player = nullptr;
    uint8_t fishId = 0;
    float fishWeight = 0;
};
struct GamePlayerFishHookedEvent : GameEvent {
    GamePlayer* player = nullptr;
    uint8_t fishId = 0;
    float fishWeight = 0;
    uint64_t expiresAt = 0;
};
struct GamePlayerFishCaughtEvent : GameEvent {
    GamePlayer* player = nullptr;
    uint8_t fishId = 0;
    float fishWeight = 0;
};
// The collections are the player's own objects.
struct LocalPlayerFishingUpdatedEvent : GameEvent {
    int32_t fishingLevel = 0;
    int32_t fishingExperience = 0;
    int32_t fishingCredits = 0;
    // Points at live data, not a snapshot, so changes made after the event is raised show through.
    LocalPlayerFishingInventory* fishingInventory = nullptr;
    std::map<DataFishingType, uint8_t>* fishingEquipped = nullptr;
    std::map<uint8_t, LocalPlayerFishingCollectionItem>* fishingCollection = nullptr;
};
// Whether the local player stands in a safe zone of the fishing map.
struct LocalPlayerFishingInSafeZoneEvent : GameEvent {
    bool isPlayerInSafeZone = false;
};
struct LocalPlayerQuestUpdatedEvent : GameEvent {
    int32_t questId = 0;
    int32_t value = 0;
    int32_t required = 0;
    bool isCompleted = false;
    bool hasClaimed = false;
};

// Raised by others about the player, and requests the local player sends on.
struct GamePlayerFishLostEvent : GameEvent {
    GamePlayer* player = nullptr;
};
// Carries its own copy of the map, so it stays valid after the sender's map is gone.
struct GamePlayerFishBuyItem : GameEvent {
    std::map<uint8_t, int32_t> itemToBuy;
};
struct GamePlayerSellFishingItems : GameEvent {
    // Not copied: the sender must keep the vector alive and unchanged while listeners read it.
    const std::vector<LocalPlayerFishingInventoryItem>* itemsToSell = nullptr;
};
struct GamePlayerFishingItemEquipEvent : GameEvent {
    uint8_t itemToEquip = 0;
};
struct GamePlayerReleaseFishEvent : GameEvent {
    uint8_t id = 0;
    float weight = 0;
};
struct GamePlayerClaimQuestRewardsEvent : GameEvent {
    int32_t questId = 0;
};
