/*
 * Moves one player's body and keeps it in step with the networked object. For the local player,
 * FrameStep samples input on rendered frames, and FixedStep numbers it, sends it, plays it at once
 * and then compares the result with the server's pose. In the server role, FixedStep plays the
 * received frames and writes the resulting pose to the synced fields. Any other player is only
 * interpolated towards those fields. The local transform holds the simulated body, the predicted
 * one is drawn, and the server one follows the synced position.
 */
#include "match/LocalPlayerMovementHandler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "characters/BodyAnimator.h"
#include "platform/physics/Rigidbody.h"
#include "characters/CharacterBody.h"
#include "core/Logger.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/ServerValueChecks.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

namespace {

// All four components at zero describe no rotation at all, unlike identity, whose w is 1.
bool IsZero(const engine::Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

// Called on rendered frames, so it touches the object only when the state really changes. A
// missing transform is ignored.
void SetActive(engine::Transform* t, bool active) {
    if (t && t->GetGameObject().ActiveSelf() != active) t->GetGameObject().SetActive(active);
}

}  // namespace

LocalPlayerMovementHandler::LocalPlayerMovementHandler(GamePlayer& player) : player_(player) {
    // Starting dirty makes the first local fixed step send a frame even if the user has pressed
    // nothing.
    frame_.IsDirty(true);
    auto& root = player_.GetTransform();
    localTransform_ = root.Find("State(Local)");
    predictedTransform_ = root.Find("State(Predicted)");
    serverTransform_ = root.Find("State(Server)");

    auto& object = player_.networkObject;
    // The pose the object was created with is checked before anything is seeded from it; an
    // unusable rotation becomes identity and an unusable position the origin.
    if (IsZero(object.rotation()) || !ServerValueChecks::Rotation("ObjectCreate", object.rotation())) {
        writingSynced_ = true;
        object.ApplyFields(1u << GamePlayerNetworkObject::Rotation, {net::Value(engine::Quaternion::Identity())});
        writingSynced_ = false;
    }
    if (!ServerValueChecks::Position("ObjectCreate", object.position())) {
        writingSynced_ = true;
        object.ApplyFields(1u << GamePlayerNetworkObject::Position, {net::Value(engine::Vector3{})});
        writingSynced_ = false;
    }
    // Read after the repairs above, so OnFieldChanged has a usable pose to fall back on when a
    // later value fails its check.
    acceptedRemotePosition_ = object.position();
    acceptedRemoteRotation_ = object.rotation();
    const engine::Vector3 position = object.position();
    const engine::Quaternion rotation = object.rotation();
    PutBodyAt(position);
    if (auto* t = predictedTransform_.Get()) t->SetPosition(position);
    if (auto* t = serverTransform_.Get()) t->SetPosition(position);
    // Last and current start equal, so the first interpolation between them stands still instead
    // of sweeping in from the origin.
    lastLocalPosition_ = currentLocalPosition_ = position;
    lastLocalRotation_ = currentLocalRotation_ = rotation;
    predictedPositionInterpolator_ = MovementVector3Interpolator(position);
    serverPositionInterpolator_ = MovementVector3Interpolator(position);
    predictedRotationInterpolator_ = MovementQuaternionInterpolator(rotation);
}

LocalPlayerMovementHandler::~LocalPlayerMovementHandler() {
    // The listener captures this, so it must not outlive the handler. The flag keeps a handler
    // that never started from removing a listener it did not install.
    if (listening_) player_.networkObject.SetFieldListener(nullptr);
}

void LocalPlayerMovementHandler::OnNetworkStart() {
    listening_ = true;
    player_.networkObject.SetFieldListener([this](size_t field) { OnFieldChanged(field); });
}

bool LocalPlayerMovementHandler::IsLocal() const { return player_.IsLocalPlayer(); }

bool LocalPlayerMovementHandler::IsServerRole() const { return player_.networkObject.IsServer(); }

engine::Quaternion LocalPlayerMovementHandler::Tilt() {
    return engine::Quaternion::AngleAxis(LOCAL_BASE_ROTATION, engine::Vector3::Right());
}

uint32_t LocalPlayerMovementHandler::RemoteFrameNumber() const { return player_.networkObject.frame(); }

engine::Vector3 LocalPlayerMovementHandler::RemotePosition() const { return player_.networkObject.position(); }

engine::Quaternion LocalPlayerMovementHandler::RemoteRotation() const { return player_.networkObject.rotation(); }

// Where this side simulates the player, the simulated pose is the freshest; elsewhere only the
// synced one exists. Rotation follows the same rule.
engine::Vector3 LocalPlayerMovementHandler::Position() const {
    return IsLocal() || IsServerRole() ? currentLocalPosition_ : RemotePosition();
}

engine::Quaternion LocalPlayerMovementHandler::Rotation() const {
    return IsLocal() || IsServerRole() ? currentLocalRotation_ : RemoteRotation();
}

// Synced-field changes arrive on the main thread, from the dispatcher's fixed-step queue.
void LocalPlayerMovementHandler::OnFieldChanged(size_t field) {
    // The handler's own writes come back through the listener. They only refresh the accepted
    // pose; without this return they would be handled as server updates, and restoring a rejected
    // value would re-enter the checks below.
    if (writingSynced_) {
        acceptedRemotePosition_ = RemotePosition();
        acceptedRemoteRotation_ = RemoteRotation();
        return;
    }
    switch (field) {
        case GamePlayerNetworkObject::Frame:
            // Notes which input frame the synced pose belongs to. The flag stops FixedStep from
            // advancing this number by estimate and permits ReconcileClient to compare.
            currentServerFrame_ = RemoteFrameNumber();
            wasServerFrameUpdatedThisFrame_ = true;
            break;
        case GamePlayerNetworkObject::Position: {
            // A value that fails the check is overwritten with the last accepted one, and the
            // interpolators keep their old target, so the bad value never reaches a transform.
            if (!ServerValueChecks::Position("FieldChange", RemotePosition())) {
                writingSynced_ = true;
                player_.networkObject.ApplyFields(1u << GamePlayerNetworkObject::Position,
                                                  {net::Value(acceptedRemotePosition_)});
                writingSynced_ = false;
                break;
            }
            acceptedRemotePosition_ = RemotePosition();
            const engine::Vector3 position = RemotePosition();
            predictedPositionInterpolator_.SetTarget(position);
            serverPositionInterpolator_.SetTarget(position);
            // Later positions are approached smoothly. The first one is applied at once, otherwise
            // the player would glide in from wherever it was constructed.
            if (!isInitialPositionUpdate_) break;
            isInitialPositionUpdate_ = false;
            lastLocalPosition_ = currentLocalPosition_ = position;
            predictedPositionInterpolator_.Snap();
            serverPositionInterpolator_.Snap();
            PutBodyAt(position);
            if (auto* t = predictedTransform_.Get()) t->SetPosition(position);
            if (auto* t = serverTransform_.Get()) t->SetPosition(position);
            break;
        }
        case GamePlayerNetworkObject::Rotation: {
            if (!ServerValueChecks::Rotation("FieldChange", RemoteRotation())) {
                writingSynced_ = true;
                player_.networkObject.ApplyFields(1u << GamePlayerNetworkObject::Rotation,
                                                  {net::Value(acceptedRemoteRotation_)});
                writingSynced_ = false;
                break;
            }
            acceptedRemoteRotation_ = RemoteRotation();
            const engine::Quaternion rotation = RemoteRotation();
            predictedRotationInterpolator_.SetTarget(rotation);
            // As with position, the first rotation is taken over at once and later ones are eased
            // in.
            if (!isInitialRotationUpdate_) break;
            isInitialRotationUpdate_ = false;
            lastLocalRotation_ = currentLocalRotation_ = rotation;
            predictedRotationInterpolator_.Snap();
            SetBodyRotation(rotation);
            break;
        }
        default:
            break;
    }
}

void LocalPlayerMovementHandler::SetBodyRotation(const engine::Quaternion& rotation) {
    // The order matters, as quaternion products do not commute: the rotation is applied first and
    // the fixed tilt on top of it.
    if (auto* body = predictedBodyTransform_.Get()) body->SetRotation(Tilt() * rotation);
}

void LocalPlayerMovementHandler::UpdateBodyProperties() {
    // The character body may appear after this handler, so the search repeats until it succeeds,
    // and a newly found body gets the synced rotation immediately.
    if (!predictedBodyTransform_) {
        if (auto* predicted = predictedTransform_.Get())
            if (auto* body = predicted->Find("CharacterBody")) {
                predictedBodyTransform_ = body;
                SetBodyRotation(RemoteRotation());
            }
    }
    auto* body = predictedBodyTransform_.Get();
    if (!body) return;
    auto* animator = predictedBodyAnimator_.Get();
    // The animator is fetched again when the cached one is gone or inactive, so a replaced
    // character model is picked up on a later step.
    if (!animator || !animator->GetGameObject().ActiveInHierarchy())
        if (auto* character = body->GetGameObject().GetComponent<CharacterBody>())
            predictedBodyAnimator_ = character->GetAnimator();
}

void LocalPlayerMovementHandler::SetAnimatorMoving() {
    auto* animator = predictedBodyAnimator_.Get();
    if (animator && animator->GetGameObject().ActiveInHierarchy() && animator->hasController)
        animator->SetBool("isMoving", isMoving_);
}

void LocalPlayerMovementHandler::PutBodyAt(const engine::Vector3& position) {
    if (auto* t = localTransform_.Get()) t->SetPosition(position);
}

bool LocalPlayerMovementHandler::CanPlayerMove() const {
    // These conditions hold in every role. The ones after the IsLocal test depend on this
    // machine's input and screens, so they are skipped when a server plays another player's
    // frames.
    if (player_.isMovementLocked || player_.effects.isAffectedByStickyBugs || player_.IsInVent() ||
        player_.ventExitCooldown > 0)
        return false;
    if (!IsLocal()) return true;
    auto* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input && input->ShouldBlockKeyBoardInputs()) return false;
    if (player_.fishing.isFishing || player_.IsRunningCustomState()) return false;
    if (input && input->ClickToMove() && player_.IsFishingRodTriggered()) return false;
    return !player_.effects.isInCamerasRoom;
}

// The factors multiply, starting from the runner's modifier or 1 without a runner. Death returns
// early, so a ghost gets neither the accelerator nor the seeker factor: with a modifier of 1.5 its
// result is 1.5 times GHOST_SPEED.
float LocalPlayerMovementHandler::SpeedFactor() const {
    const GameRunner* runner = GameRunner::Current();
    float factor = runner ? runner->SpeedModifier() : 1.0f;
    if (player_.isDead) return factor * GHOST_SPEED;
    if (player_.effects.isAffectedByParticleAccelerator) factor *= ACCELERATOR_SPEED;
    if (runner && runner->Mode() == GameMode::HideAndSeek && player_.IsTurncloak())
        factor *= player_.effects.isUnleash ? UNLEASHED_SEEKER_SPEED : SEEKER_SPEED;
    return factor;
}

void LocalPlayerMovementHandler::FrameStep(float deltaTime) {
    UpdateBodyProperties();
    if (auto* server = serverTransform_.Get()) server->SetPosition(serverPositionInterpolator_.Interpolate(deltaTime));
    auto* predicted = predictedTransform_.Get();
    const bool local = IsLocal();
    if (local || IsServerRole()) {
        SetActive(localTransform_.Get(), true);
        if (local) {
            float h = 0, v = 0;
            // While a correction runs, the axes stay zero, so no new movement is added to a pose
            // that is about to be replaced.
            if (CanPlayerMove() && !isCorrecting_) {
                auto* input = InputService::Instance();
                const engine::Vector2 delta =
                    input ? input->GetMovementDelta(currentLocalPosition_) : engine::Vector2{};
                h = delta.x;
                v = delta.y;
                // The accelerator reverses the controls, except for turncloaks and jesters: an
                // input of (1, 0) becomes (-1, 0).
                if (player_.effects.isAffectedByParticleAccelerator && !player_.IsTurncloak() && !player_.IsJester()) {
                    h = -h;
                    v = -v;
                }
            }
            frame_.IsMoving(h != 0 || v != 0);
            frame_.Horizontal(h);
            frame_.Vertical(v);

            // Must be read before the predicted transform is moved below, since the gap between
            // drawn and simulated position decides the walking animation. The limit is squared:
            // 0.0001 means a distance of 0.01.
            const engine::Vector3 drawn = predicted ? predicted->Position() : currentLocalPosition_;
            isMoving_ = (drawn - currentLocalPosition_).SqrMagnitude() > 0.0001f;
            SetAnimatorMoving();

            const auto& time = engine::Time::Current();
            const float step = time.FixedDeltaTime();
            // The share of the current fixed step that has passed. With a step of 0.02 and 0.005
            // gone since the last one, t is 0.25 and the body is drawn a quarter of the way from
            // the last to the current pose. A zero step would divide by zero, so it uses the
            // current pose.
            const float t = step > 0 ? (time.GameTime() - time.FixedTime()) / step : 1.0f;
            if (predicted) predicted->SetPosition(engine::Vector3::Lerp(lastLocalPosition_, currentLocalPosition_, t));
            SetBodyRotation(engine::Quaternion::Slerp(lastLocalRotation_, currentLocalRotation_, t));
        } else {
            if (predicted) predicted->SetPosition(currentLocalPosition_);
            SetBodyRotation(currentLocalRotation_);
        }
        return;
    }
    SetActive(localTransform_.Get(), false);
    const engine::Vector3 p = predictedPositionInterpolator_.Interpolate(deltaTime);
    const engine::Vector3 drawn = predicted ? predicted->Position() : p;
    // Again measured before the transform moves; here the squared limit stands for a distance of
    // 0.001 per rendered frame.
    isMoving_ = (p - drawn).SqrMagnitude() > 0.000001f;
    SetAnimatorMoving();
    if (predicted) predicted->SetPosition(p);
    SetBodyRotation(predictedRotationInterpolator_.Interpolate(deltaTime));
}

void LocalPlayerMovementHandler::FixedStep() {
    UpdateBodyProperties();
    const bool local = IsLocal();
    const bool server = IsServerRole();
    if (!local && !server) return;

    if (local) {
        // The number grows on each local fixed step, sent or not, so frame numbers count steps and
        // can be matched with the server's.
        frame_.frameNumber = frameNumber_++;
        // Without news from the server, its frame is assumed to advance at the same pace as the
        // local one.
        if (!wasServerFrameUpdatedThisFrame_) ++currentServerFrame_;
        // Only a dirty frame is queued and sent. On the other steps the queue is usually empty and
        // the branch below replays frame_ under its new number, as the server does on its side.
        if (frame_.IsDirty()) {
            frame_.IsDirty(false);
            framesToPlay_.push_back(frame_);
            player_.networkObject.Send("UpdateInputs", MatchPayloadCodec::EncodeInputFrame(frame_));
        }
    }
    const bool mayPlay = server ? ReconcileServer() : true;

    if (mayPlay && !framesToPlay_.empty()) {
        const LocalPlayerInputFrame next = framesToPlay_.front();
        framesToPlay_.pop_front();
        lastLocalFrame_ = currentLocalFrame_;
        currentLocalFrame_ = next.frameNumber;
        // Kept so that the server can repeat the latest input when no new frame has arrived.
        if (server) frame_ = next;
        PlayFrame(next);
    } else {
        // Once the first frame has arrived, the server counts on by itself through steps for which
        // the client sent nothing.
        if (server && hasReceivedFirstFrame_) ++frame_.frameNumber;
        lastLocalFrame_ = currentLocalFrame_;
        currentLocalFrame_ = frame_.frameNumber;
        PlayFrame(frame_);
    }
    // Records the pose after playing, under the frame number that produced it; both reconcile
    // methods look poses up by that number.
    frameStateHistory_.push_back({currentLocalFrame_, currentLocalPosition_, currentLocalRotation_});

    if (server)
        BroadcastServer();
    else
        ReconcileClient();
    // Cleared last, after reconciling, so a server update counts for one fixed step only.
    wasServerFrameUpdatedThisFrame_ = false;
}

void LocalPlayerMovementHandler::PlayFrame(const LocalPlayerInputFrame& input) {
    // Copied before any movement, so that FrameStep can blend between the two poses and an idle
    // step leaves both equal.
    lastLocalPosition_ = currentLocalPosition_;
    lastLocalRotation_ = currentLocalRotation_;
    bodyVelocity_ = {};
    // Frames from the wire may carry any float; a non-finite axis moves nothing.
    const bool finite = std::isfinite(input.horizontal) && std::isfinite(input.vertical);
    // Normalising keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71). It also
    // means the size of the input does not affect speed.
    const engine::Vector3 direction =
        finite ? engine::Vector3{input.horizontal, 0, input.vertical}.Normalized() : engine::Vector3{};
    if (input.isMoving && direction.SqrMagnitude() > 0 && CanPlayerMove()) {
        bodyVelocity_ = direction * GamePlayer::DEFAULT_MOVEMENT_SPEED;
        auto* body = localTransform_.Get();
        engine::Vector3 at = body ? body->Position() : currentLocalPosition_;
        // During a correction the position is held, though the body may still turn.
        if (!bodyKinematic_) {
            const engine::Vector3 delta = bodyVelocity_ * (SpeedFactor() * engine::Time::Current().FixedDeltaTime());
            // The body slides along the walls; without a physics body it moves freely.
            auto* rigidbody = body ? body->GetGameObject().GetComponent<physics::Rigidbody>() : nullptr;
            if (rigidbody && rigidbody->IsActiveAndEnabled())
                at = rigidbody->MoveAgainstWalls(delta);
            else
                at = at + delta;
        }
        // Written only if it differs, as the wall-sliding move may already have placed the
        // transform.
        if (body && !(body->Position() == at)) body->SetPosition(at);
        currentLocalPosition_ = at;
        currentLocalRotation_ =
            engine::Quaternion::Slerp(lastLocalRotation_, engine::Quaternion::LookRotation(direction), TURN_FACTOR);
    }
    // Facing the rod replaces any turn made above, because it starts again from the last rotation.
    // If the rod is exactly at the player, there is no direction to face and the rotation stays.
    if (player_.fishing.isFishing) {
        const engine::Vector3 toRod = (player_.fishing.fishingRodPosition - currentLocalPosition_).Normalized();
        if (toRod.SqrMagnitude() > 0)
            currentLocalRotation_ =
                engine::Quaternion::Slerp(lastLocalRotation_, engine::Quaternion::LookRotation(toRod), TURN_FACTOR);
    }
}

// Returns null when the frame was pruned or never recorded. The pointer refers into the history,
// so it must not be kept across a change to it.
const LocalPlayerFrameState* LocalPlayerMovementHandler::FindState(uint32_t frameNumber) const {
    for (const auto& s : frameStateHistory_)
        if (s.frameNumber == frameNumber) return &s;
    return nullptr;
}

void LocalPlayerMovementHandler::ReconcileClient() {
    // States older than the server's frame can no longer be compared with anything.
    std::erase_if(frameStateHistory_,
                  [this](const LocalPlayerFrameState& s) { return s.frameNumber < currentServerFrame_; });
    if (isCorrecting_) {
        if (currentServerFrame_ < correctingUntilFrame_) return;
        correctingUntilFrame_ = 0;
        isCorrecting_ = false;
        bodyKinematic_ = false;
        const engine::Vector3 position = RemotePosition();
        const engine::Quaternion rotation = RemoteRotation();
        PutBodyAt(position);
        lastLocalPosition_ = currentLocalPosition_ = position;
        lastLocalRotation_ = currentLocalRotation_ = rotation;
        // The remaining predictions stem from the rejected path. Setting them to the server's pose
        // keeps the next comparison from starting another correction because of them.
        for (auto& s : frameStateHistory_) {
            s.position = position;
            s.rotation = rotation;
        }
        return;
    }
    if (frameStateHistory_.empty() || !wasServerFrameUpdatedThisFrame_) return;
    const LocalPlayerFrameState* state = FindState(currentServerFrame_);
    if (!state) return;
    if (engine::Vector3::Distance(RemotePosition(), state->position) < CORRECTION_DISTANCE) return;
    isCorrecting_ = true;
    // Waits for the server to pass everything already predicted. If frame 100 shows too large a
    // gap while the local frame is 106, the correction lasts until server frame 107, when the body
    // takes the synced pose.
    correctingUntilFrame_ = currentLocalFrame_ + 1;
    bodyKinematic_ = true;
}

bool LocalPlayerMovementHandler::ReconcileServer() {
    // Frame numbers are unsigned, so the subtraction below would wrap around during the first
    // frames; until then frames are played as they come.
    if (currentLocalFrame_ < SERVER_HISTORY_FRAMES) return true;
    const uint32_t oldest = currentLocalFrame_ - SERVER_HISTORY_FRAMES;
    std::erase_if(frameStateHistory_, [oldest](const LocalPlayerFrameState& s) { return s.frameNumber < oldest; });
    if (framesToPlay_.empty()) return true;
    const uint32_t first = framesToPlay_.front().frameNumber;
    // The frame that should precede the first queued one, held at 0 to avoid the same wrap.
    const uint32_t target = first > 0 ? first - 1 : 0;
    // The queued input is not ahead of the simulation, so the body goes back to the pose before
    // it. At current frame 20 with 18 queued, the pose of 17 is restored and 18 is then played. If
    // the gap is too large or the pose is gone, it plays from the present pose.
    if (target < currentLocalFrame_) {
        if (currentLocalFrame_ - target > SERVER_MAX_FRAME_SKEW) return true;
        const LocalPlayerFrameState* state = FindState(target);
        if (!state) return true;
        lastLocalPosition_ = currentLocalPosition_ = state->position;
        lastLocalRotation_ = currentLocalRotation_ = state->rotation;
        PutBodyAt(state->position);
        return true;
    }
    // False makes FixedStep repeat the last input until the queued frame is due: with current
    // frame 10 and 15 queued, it holds back until frame 14, if the skew limit allows that gap of
    // 4. A larger gap is jumped at once.
    return !(currentLocalFrame_ < target && target - currentLocalFrame_ <= SERVER_MAX_FRAME_SKEW);
}

void LocalPlayerMovementHandler::BroadcastServer() {
    // Compared with the last synced value, not the previous step, so slow drift still gets written
    // once it adds up. A resting player causes no writes, not even of the frame number.
    const bool position = engine::Vector3::Distance(RemotePosition(), currentLocalPosition_) > 0.01f;
    const bool rotation = engine::Quaternion::Angle(RemoteRotation(), currentLocalRotation_) > 0.5f;
    if (position || rotation) WriteSynced(position, rotation, true);
}

// The values carry no field index, so they are appended in step with the mask bits: frame,
// position, rotation. The mask is one byte, which leaves room for field indexes up to 7.
void LocalPlayerMovementHandler::WriteSynced(bool position, bool rotation, bool frame) {
    uint8_t mask = 0;
    net::Values values;
    if (frame) {
        mask |= 1u << GamePlayerNetworkObject::Frame;
        values.emplace_back(currentLocalFrame_);
    }
    if (position) {
        mask |= 1u << GamePlayerNetworkObject::Position;
        values.emplace_back(currentLocalPosition_);
    }
    if (rotation) {
        mask |= 1u << GamePlayerNetworkObject::Rotation;
        values.emplace_back(currentLocalRotation_);
    }
    if (!mask) return;
    writingSynced_ = true;
    player_.networkObject.ApplyFields(mask, values);
    writingSynced_ = false;
}

// Leaves the frame number alone, unlike WriteSynced. After a teleport the synced pose must match
// the new place, or ReconcileClient would measure against the old one.
void LocalPlayerMovementHandler::SetSyncedPose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    writingSynced_ = true;
    player_.networkObject.ApplyFields(
        (1u << GamePlayerNetworkObject::Position) | (1u << GamePlayerNetworkObject::Rotation),
        {net::Value(position), net::Value(rotation)});
    writingSynced_ = false;
}

void LocalPlayerMovementHandler::OnFrameData(std::span<const uint8_t> data) {
    try {
        // Decoding throws before anything is queued, so a bad frame leaves the queue and the
        // first-frame flag untouched.
        framesToPlay_.push_back(MatchPayloadCodec::DecodeInputFrame(data));
        hasReceivedFirstFrame_ = true;
    } catch (const std::exception& e) {
        Logger::Warning("Dropped an unreadable input frame: {0}", e.what());
    }
}

void LocalPlayerMovementHandler::TeleportTo(const engine::Vector3& position, const engine::Quaternion& rotation,
                                            bool /*shouldSnap*/) {
    // Setting both poses makes the move a jump; otherwise drawing would blend across the whole
    // distance.
    lastLocalPosition_ = currentLocalPosition_ = position;
    lastLocalRotation_ = currentLocalRotation_ = rotation;
    PutBodyAt(position);
    WriteSynced(true, true, true);
    isTeleporting_ = true;
    ++lastTeleportId_;
}

void LocalPlayerMovementHandler::OnTeleportAcknowledged(uint32_t teleportId) {
    // Only the newest teleport can be acknowledged: after teleports 4 and 5, an answer to 4
    // changes nothing.
    if (!isTeleporting_ || teleportId != lastTeleportId_) return;
    isTeleporting_ = false;
    // Queued input and recorded poses belong to the place before the teleport. The held input is
    // zeroed too, or the server would go on repeating the old movement.
    framesToPlay_.clear();
    frameStateHistory_.clear();
    frame_.IsMoving(false);
    frame_.Horizontal(0);
    frame_.Vertical(0);
}

void LocalPlayerMovementHandler::OnTeleportedTo(uint32_t teleportId, const engine::Vector3& position,
                                                const engine::Quaternion& rotation, bool snap) {
    lastLocalPosition_ = currentLocalPosition_ = position;
    lastLocalRotation_ = currentLocalRotation_ = rotation;
    PutBodyAt(position);
    if (auto* t = predictedTransform_.Get()) t->SetPosition(position);
    SetBodyRotation(rotation);
    if (auto* t = serverTransform_.Get()) t->SetPosition(position);
    SetSyncedPose(position, rotation);
    predictedPositionInterpolator_.SetTarget(position);
    predictedRotationInterpolator_.SetTarget(rotation);
    serverPositionInterpolator_.SetTarget(position);
    // Without a snap, the interpolators keep their present values and ease towards the new targets
    // on the following rendered frames.
    if (snap) {
        predictedPositionInterpolator_.Snap();
        predictedRotationInterpolator_.Snap();
        serverPositionInterpolator_.Snap();
    }
    // Only the owning client answers, with the id it received. It drops its old prediction and
    // marks the frame dirty, so fresh input follows the acknowledgement and replaces what the
    // server cleared.
    if (!IsLocal()) return;
    player_.networkObject.Send("AcknowledgeTeleport", teleportId);
    framesToPlay_.clear();
    frameStateHistory_.clear();
    frame_.IsDirty(true);
}

void LocalPlayerMovementHandler::OnPlayerIsDeadUpdated(bool isDead) {
    const int layer = isDead ? PLAYER_GHOST_LAYER : PLAYER_LAYER;
    // All three transforms change together, so the simulated, drawn and server objects stay on the
    // same layer; missing ones are skipped.
    for (auto* t : {localTransform_.Get(), predictedTransform_.Get(), serverTransform_.Get()})
        if (t) t->GetGameObject().SetLayer(layer);
}
