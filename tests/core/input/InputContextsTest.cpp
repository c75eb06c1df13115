/*
 * Calls the key handlers of the GameScene and MainMenuScene contexts directly, without simulated
 * keys, and checks which bus events come out. Subscribers append one tag per event to a shared
 * vector, so a comparison covers missing, extra and reordered events at once. The closing steps
 * run press, hold and release on the GameScene context and watch its hold flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputGameActions.h"
#include "core/input/InputMenuActions.h"
#include "core/input/InputService.h"
#include "platform/engine/Engine.h"

namespace {

// The bus events each context raises; the interactable, match and HUD steps come later.
TEST(InputContextsTest, RaisedEventsPerContext) {
    engine::Engine e;
    InputService* service = InputService::Instance();
    std::vector<std::string> raised;
    auto* bus = EventManager::Instance();
    bus->Subscribe<InputBackEvent>([&](const InputBackEvent&) { raised.push_back("back"); });
    bus->Subscribe<InputEnterEvent>([&](const InputEnterEvent&) { raised.push_back("enter"); });
    bus->Subscribe<InputBlindNearbyPlayersEvent>(
        [&](const InputBlindNearbyPlayersEvent&) { raised.push_back("blind"); });
    bus->Subscribe<InputOpenEmoteMenuEvent>([&](const InputOpenEmoteMenuEvent&) { raised.push_back("emoteMenu"); });
    // The tag carries the index, so "dance3" proves that the 3 given to OnEmoteKeyPressed arrives
    // unchanged.
    bus->Subscribe<InputEmoteDanceTrigger>(
        [&](const InputEmoteDanceTrigger& t) { raised.push_back("dance" + std::to_string(t.emoteDanceIndex)); });
    struct Case {
        const char* context;
        bool blockWheel;
        std::vector<std::string> expected;
    };
    // Blocking the wheel removes only "emoteMenu"; the direct dance event still goes out. "blind"
    // is expected from GameScene alone, so the menu rows also check that the blind key stays
    // silent there.
    const Case cases[] = {
        {"GameScene", false, {"back", "enter", "dance3", "blind", "emoteMenu"}},
        {"GameScene", true, {"back", "enter", "dance3", "blind"}},
        {"MainMenuScene", false, {"back", "enter", "dance3", "emoteMenu"}},
        {"MainMenuScene", true, {"back", "enter", "dance3"}},
    };
    for (const auto& c : cases) {
        raised.clear();
        service->blockDanceWheel = c.blockWheel;
        InputContextActions* ctx = service->GetContext(c.context);
        ASSERT_NE(ctx, nullptr);
        ctx->OnBackKeyPressed();
        ctx->OnEnterKeyPressed();
        ctx->OnEmoteKeyPressed(3);
        ctx->OnBlindKeyPressed();
        ctx->OnEmoteMenuKeyPressed();
        ctx->OnKillKeyPressed();  // without a match runner: nothing
        EXPECT_EQ(raised, c.expected) << c.context << " " << c.blockWheel;
    }
    // Holding the mouse over free space with nothing in use allows click-to-move; the
    // release clears it.
    InputContextActions* game = service->GetContext("GameScene");
    // The press alone must leave the flag false; it turns true with the holding call.
    game->OnMouseClickPressed({10, 10}, service->inputMask);
    EXPECT_FALSE(game->IsHoldMouseAvailable());
    game->OnMouseClickHolding({10, 10}, service->inputMask);
    EXPECT_TRUE(game->IsHoldMouseAvailable());
    game->OnMouseClickUp({10, 10}, service->inputMask);
    EXPECT_FALSE(game->IsHoldMouseAvailable());
    EXPECT_FALSE(game->HasCurrentAction());
}

}  // namespace
