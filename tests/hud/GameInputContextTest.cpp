// The match scene's input context against the HUD widgets it drives: the minimap key, the chat
// rule of the enter key, the inventory key and the right click.
#include <gtest/gtest.h>

#include "core/input/InputGameActions.h"
#include "core/input/InputService.h"
#include "fishing/FishingInventoryWidget.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDMinimap.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudMatchFixture.h"

namespace {

// One match scene per test case, with the three widgets the context acts on. The tests call the
// context's handlers directly instead of feeding key presses.
struct Scene {
    engine::Engine e;
    hudtest::Match match{e};
    HUDChatInput* chat = nullptr;
    HUDMinimap* minimap = nullptr;
    FishingInventoryWidget* inventory = nullptr;
    ui::InputField* field = nullptr;
    InputContextActions* ctx = nullptr;
    // Ann is the local player, and dead decides whether she is alive when the match starts, which
    // the chat rule depends on.
    explicit Scene(bool dead) {
        match.AddPlayer(1, "Ann", true, dead);
        e.Build([&] {
            engine::GameObject* root = e.CreateObject("Chat");
            root->AddComponent<ui::RectTransform>();
            engine::GameObject* input = engine::GameObject::Create("InputField", &root->GetTransform());
            input->AddComponent<ui::RectTransform>();
            field = input->AddComponent<ui::InputField>();
            chat = root->AddComponent<HUDChatInput>();
            auto* map = e.CreateObject("Minimap");
            map->AddComponent<ui::RectTransform>();
            minimap = map->AddComponent<HUDMinimap>();
            auto* inv = e.CreateObject("Inventory");
            inv->AddComponent<ui::RectTransform>();
            inventory = inv->AddComponent<FishingInventoryWidget>();
        });
        // One step runs after the build, before the context is looked up by its name.
        e.Step(0.02f);
        ctx = InputService::Instance()->GetContext("GameScene");
    }
    // Ten steps of 0.02 s give the widgets 0.2 s to react and finish showing or hiding.
    void Frames(int n = 10) {
        for (int i = 0; i < n; ++i) e.Step(0.02f);
    }
};

TEST(GameInputContext, MinimapKeyTogglesOutsideTheLobby) {
    Scene s(false);
    s.match.SetState(GameState::Lobby);
    // The same key press is made in the lobby first, where it must leave the map closed, so the
    // later opening is due to the change of state.
    s.ctx->OnMapKeyPressed();
    s.Frames();
    EXPECT_FALSE(s.minimap->IsVisible());
    s.match.SetState(GameState::InGame);
    s.ctx->OnMapKeyPressed();
    s.Frames();
    EXPECT_TRUE(s.minimap->IsVisible());
    s.ctx->OnMapKeyPressed();
    s.Frames();
    EXPECT_FALSE(s.minimap->IsVisible());
}

// Enter while alive in play only raises the enter event; dead, in the lobby or in a meeting it
// opens the chat, and a second enter submits.
TEST(GameInputContext, ChatRule) {
    struct Case {
        GameState state;
        bool dead;
        bool opens;
    };
    const Case cases[] = {
        {GameState::InGame, false, false},
        {GameState::InGame, true, true},
        {GameState::Lobby, false, true},
        {GameState::MeetingReport, false, true},
    };
    for (const auto& c : cases) {
        Scene s(c.dead);
        hudtest::Recorder<InputEnterEvent> entered;
        hudtest::Recorder<InputSendChatMessageEvent> sent;
        s.match.SetState(c.state);
        s.ctx->OnEnterKeyPressed();
        s.Frames();
        // The enter event is expected once in each case, whether or not the chat opens.
        EXPECT_EQ(entered.seen.size(), 1u);
        EXPECT_EQ(s.chat->IsVisible(), c.opens) << static_cast<int>(c.state) << c.dead;
        // A closed chat has nothing to submit, so the case for a living player in play ends here.
        if (!c.opens) continue;
        // The text goes in between the two presses: the first enter opened the chat, and the
        // second has to find something to send.
        s.field->SetText("hello");
        s.ctx->OnEnterKeyPressed();
        s.Frames();
        EXPECT_EQ(sent.seen.size(), 1u) << static_cast<int>(c.state);
    }
}

TEST(GameInputContext, InventoryOnlyInFishingAndRightClickClosesChat) {
    Scene s(true);
    s.ctx->OnInventoryKeyPressed();
    s.Frames();
    EXPECT_FALSE(s.inventory->IsVisible()) << "core mode";
    // The mode reaches the runner through the same call that delivers updated settings, and the
    // second key press is then judged by the new mode.
    GameRunnerSettings fishing;
    fishing.mode = GameMode::Fishing;
    s.match.runner->OnConfigUpdated(fishing);
    s.ctx->OnInventoryKeyPressed();
    s.Frames();
    EXPECT_TRUE(s.inventory->IsVisible());

    s.match.SetState(GameState::Lobby);
    // The chat is opened directly, so this part tests the closing alone. The assert below keeps a
    // chat that failed to open from passing as a closed one.
    s.chat->Show(false);
    s.Frames();
    ASSERT_TRUE(s.chat->IsVisible());
    s.ctx->OnMouseRightClickPressedAtInputBlocked({10, 10}, 0);
    s.Frames();
    EXPECT_FALSE(s.chat->IsVisible());
}

}  // namespace
