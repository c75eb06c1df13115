// The game scene's screens at both window sizes, as a player meets them: the lobby (with the
// chat opened by its button), a round, a meeting and the result. Each gets a screenshot and the
// layout check.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "core/SceneLoadedEvent.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "hud/HUDChatButton.h"
#include "hud/HUDChatInput.h"
#include "hud/HUDLobbyPlayersList.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "tests/hud/HudWindowInput.h"
#include "tests/support/LayoutCheck.h"

namespace {

using Size = std::pair<int, int>;

struct Screen : hudtest::GameScreen {
    int width, height;
    explicit Screen(Size size)
        : GameScreen(
              {}, false,
              [](engine::Engine& engine) {
                  CharacterTemplates::Register(engine);
                  InputService::Instance();  // as at start-up: keys and the chat button reach the chat
              },
              size.first, size.second),
          width(size.first),
          height(size.second) {
        SceneLoadedEvent loaded;  // as the scene transition announces it: the game's keys take over
        loaded.name = ClientSceneTemplates::kGameScene;
        RaiseEvent(loaded);
        DataService::Instance()->FetchGameData();
        const char* names[] = {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"};
        for (uint8_t id = 1; id <= 6; ++id) {
            GamePlayer* p = match->AddPlayer(id, names[id - 1], id == 1);
            p->role = id == 2 ? GamePlayerRole::Turncloak : GamePlayerRole::Crewmate;
            p->color = engine::Color{0.2f + 0.1f * id, 0.5f, 0.9f - 0.1f * id, 1};
        }
        Runner().LocalPlayer()->isLeader = true;
        Configure();
    }
    std::string Tag(const std::string& what) const {
        return what + "_" + std::to_string(width) + "x" + std::to_string(height);
    }
    // A screenshot and the layout check of what is shown now.
    void Check(const std::string& what) {
        std::string error;
        EXPECT_TRUE(Shot("hud_" + Tag(what) + ".png", &error)) << error;
        testsupport::LayoutCheckOptions options;
        options.width = width;
        options.height = height;
        const auto faults = testsupport::CheckLayout(e, options);
        EXPECT_TRUE(faults.empty()) << Tag(what) << testsupport::Describe(faults);
    }
    ui::RectTransform* Rect(engine::Component* c) { return c ? c->GetGameObject().GetComponent<ui::RectTransform>() : nullptr; }
};

// Screen-pixel boxes of two rects overlap.
bool Overlap(const ui::RectTransform& a, const ui::RectTransform& b) {
    const auto ca = a.GetWorldCorners(), cb = b.GetWorldCorners();
    return ca[0].x < cb[2].x - 0.5f && cb[0].x < ca[2].x - 0.5f && ca[0].y < cb[2].y - 0.5f && cb[0].y < ca[2].y - 0.5f;
}

class HudLayout : public ::testing::TestWithParam<Size> {};

TEST_P(HudLayout, TheLobbyWithItsChatOpenKeepsThePlayersListInView) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    s.Runner().OnShareCodeUpdated("K7Q2ZP");
    s.State(GameState::Lobby);
    window.Frames(40);
    ASSERT_TRUE(s.Find<HUDStateLobbyWidget>()->IsVisible());
    s.Check("lobby");

    auto* chat = s.Find<HUDChatInput>();
    ASSERT_FALSE(chat->IsVisible());
    window.Click(s.Find<HUDChatButton>()->GetGameObject());
    window.Frames(40);
    ASSERT_TRUE(chat->IsVisible()) << "the chat button opens the chat";
    auto* players = s.Rect(s.Find<HUDLobbyPlayersList>());
    ASSERT_NE(players, nullptr);
    EXPECT_FALSE(Overlap(*s.Rect(chat), *players)) << "the open chat lies over the players list";
    s.Check("lobby_chat");
}

TEST_P(HudLayout, ARoundAMeetingAndTheResultFitTheWindow) {
    Screen s(GetParam());
    hudtest::WindowInput window(s.e);
    s.Runner().networkObject.SetInitialFields({24, 6});
    s.State(GameState::InGame);
    s.LocalState(s.Runner().LocalPlayer());
    window.Frames(40);
    s.Check("round");

    s.State(GameState::MeetingReport, 60000, 3);
    window.Frames(10);
    s.Runner().OnVoteCasted(3, 2);
    window.Frames(40);
    ASSERT_TRUE(s.Find<HUDStateMeetingWidget>()->IsVisible());
    s.Check("meeting");

    s.State(GameState::InGame);
    window.Frames(10);
    s.Runner().OnRoundEnded(false, {1, 3, 4}, "tasks", false, false);
    auto* result = s.Find<MatchVanillaResultWidget>();
    for (int i = 0; i < 600 && (result->winInfoTitle->entry->GetText() != "All Task" ||
                                result->winInfoSubTitle->entry->GetText() != "Complete");
         ++i)
        window.Frame();
    ASSERT_TRUE(result->IsVisible());
    EXPECT_EQ(result->winInfoTitle->entry->GetText(), "All Task");
    EXPECT_EQ(result->winInfoSubTitle->entry->GetText(), "Complete");
    window.Frames(30);
    s.Check("result");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, HudLayout, ::testing::Values(Size{1920, 1080}, Size{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
