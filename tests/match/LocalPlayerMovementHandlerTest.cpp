// Movement of a player: smoothing, local prediction, input frames, correction and teleports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/BodyAnimator.h"
#include "core/input/InputService.h"
#include "core/input/MovementJoystick.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "match/MatchTemplates.h"
#include "match/MovementInterpolator.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "app/ClientSceneTemplates.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
// Role byte that Spawn passes to OnPlayerState, so both players begin as living, unlocked crew.
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
// Ids under which the handler's outgoing calls reach the sender. The tests tell input frames from
// teleport acknowledgements by these numbers alone.
constexpr uint8_t kUpdateInputs = 27;
constexpr uint8_t kAcknowledgeTeleport = 28;
// Seconds per step, used for both the rendered and the fixed step. At a speed of 6.5 one step
// covers 6.5 x 0.02 = 0.13 units, the yardstick for most positions below.
constexpr float kStep = 0.02f;

// Stands in for the on-screen joystick: a test writes the two fields and the handler reads them
// through InputService, so rules such as open chat still apply on the way.
struct TestStick : MovementJoystick {
    bool held = false;
    engine::Vector2 delta;
    bool IsHeld() const override { return held; }
    engine::Vector2 GetDelta() const override { return delta; }
};

// One outgoing network call as the sender lambda in Spawn saw it, with its arguments still
// undecoded.
struct Sent {
    uint8_t callId;
    net::Values args;
};

// Covers the three interpolators without an engine. SetTarget keeps the current value as the start
// of the motion and changes nothing visible until Interpolate or Snap runs.
TEST(MovementInterpolator, SetTargetSnapAndSmoothingNeverOvershoot) {
    MovementVector3Interpolator v(Vector3{1, 2, 3});
    EXPECT_EQ(v.previous, (Vector3{1, 2, 3}));
    EXPECT_EQ(v.current, (Vector3{1, 2, 3}));
    v.SetTarget({11, 2, 3});
    EXPECT_EQ(v.previous, (Vector3{1, 2, 3}));
    EXPECT_EQ(v.target, (Vector3{11, 2, 3}));

    // The share of the gap covered is dt x 12, clamped to 0..1. For dt 0.05 that is 0.6, so 1 +
    // 0.6 x 10 = 7; from dt 1/12 on the target is reached exactly, and a negative dt moves
    // nothing.
    struct Case {
        float dt;
        float expectedX;
    } cases[] = {{0.0f, 1.0f}, {-0.5f, 1.0f}, {0.05f, 7.0f}, {1.0f / 12, 11.0f}, {0.5f, 11.0f}};
    for (const Case& c : cases) {
        MovementVector3Interpolator i(Vector3{1, 0, 0});
        i.SetTarget({11, 0, 0});
        EXPECT_NEAR(i.Interpolate(c.dt).x, c.expectedX, 1e-4) << "dt " << c.dt;
        EXPECT_NEAR(i.current.x, c.expectedX, 1e-4);
    }

    MovementQuaternionInterpolator q(Quaternion::Identity());
    q.SetTarget(Quaternion::Euler(0, 90, 0));
    // The same rate applied to an angle: 0.05 x 12 = 0.6 of 90 degrees is 54. The next call starts
    // from there, and its large dt is clamped, so it ends at 90 and not beyond.
    EXPECT_NEAR(Quaternion::Angle(q.Interpolate(0.05f), Quaternion::Euler(0, 54, 0)), 0, 0.01);
    EXPECT_NEAR(Quaternion::Angle(q.Interpolate(10.0f), Quaternion::Euler(0, 90, 0)), 0, 0.01);
    q.SetTarget(Quaternion::Euler(0, 180, 0));
    // Snap also overwrites the previous value; otherwise a later reader of it would still see the
    // old start of the motion.
    q.Snap();
    EXPECT_EQ(q.current, q.target);
    EXPECT_EQ(q.previous, q.target);

    MovementInterpolator<float> base(2.0f);
    base.SetTarget(5.0f);
    EXPECT_EQ(base.Interpolate(1.0f), 2.0f) << "the base form holds its value";
}

// Runs a handler against real player objects with the network replaced by the sent list and by
// fields applied by hand. The handler works on a player that the engine owns, so it has to be gone
// before the engine is.
struct Movement : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* local = nullptr;
    GamePlayer* remote = nullptr;
    TestStick* stick = nullptr;
    std::vector<Sent> sent;
    std::unique_ptr<LocalPlayerMovementHandler> handler;

    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(kStep);
        runner->NetworkStart();
        stick = e.CreateObject("Stick")->AddComponent<TestStick>();
        InputService::Instance()->SetMovementJoystick(stick);
        local = Spawn(1, true);
        remote = Spawn(2, false);
    }
    void TearDown() override { handler.reset(); }

    // Makes a player in the order used throughout: attach, sender, network start, id, state. Both
    // players record into the same list, which is what lets a test claim that the remote one sent
    // nothing. Network ids become 11 and 12, apart from the player ids 1 and 2.
    GamePlayer* Spawn(uint8_t id, bool owned) {
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        p->networkObject.SetSender([this](uint8_t call, const net::Values& args) {
            sent.push_back({call, args});
            return true;
        });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, false, false, kCrew);
        return p;
    }

    // Starts a new handler on the player and drops the previous one. The list is cleared after
    // OnNetworkStart, so tests count only the calls made from here on. A reference from an earlier
    // Handle call is dangling afterwards.
    LocalPlayerMovementHandler& Handle(GamePlayer* p) {
        handler = std::make_unique<LocalPlayerMovementHandler>(*p);
        handler->OnNetworkStart();
        sent.clear();
        return *handler;
    }

    // The stick stays held over later ticks, and over a new handler, until a test clears the held
    // flag.
    void Hold(float h, float v) {
        stick->held = true;
        stick->delta = {h, v};
    }
    // One rendered frame followed by one fixed step.
    void Tick() {
        handler->FrameStep(kStep);
        handler->FixedStep();
    }
    // The mask says which fields follow: bit 0 the frame number, bit 1 the position, bit 2 the
    // rotation. Values are listed in bit order, so 0b011 takes a frame and then a position, and
    // 0b110 a position and then a rotation.
    static void ServerFrame(GamePlayer* p, uint32_t frame) { p->networkObject.ApplyFields(0b001, {net::Value(frame)}); }
    static void Server(GamePlayer* p, uint32_t frame, Vector3 position) {
        p->networkObject.ApplyFields(0b011, {net::Value(frame), net::Value(position)});
    }
    // Picks the input frames out of all recorded calls, in sending order, and decodes them.
    // Acknowledgements are skipped by id, since their first argument is a number and not bytes.
    std::vector<LocalPlayerInputFrame> SentFrames() const {
        std::vector<LocalPlayerInputFrame> frames;
        for (const Sent& s : sent)
            if (s.callId == kUpdateInputs)
                frames.push_back(MatchPayloadCodec::DecodeInputFrame(std::get<std::vector<uint8_t>>(s.args.at(0))));
        return frames;
    }
};

// Each row sets every field that affects speed, so nothing carries over from the row before.
// Expected values are multiples of 0.13: a ghost goes 1.2 x 0.13 = 0.156, and crew under the
// accelerator go to -0.078. A stick at 0.3 still gives 0.13, because only its direction counts.
TEST_F(Movement, PredictionMovesTheLocalBodyAtTheRuleSpeedEveryFixedStep) {
    struct Case {
        const char* name;
        float speedModifier;
        GameMode mode;
        GamePlayerRole role;
        bool dead, accelerator, unleash, locked;
        float stickX;
        float expectedX;  // along x after one step, in units of 6.5 x 0.02
    } cases[] = {
        {"plain", 1, GameMode::Core, GamePlayerRole::Crewmate, false, false, false, false, 1, 1},
        {"half stick is full speed", 1, GameMode::Core, GamePlayerRole::Crewmate, false, false, false, false, 0.3f, 1},
        {"runner modifier", 1.5f, GameMode::Core, GamePlayerRole::Crewmate, false, false, false, false, 1, 1.5f},
        {"ghost", 1, GameMode::Core, GamePlayerRole::Crewmate, true, false, false, false, 1, 1.2f},
        {"crew under accelerator is reversed", 1, GameMode::Core, GamePlayerRole::Crewmate, false, true, false, false,
         1, -0.6f},
        {"turncloak under accelerator", 1, GameMode::Core, GamePlayerRole::Turncloak, false, true, false, false, 1,
         0.6f},
        {"jester under accelerator", 1, GameMode::Core, GamePlayerRole::Jester, false, true, false, false, 1, 0.6f},
        {"seeker before unleash", 1, GameMode::HideAndSeek, GamePlayerRole::Turncloak, false, false, false, false, 1,
         1.1f},
        {"seeker unleashed", 1, GameMode::HideAndSeek, GamePlayerRole::Turncloak, false, false, true, false, 1, 1.5f},
        {"crew in hide and seek", 1, GameMode::HideAndSeek, GamePlayerRole::Crewmate, false, false, true, false, 1, 1},
        {"movement locked", 1, GameMode::Core, GamePlayerRole::Crewmate, false, false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        runner->settings.speedModifier = c.speedModifier;
        runner->settings.mode = c.mode;
        local->role = c.role;
        local->isDead = c.dead;
        local->effects.isAffectedByParticleAccelerator = c.accelerator;
        local->effects.isUnleash = c.unleash;
        local->isMovementLocked = c.locked;
        // Expected positions are absolute, so this relies on a new handler starting the body at
        // the origin again and not where the previous row left it.
        auto& h = Handle(local);
        Hold(c.stickX, 0);
        Tick();
        const float unit = GamePlayer::DEFAULT_MOVEMENT_SPEED * kStep;
        EXPECT_NEAR(local->stateLocal->Position().x, c.expectedX * unit, 1e-5) << c.name;
        EXPECT_NEAR(h.Position().x, c.expectedX * unit, 1e-5) << c.name;
        EXPECT_FLOAT_EQ(local->stateLocal->Position().z, 0) << c.name;
    }
}

// Separates the predicted pose, which jumps once per fixed step, from the drawn one, which follows
// it between steps.
TEST_F(Movement, TheDrawnPoseFollowsThePredictionAndFacesTheWayOfTravel) {
    Handle(local);
    Hold(1, 0);
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_NEAR(local->stateLocal->Position().x, 20 * GamePlayer::DEFAULT_MOVEMENT_SPEED * kStep, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(handler->Rotation(), Quaternion::LookRotation({1, 0, 0})), 0, 0.01);
    // A frame without a fixed step lets the drawn pose move on towards the last prediction while
    // the prediction itself stands still.
    handler->FrameStep(kStep);
    EXPECT_TRUE(handler->IsMoving());
    EXPECT_TRUE(local->animator->GetBool("isMoving"));
    const Vector3 drawn = local->statePredicted->Position();
    // The drawn pose may lag by one step at most and may not run ahead: after 20 steps the
    // prediction is at 2.6, so the drawn x lies between 2.47 and 2.6, give or take the tolerance.
    EXPECT_GE(drawn.x, 19 * GamePlayer::DEFAULT_MOVEMENT_SPEED * kStep - 1e-4);
    EXPECT_LE(drawn.x, local->stateLocal->Position().x + 1e-4);
    ASSERT_TRUE(local->body);
    // The visible body leans 60 degrees about the world x axis on top of its facing. The lean is
    // the left factor, so it is applied after the turn and its axis does not rotate with the
    // player.
    const Quaternion tilted = Quaternion::AngleAxis(60, Vector3::Right()) * handler->Rotation();
    EXPECT_NEAR(Quaternion::Angle(local->body->GetTransform().Rotation(), tilted), 0, 0.5);
}

// Every Tick uses up one frame number, sent or not, so the numbers show the step in which a change
// happened: 0 at the start, 1 when the stick is pressed, 6 on release and 9 once chat closes.
TEST_F(Movement, AnInputFrameIsSentOnlyInStepsWhereTheInputChanged) {
    Handle(local);
    Tick();  // the first frame goes out even without input
    Hold(1, 0);
    for (int i = 0; i < 5; ++i) Tick();
    stick->held = false;
    Tick();
    Tick();
    InputService::Instance()->SetIsChatOpen(true);
    Hold(0, 1);
    Tick();  // open chat stops movement: nothing changed
    // The stick is still held from before, so closing the chat alone turns the input from zero to
    // moving, and that counts as a change in step 9.
    InputService::Instance()->SetIsChatOpen(false);
    Tick();

    const auto frames = SentFrames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].frameNumber, 0u);
    EXPECT_FALSE(frames[0].isMoving);
    EXPECT_EQ(frames[1].frameNumber, 1u);
    EXPECT_TRUE(frames[1].isMoving);
    EXPECT_FLOAT_EQ(frames[1].horizontal, 1);
    EXPECT_EQ(frames[2].frameNumber, 6u);
    EXPECT_FALSE(frames[2].isMoving);
    EXPECT_FLOAT_EQ(frames[2].horizontal, 0);
    EXPECT_EQ(frames[3].frameNumber, 9u);
    EXPECT_TRUE(frames[3].isMoving);
    EXPECT_FLOAT_EQ(frames[3].vertical, 1);
    for (const auto& f : frames) EXPECT_FALSE(f.isDirty);
    EXPECT_EQ(handler->FramesToPlayCount(), 0u) << "each queued frame is played in its step";
}

// The server's word on a frame arrives one step after it was predicted. With no input the
// prediction stays at the origin, so the distance is simply the x the server reports: 0.99 is
// tolerated, 1.0 starts a correction.
TEST_F(Movement, APredictionOneUnitOffIsCorrectedToTheServerPoseAndLessIsKept) {
    auto& h = Handle(local);
    Tick();  // frame 0
    for (uint32_t i = 1; i <= 4; ++i) {
        // Confirms the previous frame where it was predicted, so that no difference builds up
        // before the one under test.
        Server(local, i - 1, {});
        Tick();
    }
    Server(local, 4, {0.99f, 0, 0});
    Tick();  // frame 5
    EXPECT_FALSE(h.IsCorrecting()) << "0.99 off stands";

    Server(local, 5, {1.0f, 0, 0});
    Tick();  // frame 6: correction until server frame 7
    EXPECT_TRUE(h.IsCorrecting());
    EXPECT_TRUE(h.IsBodyKinematic());

    // No server frame arrives from here on. The handler counts the server forward by itself, one
    // per fixed step from the 5 it last received, so it reaches 7 after two ticks.
    Hold(1, 0);
    Tick();  // server frame estimated 6
    EXPECT_TRUE(h.IsCorrecting());
    EXPECT_FALSE(h.Frame().isMoving) << "input reads zero while correcting";
    // The server pose is not applied when the correction starts. The body waits at its old place,
    // kinematic and without input, until the snap.
    EXPECT_FLOAT_EQ(local->stateLocal->Position().x, 0);

    Tick();  // estimated 7: snap
    EXPECT_FALSE(h.IsCorrecting());
    EXPECT_FALSE(h.IsBodyKinematic());
    // Exactly 1 although the stick is held: the step that snaps adds no movement of its own.
    EXPECT_EQ(local->stateLocal->Position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(h.Position(), (Vector3{1, 0, 0}));

    Tick();  // input flows again
    EXPECT_GT(local->stateLocal->Position().x, 1.0f);
}

// Others are drawn by smoothing towards the latest server pose, with no input or prediction. The
// first pose has nothing to glide from, so it is taken over at once.
TEST_F(Movement, ARemotePlayerGlidesToTheServerPoseWithoutOvershoot) {
    auto& h = Handle(remote);
    remote->networkObject.ApplyFields(0b110, {net::Value(Vector3{10, 0, 0}), net::Value(Quaternion::Identity())});
    h.FrameStep(1.0f / 60);
    EXPECT_EQ(remote->statePredicted->Position(), (Vector3{10, 0, 0})) << "the first pose snaps";
    EXPECT_FALSE(remote->stateLocal->GetGameObject().ActiveSelf());

    remote->networkObject.ApplyFields(0b110, {net::Value(Vector3{20, 0, 0}), net::Value(Quaternion::Euler(0, 90, 0))});
    h.FrameStep(1.0f / 60);
    // One frame of 1/60 s at rate 12 covers a fifth of the gap: 10 + 0.2 x 10 = 12.
    EXPECT_NEAR(remote->statePredicted->Position().x, 12, 1e-4);
    EXPECT_TRUE(h.IsMoving());
    float last = 12;
    // Two seconds of frames. Each may only bring the player nearer, which catches both a step back
    // and an overshoot past 20.
    for (int i = 0; i < 120; ++i) {
        h.FrameStep(1.0f / 60);
        const float x = remote->statePredicted->Position().x;
        EXPECT_GE(x, last);
        EXPECT_LE(x, 20);
        last = x;
    }
    EXPECT_NEAR(last, 20, 1e-3);
    EXPECT_NEAR(remote->stateServer->Position().x, 20, 1e-3);
    EXPECT_FALSE(h.IsMoving());
    EXPECT_EQ(h.Position(), (Vector3{20, 0, 0})) << "a remote player's position is the server's";
    const Quaternion tilted = Quaternion::AngleAxis(60, Vector3::Right()) * Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(remote->body->GetTransform().Rotation(), tilted), 0, 0.5);
    h.FixedStep();
    EXPECT_EQ(h.FrameStateHistoryCount(), 0u) << "no prediction for others";
}

// A teleport has to replace all poses together and drop the prediction history; old entries would
// otherwise be compared with server poses from the new place and look like errors.
TEST_F(Movement, ATeleportSnapsEveryPoseAndTheLocalPlayerAcknowledgesIt) {
    auto& h = Handle(local);
    Hold(1, 0);
    for (int i = 0; i < 3; ++i) Tick();
    ServerFrame(local, 2);
    Tick();
    // Guards the later check for an empty history, which would prove nothing if there had been no
    // entries before the teleport.
    ASSERT_GT(h.FrameStateHistoryCount(), 0u);
    sent.clear();

    const Quaternion facing = Quaternion::Euler(0, 180, 0);
    // The number 7 identifies this teleport and has to come back unchanged in the acknowledgement.
    h.OnTeleportedTo(7, {5, 0, 5}, facing, true);
    for (auto* t : {local->stateLocal.Get(), local->statePredicted.Get(), local->stateServer.Get()})
        EXPECT_EQ(t->Position(), (Vector3{5, 0, 5}));
    EXPECT_EQ(h.RemotePosition(), (Vector3{5, 0, 5}));
    EXPECT_EQ(h.RemoteRotation(), facing);
    EXPECT_EQ(h.FrameStateHistoryCount(), 0u);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].callId, kAcknowledgeTeleport);
    EXPECT_EQ(std::get<uint32_t>(sent[0].args.at(0)), 7u);

    Tick();  // the held input is sent again from the new place
    // The stick has not changed since before the teleport, so by the usual rule nothing would go
    // out. One frame is sent all the same, because the teleport makes the next input count as new.
    const auto frames = SentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].isMoving);
    // Movement continues from the new place: 5 + 0.13 = 5.13.
    EXPECT_NEAR(local->stateLocal->Position().x, 5 + GamePlayer::DEFAULT_MOVEMENT_SPEED * kStep, 1e-4);

    // Taking a new handler also clears the list, so the local player's acknowledgement above
    // cannot hide one from the remote player.
    auto& r = Handle(remote);
    r.OnTeleportedTo(3, {-4, 0, 2}, facing, true);
    r.FrameStep(1.0f / 60);
    EXPECT_EQ(remote->statePredicted->Position(), (Vector3{-4, 0, 2}));
    EXPECT_TRUE(sent.empty()) << "only the local player acknowledges";
}

// On the server, the gap between target and last played frame decides. Gaps of 1 and 3 ahead
// (queued 22 and 24) wait and repeat the last input; 4 ahead (25) is played at once. Gaps of 1 and
// 3 behind (20 and 18) first rewind to the target's pose; 5 behind (16) is played from where the
// player stands.
TEST_F(Movement, TheAuthorityHoldsRewindsOrPlaysByHowFarTheNextFrameIs) {
    // Target = the queued frame's number - 1, against the last played frame 20.
    struct Case {
        uint32_t queued;
        bool plays;
        bool rewinds;
    } cases[] = {{22, false, false}, {24, false, false}, {25, true, false}, {21, true, false},
                 {20, true, true},   {18, true, true},   {16, true, false}};
    for (const Case& c : cases) {
        remote->networkObject.SetServerRole(true);
        // The same player serves every row, so its published frame and pose go back to zero before
        // the new handler starts from them.
        remote->networkObject.ApplyFields(0b111,
                                          {net::Value(0u), net::Value(Vector3{}), net::Value(Quaternion::Identity())});
        auto& h = Handle(remote);
        LocalPlayerInputFrame move;
        move.isMoving = true;
        move.horizontal = 1;
        // One frame in and one step, 21 times. Frame 0 moves too, so after frame n the player is n
        // + 1 units along and ends at 21.
        for (uint32_t n = 0; n <= 20; ++n) {
            move.frameNumber = n;
            h.OnFrameData(MatchPayloadCodec::EncodeInputFrame(move));
            h.FixedStep();
        }
        ASSERT_EQ(h.CurrentLocalFrame(), 20u);
        const float unit = GamePlayer::DEFAULT_MOVEMENT_SPEED * kStep;
        ASSERT_NEAR(h.Position().x, 21 * unit, 1e-3);
        EXPECT_EQ(h.RemoteFrameNumber(), 20u) << "the pose is published";

        move.frameNumber = c.queued;
        // Reversing the direction makes the position show which input was used: repeating the old
        // one goes on to 22 units, playing the queued one goes back by one.
        move.horizontal = -1;
        h.OnFrameData(MatchPayloadCodec::EncodeInputFrame(move));
        h.FixedStep();
        const std::string at = "queued " + std::to_string(c.queued);
        EXPECT_EQ(h.FramesToPlayCount(), c.plays ? 0u : 1u) << at;
        if (!c.plays) {
            EXPECT_EQ(h.CurrentLocalFrame(), 21u) << at << ": the last input repeats";
            EXPECT_NEAR(h.Position().x, 22 * unit, 1e-3) << at;
        } else {
            EXPECT_EQ(h.CurrentLocalFrame(), c.queued) << at;
            // Rewinding restores the pose after frame queued - 1, which lies at queued units. For
            // 18 that is 18 units, and the reversed step then ends at 17; without a rewind it is
            // 21 - 1 = 20.
            const float from = c.rewinds ? (c.queued) * unit : 21 * unit;
            EXPECT_NEAR(h.Position().x, from - unit, 1e-3) << at;
        }
    }
    remote->networkObject.SetServerRole(false);
}

// Bytes that do not decode are dropped without an exception and without a place in the queue, so a
// bad message does not disturb the match.
TEST_F(Movement, TheAuthorityTakesOnlyItsOwnTeleportAcknowledgementAndDropsBadFrames) {
    remote->networkObject.SetServerRole(true);
    auto& h = Handle(remote);
    h.OnFrameData(std::vector<uint8_t>{1, 2, 3});
    EXPECT_EQ(h.FramesToPlayCount(), 0u);
    LocalPlayerInputFrame f;
    // A valid frame is left in the queue so that the test can see when it is discarded.
    h.OnFrameData(MatchPayloadCodec::EncodeInputFrame(f));
    h.TeleportTo({3, 0, 3}, Quaternion::Identity(), true);
    EXPECT_TRUE(h.IsTeleporting());
    EXPECT_EQ(h.RemotePosition(), (Vector3{3, 0, 3}));
    // The handler's first teleport has number 1. An acknowledgement of 2 matches no pending
    // teleport, so the state and the queue both stay as they are.
    h.OnTeleportAcknowledged(2);
    EXPECT_TRUE(h.IsTeleporting());
    EXPECT_EQ(h.FramesToPlayCount(), 1u);
    // The matching number ends the teleport and empties the queue, since those inputs were made
    // before the client had moved to the new place.
    h.OnTeleportAcknowledged(1);
    EXPECT_FALSE(h.IsTeleporting());
    EXPECT_EQ(h.FramesToPlayCount(), 0u);
    remote->networkObject.SetServerRole(false);
}

// All three poses have to change layer together, or one of them would go on colliding as a living
// player. The change is reversible.
TEST_F(Movement, DeathPutsThePosesOnTheGhostLayer) {
    auto& h = Handle(local);
    h.OnPlayerIsDeadUpdated(true);
    for (auto* t : {local->stateLocal.Get(), local->statePredicted.Get(), local->stateServer.Get()})
        EXPECT_EQ(t->GetGameObject().Layer(), LocalPlayerMovementHandler::PLAYER_GHOST_LAYER);
    h.OnPlayerIsDeadUpdated(false);
    EXPECT_EQ(local->statePredicted->GetGameObject().Layer(), LocalPlayerMovementHandler::PLAYER_LAYER);
}

}  // namespace
