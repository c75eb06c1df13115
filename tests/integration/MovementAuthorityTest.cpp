// A client holding a movement key against the refereed stand-in: the client's prediction and
// the referee's authoritative pose both end where the speed and the time put them, and stay.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/integration/HeadlessMatchmaking.h"
#include "tests/integration/RefereedServices.h"
#include "tests/support/BuildScreenshots.h"

namespace {

using Clock = std::chrono::steady_clock;

// The client runs on the wall clock, as the program does: its fixed steps keep pace with the
// referee's.
void RunFor(itest::ClientUnderTest& client, std::chrono::milliseconds span) {
    auto last = Clock::now();
    const auto end = last + span;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto now = Clock::now();
        client.Engine().Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

TEST(MovementAuthority, AHeldKeyWalksOnClientAndRefereeAndNothingSnapsBack) {
    itest::RefereedServices services{CLIENT_SOURCE_DIR};
    standin::MatchRefereeHost::Options options;
    options.rules.requiredPlayers = 1;
    std::string error;
    ASSERT_TRUE(services.Start(options, error)) << error;
    auto& host = services.host;
    ClientOptions o = itest::LoopbackOptions(services.backend.Domain(), services.GatewayAddress());
    itest::ClientUnderTest client(o, {}, itest::InstallOffscreenUi);
    ASSERT_TRUE(itest::MatchmakeIntoGameScene(client, error)) << error;

    auto local = [] { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; };
    ASSERT_TRUE(client.StepUntil([&] { return local() && local()->id != 0 && host.Players().count(local()->id); },
                                 std::chrono::seconds(60)));
    const uint8_t id = local()->id;
    // The newcomer stands at its point of the lobby room, on both sides.
    ASSERT_TRUE(client.StepUntil(
        [&] {
            return engine::Vector3::Distance(local()->Position(), host.Players().at(id).position) < 0.01f &&
                   host.Players().at(id).position.x != 0;
        },
        std::chrono::seconds(30)));
    RunFor(client, std::chrono::milliseconds(500));
    const engine::Vector3 from = local()->Position();
    testsupport::WriteScreenshot("movement_authority_1_before");

    // "D" held for two seconds walks 6.5 units a second along +x, clear of the lobby's walls.
    input::ScriptedInput(input::Input::Current()).KeyDown(input::KeyCode::D);
    RunFor(client, std::chrono::milliseconds(2000));
    input::ScriptedInput(input::Input::Current()).KeyUp(input::KeyCode::D);
    RunFor(client, std::chrono::milliseconds(1000));
    const float expected = from.x + 6.5f * 2.0f;
    const engine::Vector3 predicted = local()->Position();
    const net::Vector3 authority = host.Players().at(id).position;
    EXPECT_NEAR(predicted.x, expected, 1.0f) << "the client's prediction";
    EXPECT_NEAR(predicted.z, from.z, 0.01f);
    EXPECT_NEAR(authority.x, expected, 1.0f) << "the referee's pose";
    EXPECT_NEAR(authority.z, from.z, 0.01f);
    EXPECT_LT(engine::Vector3::Distance(predicted, authority), 0.5f) << "both sides agree";
    // Released, it stays: no correction pulls it back.
    RunFor(client, std::chrono::milliseconds(1000));
    EXPECT_LT(engine::Vector3::Distance(local()->Position(), predicted), 0.01f);
    EXPECT_LT(engine::Vector3::Distance(host.Players().at(id).position, authority), 0.01f);
    client.StepFrames(5);
    testsupport::WriteScreenshot("movement_authority_2_after");
}

}  // namespace
