#pragma once
// A person at the client's window for whole-round tests: the client runs in the test's engine on
// the wall clock, as the program's frames do, so its fixed steps keep pace with the referee's; its
// only input is the window's event queue (keys, pointer, text). Screenshots go to the build's
// screenshots/ folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "hud/ConfigurationsSelector.h"
#include "hud/GameConfigurationWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/CurrentEngineScope.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tasks/LocalTaskWidget.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/integration/HeadlessMatchmaking.h"
#include "tests/integration/MenuPerson.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/WindowInputKit.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "tools/standin/match/StandinPathfinder.h"
#include "ui/PopupEvents.h"
#include "world/CurrentMap.h"
#include "world/MapLayout.h"
#include "world/WorldMapTemplates.h"

namespace itest {

using PersonClock = std::chrono::steady_clock;

inline GamePlayer* LocalPlayer() { return GameRunner::Exists() ? GameRunner::Current()->LocalPlayer() : nullptr; }

inline engine::Vector2 Ground(const engine::Vector3& p) { return {p.x, p.z}; }

// The centre of a UI object on the screen (points from the bottom left).
inline engine::Vector2 ScreenCentre(engine::GameObject& g) { return MenuPerson::Centre(g); }

// The person of the menu tests, with the steps of a round: drags, the open mini-game, walking.
class Person : public MenuPerson {
public:
    // shotPrefix names the screenshots ("<prefix><name>.png").
    Person(const std::string& domain, const std::string& gateway, std::string shotPrefix, bool development = false)
        : MenuPerson(domain, gateway, shotPrefix, development) {}

    // Presses at one point, moves to the other over the span (a step a frame), releases there.
    void Drag(engine::Vector2 from, engine::Vector2 to, std::chrono::milliseconds span) {
        Kit().Move(from);
        Frame();
        Kit().Down(from);
        Frame();
        const auto start = PersonClock::now();
        for (;;) {
            const float t = std::min(
                1.0f, std::chrono::duration<float>(PersonClock::now() - start) / std::chrono::duration<float>(span));
            Kit().Move(from + (to - from) * t);
            Frame();
            if (t >= 1) break;
        }
        Kit().Up(to);
        Frame();
    }
    LocalTaskWidget* OpenTask() {
        for (auto* w : Engine().FindObjectsOfType<LocalTaskWidget>())
            if (w->IsVisible()) return w;
        return nullptr;
    }

    // Holds the movement keys that lead from the local player's place towards a ground point.
    void Steer(engine::Vector2 towards, float dead = 0.12f) {
        GamePlayer* p = LocalPlayer();
        if (!p) return;
        const engine::Vector2 d = towards - Ground(p->Position());
        Key("D", d.x > dead);
        Key("A", d.x < -dead);
        Key("W", d.y > dead);
        Key("S", d.y < -dead);
    }

    // Walks to a ground point with the movement keys only, the way planned over the walkable
    // ground and planned again as it goes (a person corrects their course too). The target may
    // move (a player walking off): it is read again at every step.
    bool WalkTo(const standin::StandinNavGrid& grid, const std::function<engine::Vector2()>& target, float within,
                std::chrono::seconds timeout) {
        const auto end = PersonClock::now() + timeout;
        std::vector<engine::Vector2> path;
        auto planned = PersonClock::time_point{};
        while (PersonClock::now() < end) {
            GamePlayer* p = LocalPlayer();
            if (!p) return false;
            const engine::Vector2 at = Ground(p->Position());
            const engine::Vector2 to = target();
            if (engine::Vector2::Distance(at, to) < within) {
                ReleaseAll();
                return true;
            }
            if (PersonClock::now() - planned > std::chrono::milliseconds(700) || path.empty()) {
                auto found = standin::FindPath(grid, at, to);
                if (!found || found->empty()) return false;
                path = *found;
                planned = PersonClock::now();
            }
            while (path.size() > 1 && engine::Vector2::Distance(at, path.front()) < 0.3f) path.erase(path.begin());
            Steer(path.front());
            Frame();
        }
        ReleaseAll();
        return false;
    }
    bool WalkTo(const standin::StandinNavGrid& grid, engine::Vector2 to, float within, std::chrono::seconds timeout) {
        const bool there = WalkTo(
            grid, [to] { return to; }, within, timeout);
        if (there) RunFor(std::chrono::milliseconds(300));
        return there;
    }
};

// Another player's client in the person's process: headless (its UI off screen), stepped with the
// person's frames under its own engine; what its player does is queued into its engine's input.
// The person's engine stays the current one outside its calls.
class Bystander {
public:
    Bystander(const std::string& domain, const std::string& gateway, Person& person) {
        engine::CurrentEngineScope keep(&person.Engine());
        client_ =
            std::make_unique<ClientUnderTest>(LoopbackOptions(domain, gateway), std::string{}, InstallOffscreenUi);
    }
    ~Bystander() { Leave(); }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

    // Closes the client: its player leaves the match.
    void Leave() {
        if (!client_) return;
        engine::CurrentEngineScope current(&client_->Engine());
        client_.reset();
    }
    bool Present() const { return client_ != nullptr; }
    ClientUnderTest& Client() { return *client_; }
    engine::Engine& Engine() { return client_->Engine(); }

    void Step(float dt) {
        if (!client_) return;
        engine::CurrentEngineScope current(&client_->Engine());
        client_->Engine().Step(dt);
    }
    // Runs f with this client's engine current.
    template <class F>
    decltype(auto) In(F&& f) {
        engine::CurrentEngineScope current(&client_->Engine());
        return f();
    }
    GamePlayer* Local() {
        return In([] { return LocalPlayer(); });
    }

    void Queue(input::InputEvent e) { client_->Engine().Slot<input::Input>().Queue(std::move(e)); }
    void Pointer(input::InputEvent::Kind kind, engine::Vector2 at) {
        input::InputEvent e;
        e.kind = kind;
        e.position = at;
        Queue(e);
    }
    void Key(input::KeyCode key, bool down) {
        input::InputEvent e;
        e.kind = down ? input::InputEvent::Kind::KeyDown : input::InputEvent::Kind::KeyUp;
        e.key = key;
        Queue(e);
    }
    void Text(const std::string& text) {
        input::InputEvent e;
        e.kind = input::InputEvent::Kind::Text;
        e.text = text;
        Queue(e);
    }

    // From the main menu into the match the gateway gives, by the play popup's matchmaking, while
    // the person plays on; true once its player is in the referee's match.
    bool Join(Person& person, standin::MatchRefereeHost& host, std::string& error) {
        using namespace std::chrono_literals;
        if (!person.RunUntil([&] { return client_->SettledScene() == App::kMainMenuScene; }, 60s)) {
            error = "the second client is stuck at " + client_->SettledScene();
            return false;
        }
        person.RunFor(300ms);
        In([] {
            ShowPopupEvent play;
            play.popupType = PopupType::MatchmakingOptions;
            RaiseEvent(play);
        });
        SearchMatchmakingPopup* popup = nullptr;
        if (!person.RunUntil(
                [&] { return (popup = Engine().FindObjectOfType<SearchMatchmakingPopup>(true)) != nullptr; }, 10s)) {
            error = "no matchmaking popup on the second client";
            return false;
        }
        person.RunFor(300ms);
        In([&] { popup->OnTriggerMatchmaking(); });
        if (!person.RunUntil(
                [&] {
                    GamePlayer* p = Local();
                    return p && p->id != 0 && host.Players().count(p->id);
                },
                60s)) {
            error = "the second client did not join the match";
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<ClientUnderTest> client_;
};

// Set-up: from the main menu into a lobby of its own through the play popup's matchmaking; the
// stand-ins join it (and whatever joined adds, once the person is in), and the person's avatar
// stands where the referee has it. error says where it stuck.
inline bool JoinOwnLobby(Person& person, standin::MatchRefereeHost& host, size_t players, std::string& error,
                         const std::function<bool(std::string&)>& joined = {}) {
    using namespace std::chrono_literals;
    if (!person.Client().ReachScene(App::kMainMenuScene, 60s)) {
        error = "stuck at " + person.Client().SettledScene();
        return false;
    }
    person.Client().StepFrames(10);
    ShowPopupEvent play;
    play.popupType = PopupType::MatchmakingOptions;
    RaiseEvent(play);
    person.Client().StepFrames(20);
    auto* popup = person.Engine().FindObjectOfType<SearchMatchmakingPopup>(true);
    if (!popup) {
        error = "no matchmaking popup";
        return false;
    }
    popup->OnTriggerMatchmaking();
    if (!person.RunUntil(
            [&] { return LocalPlayer() && LocalPlayer()->id != 0 && host.Players().count(LocalPlayer()->id); }, 60s)) {
        error = "the person did not join the match";
        return false;
    }
    const uint8_t id = LocalPlayer()->id;
    if (joined && !joined(error)) return false;
    if (!person.RunUntil([&] { return host.Players().size() == players; }, 30s)) {
        error = "the stand-ins did not join";
        return false;
    }
    if (!person.RunUntil(
            [&] {
                return engine::Vector3::Distance(LocalPlayer()->Position(), host.Players().at(id).position) < 0.01f &&
                       host.Players().at(id).position.x != 0;
            },
            30s)) {
        error = "the avatar does not stand where the referee has it";
        return false;
    }
    return true;
}

// The leader's START button, clicked; true once the round runs and the person has a role.
inline bool StartByButton(Person& person, std::string& error) {
    using namespace std::chrono_literals;
    auto* lobby = person.Engine().FindObjectOfType<HUDStateLobbyWidget>(true);
    if (!lobby || !lobby->startButton) {
        error = "no START button";
        return false;
    }
    if (!LocalPlayer()->isLeader) {
        error = "the person does not lead the lobby";
        return false;
    }
    ui::Button* start = lobby->startButton.Get();
    if (!person.RunUntil(
            [&] { return lobby->IsVisible() && start->GetGameObject().ActiveInHierarchy() && start->IsInteractable(); },
            30s)) {
        error = "the START button is not offered";
        return false;
    }
    person.RunFor(300ms);
    person.Click(ScreenCentre(start->GetGameObject()));
    if (!person.RunUntil(
            [&] {
                return GameRunner::Current()->CurrentState() == GameState::InGame &&
                       LocalPlayer()->role != GamePlayerRole::None;
            },
            30s)) {
        error = "the round did not start";
        return false;
    }
    return true;
}

inline bool ResultShown(Person& person) {
    for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaResultWidget>())
        if (w->IsVisible()) return true;
    return false;
}

// From the main menu by the PLAY button and the matchmaking popup's button, clicked, into the
// match the gateway gives; true once the stand-ins are in and the avatar stands where the
// referee has it.
inline bool JoinByPlay(Person& person, standin::MatchRefereeHost& host, size_t players, std::string& error) {
    if (!person.ReachMainMenu(error)) return false;
    ui::Button* play = nullptr;
    for (auto* b : person.Engine().FindObjectsOfType<ui::Button>())
        if (b->GetGameObject().Name() == "PlayButton" && b->GetGameObject().ActiveInHierarchy()) play = b;
    if (!play) return (error = "no PLAY button on the menu", false);
    person.Click(play->GetGameObject());
    SearchMatchmakingPopup* popup = nullptr;
    if (!person.RunUntil([&] { return (popup = person.Shown<SearchMatchmakingPopup>()) != nullptr; },
                         std::chrono::seconds(10)))
        return (error = "PLAY opens no matchmaking popup", false);
    ui::Button* search = popup->matchmakingButton.Get();
    if (!search) return (error = "the popup has no matchmaking button", false);
    if (!person.RunUntil([&] { return search->GetGameObject().ActiveInHierarchy() && search->IsInteractable(); },
                         std::chrono::seconds(30)))
        return (error = "the matchmaking button is not offered", false);
    person.RunFor(std::chrono::milliseconds(400));
    person.Click(search->GetGameObject());
    if (!person.RunUntil(
            [&] { return LocalPlayer() && LocalPlayer()->id != 0 && host.Players().count(LocalPlayer()->id); },
            std::chrono::seconds(60)))
        return (error = "the person did not join the match", false);
    const uint8_t id = LocalPlayer()->id;
    if (!person.RunUntil([&] { return host.Players().size() == players; }, std::chrono::seconds(30)))
        return (error = "the stand-ins did not join", false);
    if (!person.RunUntil(
            [&] {
                return engine::Vector3::Distance(LocalPlayer()->Position(), host.Players().at(id).position) < 0.01f &&
                       host.Players().at(id).position.x != 0;
            },
            std::chrono::seconds(30)))
        return (error = "the avatar does not stand where the referee has it", false);
    return true;
}

// The result screen's PLAY AGAIN, clicked: the screen closes and the person is back in the
// match's lobby with START offered to the leader.
inline bool PlayAgain(Person& person, std::string& error) {
    MatchVanillaResultWidget* result = nullptr;
    for (auto* w : person.Engine().FindObjectsOfType<MatchVanillaResultWidget>())
        if (w->IsVisible()) result = w;
    if (!result) return (error = "no result screen", false);
    engine::Transform* again = TransformExtensions::FindRecursive(&result->GetTransform(), "ReturnToLobby");
    if (!again || !again->GetGameObject().ActiveInHierarchy())
        return (error = "the result screen offers no PLAY AGAIN", false);
    person.Click(ScreenCentre(again->GetGameObject()));
    if (!person.RunUntil([&] { return !ResultShown(person); }, std::chrono::seconds(10)))
        return (error = "PLAY AGAIN leaves the result screen up", false);
    auto* lobby = person.Engine().FindObjectOfType<HUDStateLobbyWidget>(true);
    if (!lobby || !lobby->startButton) return (error = "no lobby HUD", false);
    if (!person.RunUntil(
            [&] {
                return GameRunner::Current()->CurrentState() == GameState::Lobby && lobby->IsVisible() &&
                       lobby->startButton->GetGameObject().ActiveInHierarchy() && lobby->startButton->IsInteractable();
            },
            std::chrono::seconds(60)))
        return (error = "not back in the lobby with START offered", false);
    return true;
}

// The share of a label's box on the frame drawn in the label's colour.
inline float InkOf(const render::Texture& frame, ui::Text& label) {
    auto* rt = label.GetGameObject().GetComponent<ui::RectTransform>();
    if (!rt) return 0;
    const auto c = rt->GetWorldCorners();
    const engine::Color k = label.GetColor();
    const render::Pixel ink{uint8_t(k.r * 255 + 0.5f), uint8_t(k.g * 255 + 0.5f), uint8_t(k.b * 255 + 0.5f), 255};
    return testsupport::ShareOf(frame, {int(c[0].x), int(c[0].y), int(c[2].x), int(c[2].y)}, ink, 40);
}

// The leader walks to the lobby's settings desk, opens the match settings with the use key,
// steps the map choice on by its right arrow until the map of that sku is built, and closes the
// settings with Escape. plans are the maps' plans by id, lobbySku the map the lobby is on.
inline bool PickMapAtTheDesk(Person& person, standin::MatchRefereeHost& host,
                             const std::map<int32_t, std::shared_ptr<const standin::StandinMapPlan>>& plans,
                             int32_t lobbyMap, const std::string& lobbySku, int32_t mapId, const std::string& sku,
                             std::string& error) {
    using namespace std::chrono_literals;
    auto built = [] {
        GameMap* map = CurrentMap::Map();
        return map && map->Data() ? map->Data()->sku : std::string();
    };
    auto layout = WorldMapTemplates::LoadLayout(person.Engine(), lobbySku);
    if (!layout) return (error = layout.Error(), false);
    std::optional<engine::Vector2> desk;
    for (const MapLayoutObject& o : layout.Value().lobby)
        if (o.kind == MapLayoutKind::LobbySettings) desk = o.at;
    if (!desk || !plans.count(lobbyMap)) return (error = "no settings desk in the lobby", false);
    if (!person.WalkTo(*plans.at(lobbyMap)->grid, *desk, 1.8f, 30s))
        return (error = "did not reach the settings desk", false);
    auto* editor = person.Engine().FindObjectOfType<GameConfigurationWidget>(true);
    if (!editor) return (error = "no match settings", false);
    person.TapKey("E");
    if (!person.RunUntil([&] { return editor->IsVisible(); }, 10s))
        return (error = "the desk opens no settings", false);
    person.RunFor(500ms);
    person.Shoot("settings_desk");
    ConfigurationsSelector* mapRow = nullptr;
    for (auto& ref : editor->selectors)
        if (ConfigurationsSelector* s = ref.Get(); s && s->HasConfiguration() &&
                                                   s->GetGameObject().ActiveInHierarchy() &&
                                                   s->gameConfiguration.type == GameRunnerConfiguration::MapId)
            mapRow = s;
    engine::Transform* next = mapRow ? mapRow->GetTransform().Find("RightButton") : nullptr;
    if (!next) return (error = "the settings offer no map choice", false);
    for (int step = 0; step < 8 && host.Rules().mapId != mapId; ++step) {
        const int32_t before = host.Rules().mapId;
        person.Click(ScreenCentre(next->GetGameObject()));
        if (!person.RunUntil([&] { return host.Rules().mapId != before; }, 10s))
            return (error = "the map arrow changes nothing", false);
    }
    if (!person.RunUntil([&] { return host.Rules().mapId == mapId && built() == sku; }, 20s))
        return (error = "the client did not build " + sku, false);
    person.TapKey("Escape");
    if (!person.RunUntil([&] { return !editor->IsVisible(); }, 10s))
        return (error = "Escape leaves the settings open", false);
    return true;
}

}  // namespace itest
