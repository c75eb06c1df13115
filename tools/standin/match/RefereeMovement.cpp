/*
 * Works out player movement on an engine of its own, where each player is a bare object driven by
 * a LocalPlayerMovementHandler. OnInput hands encoded frames to the handler; Step advances all
 * players by one fixed step, carries them across teleporter pads and publishes the network fields
 * that changed. SetMap builds the scene and fills the tables of doors, vents and pads that other
 * methods look up. Scene objects are built, stepped and destroyed with this engine made current by
 * a scope, and calls for an id have no effect until Add has created its player.
 */
#include "tools/standin/match/RefereeMovement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "match/GamePlayer.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/MatchTemplates.h"
#include "match/MatchTypes.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "platform/engine/CurrentEngineScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTeleporter.h"
#include "world/LocalMapVent.h"
#include "world/MapLayout.h"
#include "world/MapLayoutBuilder.h"

namespace standin {

namespace {

// A component added while its object is built, left disabled: its fields and calls serve the
// movement handler, its scene reactions (sounds, events, the camera) stay off.
template <class T>
T* AddInert(engine::Engine& e, engine::GameObject& go) {
    T* c = nullptr;
    e.Build([&] {
        c = go.AddComponent<T>();
        c->SetEnabled(false);
    });
    return c;
}

// The client's player object as far as movement goes: the three poses, the moved body on the
// player layer with the template's collider.
GamePlayer* MakePlayer(engine::Engine& e, uint8_t id) {
    engine::GameObject* root = e.CreateObject("Player" + std::to_string(id));
    auto child = [root](const char* name) { return engine::GameObject::Create(name, &root->GetTransform()); };
    engine::GameObject* local = child("State(Local)");
    local->SetLayer(physics::layer::Player);
    local->AddComponent<physics::Rigidbody>();
    local->AddComponent<physics::CapsuleCollider>()->radius = MatchTemplates::kPlayerBodyRadius;
    child("State(Predicted)");
    child("State(Server)");
    GamePlayer* player = AddInert<GamePlayer>(e, *root);
    player->id = id;
    player->networkObject.SetServerRole(true);
    return player;
}

}  // namespace

RefereeMovement::RefereeMovement(Publish publish) : publish_(std::move(publish)) {
    // The engine is current only while this works: the thread's own engine stays current.
    engine::CurrentEngineScope scope(nullptr);
    // The engine's default fixed step is the client's.
    engine::EngineConfig config;
    config.randomSeed = 1;
    engine_ = std::make_unique<engine::Engine>(config);
    engine::GameObject* runner = engine_->CreateObject("Runner");
    runner_ = AddInert<GameRunner>(*engine_, *runner);
    runner_->NetworkStart();
}

RefereeMovement::~RefereeMovement() {
    engine::CurrentEngineScope scope(engine_.get());
    // The handlers refer to GamePlayer components that live in the engine, so they are destroyed
    // while it still exists and is current.
    players_.clear();
    engine_.reset();
}

float RefereeMovement::FixedStep() const { return engine_->GetTime().FixedDeltaTime(); }

void RefereeMovement::SetRules(uint8_t mode, float speedModifier) {
    runner_->settings.mode = static_cast<GameMode>(mode);
    runner_->settings.speedModifier = speedModifier;
}

void RefereeMovement::SetMap(std::shared_ptr<const MapLayout> layout, bool withLobby) {
    engine::CurrentEngineScope scope(engine_.get());
    if (mapRoot_) {
        mapRoot_->SetActive(false);
        engine_->Destroy(mapRoot_);
        mapRoot_ = nullptr;
    }
    // These tables hold pointers into the old map and values taken from it, so they are emptied
    // even when no new layout follows.
    doors_.clear();
    vents_.clear();
    sabotageDoors_.clear();
    pads_.clear();
    // The stored pad numbers belong to the old list. With -1, a player who already stands on a pad
    // of the new map can be carried by the next Step.
    for (auto& [id, body] : players_) body.pad = -1;
    layout_ = std::move(layout);
    if (!layout_) return;
    mapRoot_ = engine_->CreateObject("Map");
    engine::GameObject* built = engine::GameObject::Create(layout_->sku, &mapRoot_->GetTransform());
    engine_->Build([&] { MapLayoutBuilder::Build(*layout_, *built); });
    // Doors and vents are numbered as the client's map numbers them: in hierarchy order.
    uint8_t next = 1;
    for (LocalMapDoor* door : built->GetComponentsInChildren<LocalMapDoor>()) {
        door->id = next;
        door->Init();
        door->SetState(door->state, true);
        doors_[next++] = door;
    }
    next = 1;
    // Vents count from 1, because a vent of 0 in Flags means that the player is in none.
    for (LocalMapVent* vent : built->GetComponentsInChildren<LocalMapVent>()) {
        vents_[next++] = vent->GetTransform().Position();
    }
    next = 1;
    for (LocalMapSabotage* sabotage : built->GetComponentsInChildren<LocalMapSabotage>()) {
        auto& doors = sabotageDoors_[next++];
        // This copies ids that the door loop assigned, so it must run after that loop. References
        // that resolve to no door are left out.
        for (const auto& door : sabotage->targetDoors)
            if (const LocalMapDoor* d = door.Get()) doors.push_back(d->id);
    }
    const auto teleporters = built->GetComponentsInChildren<LocalMapTeleporter>();
    for (LocalMapTeleporter* t : teleporters) {
        Pad pad;
        pad.at = t->GetTransform().Position();
        pad.half = {t->boxSize.x / 2, 0, t->boxSize.z / 2};
        auto target = std::find(teleporters.begin(), teleporters.end(), t->Target());
        if (target != teleporters.end()) {
            // One pad is pushed per teleporter, so an index into teleporters also fits pads_, even
            // for a target not yet pushed: pad 0 can name target 2 while pads_ is still empty.
            pad.target = int(target - teleporters.begin());
            pad.exit = LocalMapTeleporter::GetRotationForDirection((*target)->Direction());
        }
        pads_.push_back(pad);
    }
    // The lobby is built after the numbering and under its own object, so a door or vent inside it
    // cannot shift the map's numbers.
    if (withLobby && !layout_->lobby.empty()) {
        engine::GameObject* lobby = engine::GameObject::Create("Lobby", &mapRoot_->GetTransform());
        engine_->Build([&] { MapLayoutBuilder::BuildLobby(*layout_, *lobby); });
    }
}

void RefereeMovement::SetDoor(uint8_t door, uint8_t state) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = doors_.find(door);
    if (it == doors_.end() || state > static_cast<uint8_t>(GameDoorState::Jammed)) return;
    it->second->SetState(static_cast<GameDoorState>(state), true);
}

void RefereeMovement::ResetDoors() {
    engine::CurrentEngineScope scope(engine_.get());
    for (auto& [id, door] : doors_) door->Reset();
}

std::optional<net::Vector3> RefereeMovement::VentPosition(uint8_t vent) const {
    auto it = vents_.find(vent);
    if (it == vents_.end()) return std::nullopt;
    return it->second;
}

std::vector<uint8_t> RefereeMovement::SabotageDoors(uint8_t sabotage) const {
    auto it = sabotageDoors_.find(sabotage);
    return it == sabotageDoors_.end() ? std::vector<uint8_t>{} : it->second;
}

void RefereeMovement::Add(uint8_t id, const net::Vector3& position) {
    engine::CurrentEngineScope scope(engine_.get());
    // Adding an id that is already present replaces its body, so its flags and teleport count
    // start afresh.
    Remove(id);
    Body body;
    body.player = MakePlayer(*engine_, id);
    body.player->networkObject.ApplyFields(1u << GamePlayerNetworkObject::Position, {net::Value(position)});
    body.handler = std::make_unique<LocalPlayerMovementHandler>(*body.player);
    body.handler->OnNetworkStart();
    // The starting fields count as already published, so the first Step reports only what differs
    // from them.
    body.published = body.player->networkObject.Fields();
    players_[id] = std::move(body);
}

void RefereeMovement::Remove(uint8_t id) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = players_.find(id);
    if (it == players_.end()) return;
    // The handler refers to the player, so it has to go before the player's object does.
    it->second.handler.reset();
    engine::GameObject& go = it->second.player->GetGameObject();
    go.SetActive(false);
    engine_->Destroy(&go);
    players_.erase(it);
}

void RefereeMovement::OnInput(uint8_t id, const std::vector<uint8_t>& bytes) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = players_.find(id);
    if (it != players_.end()) it->second.handler->OnFrameData(bytes);
}

// False only for a readable frame that lies too far ahead; an unknown player or bytes that fail to
// decode give true.
bool RefereeMovement::LandsOnItsFrame(uint8_t id, const std::vector<uint8_t>& bytes) const {
    auto it = players_.find(id);
    if (it == players_.end()) return true;
    uint32_t number = 0;
    try {
        number = MatchPayloadCodec::DecodeInputFrame(bytes).frameNumber;
    } catch (const std::exception&) {
        return true;
    }
    // The frame is played on the step after the one before it.
    const uint32_t played = it->second.handler->CurrentLocalFrame();
    // Testing number <= played + 1 first keeps the unsigned subtraction from wrapping. With played
    // at 100, frame 101 is the next one and passes, while frame 105 skips 4 and passes only if
    // SERVER_MAX_FRAME_SKEW is at least 4.
    return number <= played + 1 || number - 1 - played <= LocalPlayerMovementHandler::SERVER_MAX_FRAME_SKEW;
}

void RefereeMovement::OnTeleportAcknowledged(uint8_t id, uint32_t teleportId) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = players_.find(id);
    if (it != players_.end()) it->second.handler->OnTeleportAcknowledged(teleportId);
}

// The returned id is the player's running teleport count. Step raises the same count when a pad
// carries the player, so both kinds share one sequence. An unknown player gives 0.
uint32_t RefereeMovement::Teleport(uint8_t id, const net::Vector3& position) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = players_.find(id);
    if (it == players_.end()) return 0;
    Body& body = it->second;
    body.handler->TeleportTo(position, body.handler->Rotation(), true);
    // Arriving on a pad counts as already standing on it, so the next Step does not send the
    // player onward.
    body.pad = PadAt(position);
    // The synced pose goes out with the next step, for those who join later.
    return ++body.teleports;
}

void RefereeMovement::SetFlags(uint8_t id, const Flags& flags) {
    engine::CurrentEngineScope scope(engine_.get());
    auto it = players_.find(id);
    if (it == players_.end()) return;
    Body& body = it->second;
    GamePlayer& p = *body.player;
    const bool wasDead = p.isDead;
    // The pause starts on entering and on leaving a vent, but not on moving from vent 3 to vent 5.
    // The test needs the old flags, so it must come before they are overwritten.
    if ((body.flags.vent != 0) != (flags.vent != 0)) p.ventExitCooldown = GamePlayer::kVentExitCooldown;
    body.flags = flags;
    p.isDead = flags.dead;
    p.effects.isAffectedByStickyBugs = flags.stuck;
    p.effects.isAffectedByParticleAccelerator = flags.accelerated;
    p.effects.isUnleash = flags.unleashed;
    p.isMovementLocked = flags.locked;
    p.inVentId = flags.vent;
    p.role = static_cast<GamePlayerRole>(flags.role);
    // The handler is told only when the value changes, and only after the new flags are in place.
    if (wasDead != flags.dead) body.handler->OnPlayerIsDeadUpdated(flags.dead);
}

void RefereeMovement::Step() {
    engine::CurrentEngineScope scope(engine_.get());
    const float step = FixedStep();
    for (auto& [id, body] : players_) {
        GamePlayer& p = *body.player;
        // The pad test below uses the position that this call produces, and publishing comes last
        // so that a pad jump can go out in the same step.
        body.handler->FixedStep();
        // The client counts the vent-exit pause down by frame; the authority by fixed step.
        if (p.ventExitCooldown > 0) p.ventExitCooldown = std::max(0.0f, p.ventExitCooldown - step);
        // A pad stepped onto carries the player to its target, where it stands until it steps off.
        const int pad = body.flags.vent ? -1 : PadAt(body.handler->Position());
        // Take pads 0 and 1 that lead to each other. Stepping onto 0 moves the player to 1 and
        // stores 1, so the next step sees no change and does not send them back. Stepping off
        // stores -1, after which stepping onto 1 again carries them to 0. Being in a vent also
        // stores -1, so coming out on top of a pad sets it off.
        if (pad >= 0 && pad != body.pad && pads_[size_t(pad)].target >= 0) {
            const Pad& from = pads_[size_t(pad)];
            const net::Vector3 to = pads_[size_t(from.target)].at;
            body.handler->TeleportTo(to, from.exit, true);
            padTeleports_.push_back({id, ++body.teleports, to, from.exit});
            body.pad = pads_[size_t(pad)].target;
        } else {
            body.pad = pad;
        }
        PublishChanges(id, body);
    }
}

int RefereeMovement::PadAt(const net::Vector3& position) const {
    // Edges are included, height is ignored, and where pads overlap the first in the list wins.
    for (size_t i = 0; i < pads_.size(); ++i) {
        const Pad& p = pads_[i];
        if (std::abs(position.x - p.at.x) <= p.half.x && std::abs(position.z - p.at.z) <= p.half.z) return int(i);
    }
    return -1;
}

std::vector<RefereeMovement::PadTeleport> RefereeMovement::TakePadTeleports() {
    std::vector<PadTeleport> out;
    // Jumps pile up over several steps until taken; the swap empties the list, so each one is
    // handed out once.
    out.swap(padTeleports_);
    return out;
}

void RefereeMovement::PublishChanges(uint8_t id, Body& body) {
    const net::Values& now = body.player->networkObject.Fields();
    std::vector<std::pair<size_t, net::Value>> changed;
    for (size_t i = 0; i < now.size() && i < body.published.size(); ++i)
        if (!(now[i] == body.published[i])) changed.emplace_back(i, now[i]);
    if (changed.empty()) return;
    // The new values are stored before the callback, and even when there is none, so a change is
    // not reported twice.
    body.published = now;
    if (publish_) publish_(id, std::move(changed));
}

net::Vector3 RefereeMovement::Position(uint8_t id) const {
    auto it = players_.find(id);
    // An unknown player gives a default vector, which the caller cannot tell from a real position
    // with the same values.
    if (it == players_.end()) return {};
    return it->second.handler->Position();
}

}  // namespace standin
