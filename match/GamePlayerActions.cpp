/*
 * Turns input, fishing, quest and cosmetic events into named server messages, and moves the outfit
 * between the user service, this player and the server. ListenToActions connects the handlers to
 * the event manager; since each listening player object hears the same event, the handlers defined
 * here first make sure that they run on the local player. Most of them only send and leave local
 * state alone. The cosmetic ones update looks first and then send the complete config, an order
 * that matters because SendPlayerConfig reads looks.
 */
#include "match/GamePlayer.h"

#include "characters/CharacterBody.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/data/DefaultCosmetics.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "match/CamerasRoomEvents.h"
#include "online/UserService.h"

// Has no ownership check, unlike SavePlayerEquipment: called on a remote player it would put this
// user's outfit on somebody else, so the caller has to choose the right object. Without a user
// service the player keeps its present looks.
void GamePlayer::LoadPlayerConfig() {
    auto* users = UserService::Instance();
    if (!users) return;
    SetBodyEquipment(users->GetBodyGender(), users->GetBodyEquippment());
    SetPlayerPet(users->GetPetId());
    SetPlayerEmotes(&users->GetEmotesEquipped());
}

// Clothes and emotes come from the body character if there is one, while gender and pet come from
// looks in either case.
void GamePlayer::SavePlayerEquipment() {
    if (!IsLocalPlayer()) return;
    auto* users = UserService::Instance();
    if (!users) return;
    std::map<DataCosmeticType, int32_t> equipped;
    // The body character wears what was applied; without one, the player's own record.
    auto* character = bodyCharacter.Get();
    const auto& worn = character ? character->GetCosmeticEquipped() : looks.bodyEquippment;
    // Slots without a cosmetic are left out, so the store receives only real ids. A hat with id 12
    // and empty pants give a map with the single entry hat to 12.
    for (const auto& [type, cosmetic] : worn)
        if (cosmetic) equipped[type] = cosmetic->id;
    std::vector<int32_t> emotes = looks.emotesIds;
    if (character) {
        // The body's emotes replace the list taken from looks, and the result is applied to the
        // player before it is stored, so that both get the same list.
        emotes.assign(character->emotesEquipped.begin(), character->emotesEquipped.end());
        SetPlayerEmotes(&emotes);
    }
    users->SetUserBodyEquippment(looks.bodyGender, equipped, looks.petId, &emotes);
}

// The sound and the message follow at once, without waiting for the server to confirm the task.
void GamePlayer::OnTaskCompleted(int32_t taskId) {
    if (!IsLocalPlayer()) return;
    networkObject.Send("CompleteTask", taskId);
    if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/SFX/SFX_MinigameSuccess", AudioType::Effect, 1.0f);
    GameStatusMessageEvent e;
    e.message = "TaskCompleted";
    e.isSpriteAnimation = true;
    e.delay = 0.25f;
    RaiseEvent(e);
}

// Without a logged-in user there is no key to offer, so nothing is sent. Otherwise the result is
// that of the send, not the server's verdict on the key.
bool GamePlayer::SendAuthorizationKey() {
    auto* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) return false;
    return networkObject.Send("AuthWithKey", users->GetUserKey());
}

// Sends the whole outfit each time, not just the changed slot. The arguments are told apart by
// position, so adding or moving one has to be matched by whoever receives UpdateConfig.
bool GamePlayer::SendPlayerConfig() {
    namespace D = DefaultCosmetics;
    // Falls back both when the type has no entry and when its entry is null. A hat with id 12
    // sends 12; with no hat, D::kHat goes out.
    auto slot = [this](DataCosmeticType type, int32_t fallback) {
        auto it = looks.bodyEquippment.find(type);
        return it != looks.bodyEquippment.end() && it->second ? it->second->id : fallback;
    };
    auto* users = UserService::Instance();
    std::string userName = users ? users->GetUserName() : name;
    // The skin id travels as a single byte and must stay within 0 to 255, since 256 would arrive
    // as 0. The other slots keep their full width.
    return networkObject.Send("UpdateConfig", userName, looks.colorId, static_cast<uint8_t>(looks.bodyGender),
                              static_cast<uint8_t>(slot(DataCosmeticType::Skin, D::kSkin)),
                              slot(DataCosmeticType::Hair, D::kMaleHair), slot(DataCosmeticType::Hat, D::kHat),
                              slot(DataCosmeticType::Torso, D::kTorso), slot(DataCosmeticType::Pants, D::kPants),
                              slot(DataCosmeticType::Shoes, D::kShoes), slot(DataCosmeticType::Backpack, D::kBack),
                              slot(DataCosmeticType::Face, D::kFace), slot(DataCosmeticType::Mouth, D::kMouth),
                              slot(DataCosmeticType::Eyes, D::kEyes), slot(DataCosmeticType::Lips, D::kLips),
                              slot(DataCosmeticType::Eyebrows, D::kEyebrow), looks.petId);
}

void GamePlayer::ListenToActions(bool on) {
    // Registering twice would call each handler twice and so send each request twice.
    if (on == listening_) return;
    // When switching off during shutdown the manager may already be gone; asking HasInstance()
    // first avoids going through Instance() for it.
    if (!on && !Singleton<EventManager>::HasInstance()) return;
    auto* ev = EventManager::Instance();
    if (!ev) return;
    // Set only after both exits above, so a call that found no manager can simply be repeated
    // later.
    listening_ = on;
    // One list serves both directions, so whatever is added is also removed. The lambda is generic
    // because each handler takes a different event type.
    auto apply = [&](auto method) {
        if (on)
            ev->AddListener(this, method);
        else
            ev->RemoveListener(this, method);
    };
    apply(&GamePlayer::OnGameStateUpdated);
    apply(&GamePlayer::OnGameRoundStarted);
    apply(&GamePlayer::OnGamePlayerStateUpdated);
    apply(&GamePlayer::OnGamePlayerMurdered);
    apply(&GamePlayer::OnFishBuyItem);
    apply(&GamePlayer::OnSellFishingItems);
    apply(&GamePlayer::OnClaimQuestRewards);
    apply(&GamePlayer::OnFishingItemEquip);
    apply(&GamePlayer::OnReleaseFish);
    apply(&GamePlayer::OnGameMapSabotageTriggered);
    apply(&GamePlayer::OnGameMapSabotageDeactivated);
    apply(&GamePlayer::OnGameConfigUpdated);
    apply(&GamePlayer::OnInputStartRound);
    apply(&GamePlayer::OnInputReportBody);
    apply(&GamePlayer::OnInputCallMeeting);
    apply(&GamePlayer::OnInputCastVote);
    apply(&GamePlayer::OnInputMurderPlayer);
    apply(&GamePlayer::OnInputBlindNearbyPlayers);
    apply(&GamePlayer::OnInputTravelVent);
    apply(&GamePlayer::OnInputEnterVent);
    apply(&GamePlayer::OnInputLeaveVent);
    apply(&GamePlayer::OnInputSendChatMessage);
    apply(&GamePlayer::OnInputKickPlayer);
    apply(&GamePlayer::OnInputEmote);
    apply(&GamePlayer::OnInputUnstickPlayer);
    apply(&GamePlayer::OnCamerasRoomOpened);
    apply(&GamePlayer::OnCamerasRoomClosed);
    apply(&GamePlayer::OnUserUpdated);
    apply(&GamePlayer::OnCosmeticEquipped);
    apply(&GamePlayer::OnOutfitEquipped);
    apply(&GamePlayer::OnPetUpdated);
    apply(&GamePlayer::OnEmotesUpdated);
    apply(&GamePlayer::OnGameEventTriggered);
}

void GamePlayer::OnInputStartRound(const InputStartRoundEvent&) {
    if (IsLocalPlayer()) networkObject.Send("StartRound");
}
void GamePlayer::OnInputMurderPlayer(const InputMurderPlayerEvent& e) {
    if (IsLocalPlayer() && !effects.isAffectedByStickyBugs) networkObject.Send("MurderPlayer", e.targetId);
}
void GamePlayer::OnInputReportBody(const InputReportBodyEvent& e) {
    if (IsLocalPlayer() && !effects.isAffectedByStickyBugs) networkObject.Send("ReportBody", e.targetId);
}
void GamePlayer::OnInputCallMeeting(const InputCallMeetingEvent&) {
    if (IsLocalPlayer()) networkObject.Send("CallMeeting");
}
void GamePlayer::OnInputCastVote(const InputCastVoteEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("CastVote", e.targetId);
}
// At a cooldown of 0.2 nothing is sent; at 0 or below the request goes out.
void GamePlayer::OnInputEnterVent(const InputCastEnterVentEvent& e) {
    if (IsLocalPlayer() && !(ventExitCooldown > 0)) networkObject.Send("EnterVent", e.ventId);
}
// Uses the same EnterVent message with the new vent's id, but skips the cooldown, so moving on
// between vents is not held up.
void GamePlayer::OnInputTravelVent(const InputCastTravelVentEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("EnterVent", e.ventId);
}
void GamePlayer::OnInputLeaveVent(const InputCastLeaveVentEvent&) {
    if (IsLocalPlayer() && !(ventExitCooldown > 0)) networkObject.Send("LeaveVent");
}
void GamePlayer::OnInputSendChatMessage(const InputSendChatMessageEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("SendChatMessage", e.message);
}
void GamePlayer::OnInputKickPlayer(const InputKickPlayerEvent& e) {
    if (IsLocalPlayer() && isLeader) networkObject.Send("KickPlayer", e.targetId);
}
// The conditions come before the haptic pulse, so a dead player or one without the role feels
// nothing.
void GamePlayer::OnInputBlindNearbyPlayers(const InputBlindNearbyPlayersEvent&) {
    if (!IsLocalPlayer() || isDead || !IsTurncloak()) return;
    PlayHaptic(haptics::HapticType::MediumImpact);
    networkObject.Send("BlindNearbyPlayers");
}

void GamePlayer::OnInputUnstickPlayer(const OnUnstickPlayerEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("UnstickPlayer", e.playerId);
}
void GamePlayer::OnInputEmote(const InputEmoteDanceTrigger& e) {
    auto* character = bodyCharacter.Get();
    // The body check has to stay ahead of the lookup below, which uses the pointer.
    if (!IsLocalPlayer() || !character || isDead || effects.isAffectedByStickyBugs || fishing.isFishing) return;
    int32_t emote = character->GetEmoteDanceIdAtIndex(e.emoteDanceIndex);
    // An index without an emote yields -1, which must not reach the server.
    if (emote != -1) networkObject.Send("PerformEmote", emote);
}
void GamePlayer::OnFishBuyItem(const GamePlayerFishBuyItem& e) {
    if (!IsLocalPlayer()) return;
    // One message per entry; an empty purchase sends nothing.
    for (const auto& [item, quantity] : e.itemToBuy) networkObject.Send("BuyFishingItem", item, quantity);
}
void GamePlayer::OnSellFishingItems(const GamePlayerSellFishingItems& e) {
    if (!IsLocalPlayer() || !e.itemsToSell) return;
    const auto items = *e.itemsToSell;  // a listener may change the list meanwhile
    for (const auto& item : items) networkObject.Send("SellFishingItem", item.itemId, item.weight, item.quantity);
}
void GamePlayer::OnFishingItemEquip(const GamePlayerFishingItemEquipEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("EquipFishingItem", e.itemToEquip);
}
void GamePlayer::OnReleaseFish(const GamePlayerReleaseFishEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("ReleaseFish", e.id, e.weight);
}
void GamePlayer::OnClaimQuestRewards(const GamePlayerClaimQuestRewardsEvent& e) {
    if (IsLocalPlayer()) networkObject.Send("ClaimQuestRewards", e.questId);
}

void GamePlayer::OnUserUpdated(const UserUpdatedEvent& e) {
    if (!IsLocalPlayer() || !e.user) return;
    if (e.user->friend_code == lastUsername) return;
    // Remembered before sending, so further updates with the same code, such as a change to other
    // user data, do not send the config again.
    lastUsername = e.user->friend_code;
    SendPlayerConfig();
}
void GamePlayer::OnCosmeticEquipped(const LocalPlayerCosmeticEquippedEvent& e) {
    if (!IsLocalPlayer()) return;
    looks.bodyGender = e.gender;
    auto* data = DataService::Instance();
    // Only slots that already have an entry are replaced; a cosmetic of another type is not added.
    // An unknown id changes no slot, but the gender set above is still sent.
    if (auto cosmetic = data ? data->GetCosmeticById(e.id) : nullptr)
        if (auto it = looks.bodyEquippment.find(cosmetic->type); it != looks.bodyEquippment.end())
            it->second = cosmetic;
    SendPlayerConfig();
}
void GamePlayer::OnOutfitEquipped(const LocalPlayerOutfitEquippedEvent& e) {
    if (!IsLocalPlayer()) return;
    // Types missing from the outfit keep what they have, and the config goes out once after the
    // loop rather than once per piece.
    for (const auto& cosmetic : e.outfit)
        if (cosmetic)
            if (auto it = looks.bodyEquippment.find(cosmetic->type); it != looks.bodyEquippment.end())
                it->second = cosmetic;
    SendPlayerConfig();
}
void GamePlayer::OnPetUpdated(const LocalPlayerPetUpdatedEvent& e) {
    if (!IsLocalPlayer()) return;
    int32_t before = looks.petId;
    SetPlayerPet(e.petId);
    // Compares what SetPlayerPet left in looks, not the requested id, so choosing the current pet
    // again sends nothing.
    if (looks.petId != before) SendPlayerConfig();
}
void GamePlayer::OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e) {
    if (!IsLocalPlayer()) return;
    // Has to come before the save, which reads the emotes back from the player. They are not part
    // of UpdateConfig, so the change goes to the user's store instead of a config message.
    SetPlayerEmotes(&e.emotesIds);
    SavePlayerEquipment();
}
