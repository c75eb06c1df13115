#pragma once
// Movement of one player, owned by its game player. For the local player: input frames sent
// when they change, prediction on every fixed step and correction when the server disagrees by
// a unit or more. For every other player: smoothing of the server's pose. In the server role:
// the received frames are played, with a short rewind or hold, and the pose is published.
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "platform/physics/PhysicsLayers.h"

#include "match/LocalPlayerFrameState.h"
#include "match/MovementInterpolator.h"
#include "match/payloads/LocalPlayerInputFrame.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class BodyAnimator;
class GamePlayer;
namespace engine {
class Transform;
}

class LocalPlayerMovementHandler {
public:
    // Tilt of the drawn body about x, in degrees.
    static constexpr float LOCAL_BASE_ROTATION = 60.0f;
    // A prediction this far or farther from the server's pose is corrected.
    static constexpr float CORRECTION_DISTANCE = 1.0f;
    static constexpr float TURN_FACTOR = 0.6f;
    static constexpr float GHOST_SPEED = 1.2f;
    static constexpr float ACCELERATOR_SPEED = 0.6f;
    static constexpr float SEEKER_SPEED = 1.1f;
    static constexpr float UNLEASHED_SEEKER_SPEED = 1.5f;
    // Server role: frames of history kept, and the most frames it rewinds or holds.
    static constexpr uint32_t SERVER_HISTORY_FRAMES = 10;
    static constexpr uint32_t SERVER_MAX_FRAME_SKEW = 3;
    // Physics layers of the three poses.
    static constexpr int PLAYER_LAYER = physics::layer::Player;
    static constexpr int PLAYER_GHOST_LAYER = physics::layer::PlayerGhost;

    explicit LocalPlayerMovementHandler(GamePlayer& player);
    ~LocalPlayerMovementHandler();
    LocalPlayerMovementHandler(const LocalPlayerMovementHandler&) = delete;
    LocalPlayerMovementHandler& operator=(const LocalPlayerMovementHandler&) = delete;

    // Listens to the synced frame, position and rotation.
    void OnNetworkStart();
    void FrameStep(float deltaTime);
    void FixedStep();
    // The server's OnPlayerTeleported.
    void OnTeleportedTo(uint32_t teleportId, const engine::Vector3& position, const engine::Quaternion& rotation,
                        bool snap);
    void OnPlayerIsDeadUpdated(bool isDead);

    // Server role.
    void OnFrameData(std::span<const uint8_t> data);
    void TeleportTo(const engine::Vector3& position, const engine::Quaternion& rotation, bool shouldSnap);
    void OnTeleportAcknowledged(uint32_t teleportId);

    bool CanPlayerMove() const;
    // Base speed factor of the runner and the player's state.
    float SpeedFactor() const;

    size_t FramesToPlayCount() const { return framesToPlay_.size(); }
    size_t FrameStateHistoryCount() const { return frameStateHistory_.size(); }
    bool IsMoving() const { return isMoving_; }
    bool IsCorrecting() const { return isCorrecting_; }
    bool IsTeleporting() const { return isTeleporting_; }
    // The stand-in for the physics body of "State(Local)": kinematic while a correction runs.
    bool IsBodyKinematic() const { return bodyKinematic_; }
    uint32_t CurrentServerFrame() const { return currentServerFrame_; }
    uint32_t CurrentLocalFrame() const { return currentLocalFrame_; }
    const LocalPlayerInputFrame& Frame() const { return frame_; }
    uint32_t RemoteFrameNumber() const;
    engine::Vector3 RemotePosition() const;
    engine::Quaternion RemoteRotation() const;
    // The played pose for the local player and in the server role, else the server's.
    engine::Vector3 Position() const;
    engine::Quaternion Rotation() const;

private:
    bool IsLocal() const;
    bool IsServerRole() const;
    static engine::Quaternion Tilt();
    void OnFieldChanged(size_t field);
    void UpdateBodyProperties();
    void SetBodyRotation(const engine::Quaternion& rotation);
    void SetAnimatorMoving();
    void PutBodyAt(const engine::Vector3& position);
    void PlayFrame(const LocalPlayerInputFrame& input);
    void ReconcileClient();
    // False when the step must hold instead of playing a new frame.
    bool ReconcileServer();
    void BroadcastServer();
    void WriteSynced(bool position, bool rotation, bool frame);
    void SetSyncedPose(const engine::Vector3& position, const engine::Quaternion& rotation);
    const LocalPlayerFrameState* FindState(uint32_t frameNumber) const;

    GamePlayer& player_;
    engine::Ref<engine::Transform> localTransform_;
    engine::Ref<engine::Transform> predictedTransform_;
    engine::Ref<engine::Transform> predictedBodyTransform_;
    engine::Ref<BodyAnimator> predictedBodyAnimator_;
    engine::Ref<engine::Transform> serverTransform_;
    // The physics body of "State(Local)", moved kinematically by its velocity.
    engine::Vector3 bodyVelocity_;
    bool bodyKinematic_ = false;

    bool listening_ = false;
    bool writingSynced_ = false;
    bool hasReceivedFirstFrame_ = false;
    uint32_t frameNumber_ = 0;
    LocalPlayerInputFrame frame_;
    std::deque<LocalPlayerInputFrame> framesToPlay_;
    std::vector<LocalPlayerFrameState> frameStateHistory_;
    uint32_t currentLocalFrame_ = 0;
    uint32_t lastLocalFrame_ = 0;
    engine::Vector3 currentLocalPosition_;
    engine::Quaternion currentLocalRotation_ = engine::Quaternion::Identity();
    engine::Vector3 lastLocalPosition_;
    engine::Quaternion lastLocalRotation_ = engine::Quaternion::Identity();
    bool wasServerFrameUpdatedThisFrame_ = false;
    uint32_t currentServerFrame_ = 0;
    MovementVector3Interpolator predictedPositionInterpolator_;
    MovementQuaternionInterpolator predictedRotationInterpolator_;
    MovementVector3Interpolator serverPositionInterpolator_;
    bool isInitialPositionUpdate_ = true;
    bool isInitialRotationUpdate_ = true;
    // The server's last pose that passed the checks; a refused one is put back to it.
    engine::Vector3 acceptedRemotePosition_;
    engine::Quaternion acceptedRemoteRotation_ = engine::Quaternion::Identity();
    bool isMoving_ = false;
    bool isTeleporting_ = false;
    uint32_t lastTeleportId_ = 0;
    bool isCorrecting_ = false;
    uint32_t correctingUntilFrame_ = 0;
};
