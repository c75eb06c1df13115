// Name plates drawn in the world never show inside an open HUD panel: a full lobby and a round at
// 1920 x 1080, with a player moved under each panel so that its plate lies inside it. The frame is
// drawn with the plates and again with them switched off; inside the panels both frames must be
// the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "hud/GameSettingsWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/UiTestKit.h"
#include "world/LocalPlayerNameStatus.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1920, kHeight = 1080;

struct Lobby {
    engine::Engine e;
    testsupport::LobbyScene scene;
    std::vector<GamePlayer*> players;

    explicit Lobby(int count) {
        testsupport::InstallUi(e, kWidth, kHeight);
        CharacterTemplates::Register(e);
        if (!scene.Start(e, kFrame)) return;
        players.push_back(scene.local);
        scene.local->OnPlayerConfig(true, "Ann#1", "Ann", 0, 0, {}, 0);
        for (uint8_t id = 2; id <= count; ++id) {
            auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
            if (!p) return;
            p->networkObject.Attach(10 + id, false, {}, {});
            p->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
            p->NetworkStart();
            p->OnPlayerId(id, false);
            p->OnPlayerState(false, false, false, static_cast<uint8_t>(GamePlayerRole::Crewmate));
            const std::string name = "Wren" + std::to_string(id);
            p->OnPlayerConfig(true, name + "#1", name, id - 1, 0, {}, 0);
            players.push_back(p);
        }
        e.StepFrames(60, kFrame);
    }
    bool Started(int count) const { return static_cast<int>(players.size()) == count; }

    // The first object of that name on the match's settings screen, when it is open, or on the HUD.
    engine::GameObject* Named(const char* name) {
        if (auto* settings = e.FindObjectOfType<GameSettingsWidget>(true))
            if (engine::GameObject* g = ActiveNamed(settings->GetTransform(), name)) return g;
        auto* lobby = e.FindObjectOfType<HUDStateLobbyWidget>(true);
        return lobby ? ActiveNamed(*lobby->GetTransform().Root(), name) : nullptr;
    }
    static engine::GameObject* ActiveNamed(engine::Transform& t, const std::string& name) {
        if (!t.GetGameObject().ActiveInHierarchy()) return nullptr;
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (engine::Transform* child : t.Children())
            if (engine::GameObject* g = ActiveNamed(*child, name)) return g;
        return nullptr;
    }
};

// The screen box of a panel and its shown contents (a list's rect may be empty, its lines not).
testsupport::PixelBox BoxOf(engine::GameObject& g) {
    testsupport::PixelBox box{1e9f, 1e9f, -1e9f, -1e9f};
    if (!g.ActiveInHierarchy()) return box;
    if (auto* rt = g.GetComponent<ui::RectTransform>()) {
        const testsupport::PixelBox own = testsupport::CornersBox(rt->GetWorldCorners());
        if (!own.Empty()) box = own;
    }
    for (engine::Transform* child : g.GetTransform().Children()) {
        const testsupport::PixelBox c = BoxOf(child->GetGameObject());
        if (c.Empty()) continue;
        box = {std::min(box.x0, c.x0), std::min(box.y0, c.y0), std::max(box.x1, c.x1), std::max(box.y1, c.y1)};
    }
    return box;
}

// Where the player's plate is seen on the screen.
engine::Vector3 PlateOnScreen(GamePlayer& p) {
    engine::GameObject* plate =
        p.nameStatus.Get() ? p.nameStatus->PartObject(LocalPlayerNameStatus::Part::Name) : nullptr;
    render::Camera* camera = render::Camera::Main();
    return plate && camera ? camera->WorldToScreenPoint(plate->GetTransform().Position()) : engine::Vector3{-1, -1, 0};
}

// Moves the player so that its plate is seen at `target` (screen pixels): a few steps through the
// camera's map of the ground.
void PutPlateAt(Lobby& l, GamePlayer& p, engine::Vector2 target) {
    render::Camera* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (int step = 0; step < 4; ++step) {
        const engine::Vector3 seen = PlateOnScreen(p), at = p.MainTransform()->Position();
        const engine::Vector3 o = camera->WorldToScreenPoint(at),
                              ex = camera->WorldToScreenPoint(at + engine::Vector3{1, 0, 0}),
                              ez = camera->WorldToScreenPoint(at + engine::Vector3{0, 0, 1});
        // Solve seen + J * (dx, dz) = target for the ground step.
        const float a = ex.x - o.x, b = ez.x - o.x, c = ex.y - o.y, d = ez.y - o.y, det = a * d - b * c;
        ASSERT_GT(std::fabs(det), 1e-6f);
        const float rx = target.x - seen.x, ry = target.y - seen.y;
        const float dx = (d * rx - b * ry) / det, dz = (a * ry - c * rx) / det;
        p.OnPlayerTeleported(static_cast<uint32_t>(step + 1), at + engine::Vector3{dx, 0, dz},
                             engine::Quaternion::Identity(), true);
        l.e.StepFrames(3, kFrame);
    }
}

struct Drawn {
    int width = 0, height = 0;
    std::vector<render::Pixel> pixels;
    render::Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Drawn Draw(engine::Engine& e, const std::string& png) {
    const render::Texture& frame = testsupport::Frame(e, png);
    Drawn d{frame.Width(), frame.Height(), {}};
    d.pixels.reserve(static_cast<size_t>(d.width) * d.height);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) d.pixels.push_back(frame.AtScreen(x, y));
    return d;
}

void ShowPlates(Lobby& l, bool show) {
    for (GamePlayer* p : l.players)
        if (p->nameStatus.Get())
            if (engine::Transform* plate = p->nameStatus->GetTransform().Find(LocalPlayerNameStatus::kPlateName))
                plate->GetGameObject().SetActive(show);
}

// Pixels inside the box that differ between the two frames by more than a rounding step.
int Changed(const Drawn& a, const Drawn& b, const testsupport::PixelBox& box) {
    int changed = 0;
    for (int y = std::max(0, int(std::ceil(box.y0))); y < std::min(a.height, int(box.y1)); ++y)
        for (int x = std::max(0, int(std::ceil(box.x0))); x < std::min(a.width, int(box.x1)); ++x) {
            const render::Pixel p = a.At(x, y), q = b.At(x, y);
            changed += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2 ? 1 : 0;
        }
    return changed;
}

struct Screen {
    const char* what;
    bool round;
    bool settingsOpen;  // the match's settings screen shown over it
    std::vector<const char*> panels;
    engine::Vector2 free;  // a spot no panel covers: a plate put there shows
};

TEST(WorldLabelsUnderPanels, NoNamePlateShowsInsideAnOpenPanel) {
    const Screen screens[] = {
        {"lobby_12", false, false, {"SettingsView", "PlayerCount", "ShareCode", "HUDLobbyPlayersList"}, {960, 620}},
        {"round", true, false, {"HUDTasks", "HUDTaskCompletion"}, {960, 620}},
        {"round_settings", true, true, {"Content"}, {200, 540}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        Lobby l(12);
        ASSERT_TRUE(l.Started(12));
        l.scene.runner->OnShareCodeUpdated("K7Q2ZP");
        if (screen.round) {
            // A crew member who sees the whole window, so no plate is in the dark.
            GameRunnerSettings settings = l.scene.runner->settings;
            settings.visionNormalModifier = 5;
            l.scene.runner->OnConfigUpdated(settings);
            l.scene.runner->OnRoundStarted(1);
            l.e.StepFrames(5, kFrame);
            l.scene.runner->OnStateUpdated(static_cast<uint8_t>(GameState::Lobby),
                                           static_cast<uint8_t>(GameState::InGame), 0, 0, 0);
            GameEventTriggeredEvent assigned;
            assigned.eventType = GameEventType::RoundDataAssigned;
            RaiseEvent(assigned);
            l.e.StepFrames(1500, kFrame);  // past the start cinematic
            // A few of the map's tasks fill the task list.
            int given = 0;
            for (const auto& task : *DataService::Instance()->GetTasks())
                if (task && task->mapId == l.scene.mapId && given++ < 4) l.scene.local->OnTaskUpdated(task->id, false);
            l.e.StepFrames(60, kFrame);
        } else {
            l.e.StepFrames(60, kFrame);
        }
        if (screen.settingsOpen) {
            auto* settings = l.e.FindObjectOfType<GameSettingsWidget>(true);
            ASSERT_NE(settings, nullptr);
            settings->Show(true);
            l.e.StepFrames(30, kFrame);
            ASSERT_TRUE(settings->IsVisible());
        }
        // One player under each panel, its plate at the panel's centre.
        std::vector<std::pair<std::string, testsupport::PixelBox>> boxes;
        size_t next = 1;
        for (const char* name : screen.panels) {
            engine::GameObject* panel = l.Named(name);
            ASSERT_NE(panel, nullptr) << name << " is open";
            const testsupport::PixelBox box = BoxOf(*panel);
            ASSERT_FALSE(box.Empty(20)) << name;
            ASSERT_LT(next, l.players.size());
            GamePlayer& p = *l.players[next++];
            PutPlateAt(l, p, {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
            boxes.emplace_back(name, box);
        }
        GamePlayer& shown = *l.players.back();
        PutPlateAt(l, shown, screen.free);
        l.e.StepFrames(10, kFrame);
        for (size_t i = 0; i < boxes.size(); ++i) {
            GamePlayer& p = *l.players[i + 1];
            const engine::Vector3 seen = PlateOnScreen(p);
            const auto& [name, box] = boxes[i];
            EXPECT_TRUE(box.Meets({seen.x - 1, seen.y - 1, seen.x + 1, seen.y + 1}))
                << p.name << "'s plate is not under " << name;
            EXPECT_TRUE(p.nameStatus->IsNameVisible()) << p.name;
        }
        const Drawn with =
            Draw(l.e, testsupport::BuildScreenshotPath(std::string("world_labels_") + screen.what + ".png"));
        ShowPlates(l, false);
        const Drawn without =
            Draw(l.e, testsupport::BuildScreenshotPath(std::string("world_labels_") + screen.what + "_bare.png"));
        ShowPlates(l, true);
        for (const auto& [name, box] : boxes)
            EXPECT_EQ(Changed(with, without, box), 0) << "a name plate shows inside " << name;
        // The frames do tell the plates apart where no panel is.
        const engine::Vector3 free = PlateOnScreen(shown);
        EXPECT_GT(Changed(with, without, {free.x - 60, free.y - 20, free.x + 60, free.y + 20}), 20)
            << "a plate clear of the panels is drawn";
    }
}

}  // namespace
