#include "hud/HUDCinematicTemplates.h"

#include "hud/UIDialogueAutoWriter.h"

#include <string>

#include "hud/HUDDeathCinematicTemplates.h"
#include "hud/HUDLayout.h"
#include "hud/MatchHideAndSeekStartWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "hud/PlayerEjectedCinematicWidget.h"
#include "platform/animation/AnimationLibrary.h"

using engine::Color;
using engine::Transform;
using namespace HUDLayout;

namespace {

constexpr Color kStage{0.02f, 0.02f, 0.05f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTitle{0.95f, 0.85f, 0.3f, 1};
constexpr Color kTurncloakRed{0.85f, 0.15f, 0.15f, 1};
constexpr int kDummies = 12;

// A full-screen stage carrying the cinematic T, hidden until it plays.
template <class T>
T* Stage(Transform& hud, const char* name, Color backdrop = kStage) {
    auto* rt = Child(hud, name);
    Stretch(rt);
    Fill(rt, backdrop);
    return rt->GetGameObject().AddComponent<T>();
}

// The front dummy in the middle, the others alternating right and left of it.
float DummyX(int i) { return ((i + 1) / 2) * 150.0f * (i % 2 ? 1.0f : -1.0f); }

struct DummyParts {
    std::vector<engine::Ref<engine::GameObject>> spotlights, bandanas;
};

DummyParts BuildDummies(MatchWidget& w, Transform& parent, float y) {
    DummyParts parts;
    for (int i = 0; i < kDummies; ++i) {
        const std::string n = std::to_string(i);
        auto* light = Place(parent, ("Spotlight" + n).c_str(), {0.5f, 0.5f}, {DummyX(i), y + 40}, {140, 320});
        Fill(light, {1, 1, 0.8f, 0.12f})->raycastTarget = false;
        light->GetGameObject().SetActive(false);
        parts.spotlights.emplace_back(&light->GetGameObject());
        auto* body = Place(parent, ("Dummy" + n).c_str(), {0.5f, 0.5f}, {DummyX(i), y}, {i ? 100.0f : 120.0f, i ? 150.0f : 180.0f});
        w.playerBodyImages.emplace_back(Fill(body, kWhite));
        auto* visor = Place(body->GetTransform(), "Visor", {0.5f, 0.5f}, {18, 35}, {60, 34});
        Fill(visor, {0.6f, 0.85f, 0.95f, 1})->raycastTarget = false;
        auto* bandana = Place(body->GetTransform(), "Bandana", {0.5f, 0.5f}, {0, 8}, {110, 18});
        Fill(bandana, kTurncloakRed)->raycastTarget = false;
        bandana->GetGameObject().SetActive(false);
        parts.bandanas.emplace_back(&bandana->GetGameObject());
        w.playerBodies.emplace_back(&body->GetGameObject());
        w.playerNameEntries.emplace_back(Label(parent, ("Name" + n).c_str(), {DummyX(i), y - 110}, {150, 36}, 24, kWhite));
    }
    return parts;
}

void BuildIntro(Transform& hud, const char* name, bool turncloak, bool jester, bool sheriff) {
    auto* intro = Stage<MatchVanillaStartWidget>(hud, name);
    intro->duration = 4.0f;
    intro->isTurncloakWidget = turncloak;
    intro->isJesterWidget = jester;
    intro->isSheriffWidget = sheriff;
    Transform& t = intro->GetTransform();
    intro->titleText = Label(t, "Title", {0, 330}, {1200, 120}, 96, turncloak ? kTurncloakRed : kTitle);
    DummyParts parts = BuildDummies(*intro, t, -80);
    intro->spotlights = parts.spotlights;
    intro->turncloakBandanas = parts.bandanas;
}

void BuildHideAndSeekIntro(Transform& hud) {
    auto* intro = Stage<MatchHideAndSeekStartWidget>(hud, "MatchHideAndSeekStartWidget");
    intro->mode = GameMode::HideAndSeek;
    intro->duration = 4.0f;
    Transform& t = intro->GetTransform();
    BuildDummies(*intro, t, -80);
    intro->alienLabel = Label(t, "AlienLabel", {0, 330}, {1400, 100}, 64, kWhite);
    Label(t, "MonsterTitle", {0, 240}, {1200, 100}, 88, kTurncloakRed, "MONSTER");
    auto* monster = Place(t, "BodyAlien", {0.5f, 0.5f}, {0, -80}, {220, 260});
    Fill(monster, {0.4f, 0.1f, 0.5f, 1});
    monster->GetGameObject().SetActive(false);
    intro->bodyAlien = &monster->GetGameObject();
}

// A caption typed out one letter at a time.
UIDialogueAutoWriter* Writer(ui::Text* label) {
    auto* writer = label->GetGameObject().AddComponent<UIDialogueAutoWriter>();
    writer->entry = label;
    return writer;
}

void BuildResult(Transform& hud) {
    auto* result = Stage<MatchVanillaResultWidget>(hud, "MatchVanillaResultWidget");
    result->duration = 6.0f;
    Transform& t = result->GetTransform();
    result->winnerLabelText = Label(t, "WinnerLabel", {0, 360}, {1200, 110}, 96, kTitle);
    result->winInfoTitleText = Label(t, "WinInfoTitle", {0, 270}, {1000, 60}, 48, kWhite);
    result->winInfoSubTitleText = Label(t, "WinInfoSubTitle", {0, 215}, {1000, 50}, 36, {0.75f, 0.78f, 0.85f, 1});
    result->winInfoTitleWriter = Writer(result->winInfoTitleText.Get());
    result->winInfoSubTitleWriter = Writer(result->winInfoSubTitleText.Get());
    auto* offset = Child(t, "DummiesOffset");
    Stretch(offset);
    result->dummiesOffset = offset;
    result->turncloakBandanas = BuildDummies(*result, offset->GetTransform(), -120).bandanas;
    auto* monster = Place(t, "AlienBody", {0.5f, 0.5f}, {0, -100}, {220, 260});
    Fill(monster, {0.4f, 0.1f, 0.5f, 1});
    result->alienBody = &monster->GetGameObject();
    result->alienLabel = Label(t, "AlienLabel", {0, -270}, {600, 50}, 36, kWhite);
    auto* lobby = Place(t, "ReturnToLobby", {0.5f, 0}, {-200, 80}, {340, 80});
    Button(lobby, {0.2f, 0.5f, 0.3f, 1}, "PLAY AGAIN")->onClick.AddListener([result] { result->ReturnToLobby(); });
    auto* leave = Place(t, "ReturnToMenu", {0.5f, 0}, {200, 80}, {340, 80});
    Button(leave, {0.5f, 0.2f, 0.2f, 1}, "LEAVE")->onClick.AddListener([result] { result->ReturnToMenu(); });
}

void BuildEjections(Transform& hud) {
    using R = MeetingVoteResult;
    const std::pair<R, const char*> outcomes[] = {
        {R::Unknown, "PlayerEjectedCinematicUnknown"}, {R::Nobody, "PlayerEjectedCinematicNobody"},
        {R::Turncloak, "PlayerEjectedCinematicTurncloak"}, {R::Crewmate, "PlayerEjectedCinematicCrewmate"},
        {R::Jester, "PlayerEjectedCinematicJester"}, {R::Sheriff, "PlayerEjectedCinematicSheriff"}};
    for (const auto& [result, name] : outcomes) {
        auto* w = Stage<PlayerEjectedCinematicWidget>(hud, name, {0.01f, 0.01f, 0.04f, 1});
        w->resultFilter = result;
        w->duration = 5.0f;
        Transform& t = w->GetTransform();
        // The map's animation goes under the texts.
        auto* container = Child(t, "EjectedContainer");
        Stretch(container);
        w->ejectedContainer = &container->GetTransform();
        w->ejectedWriter = Writer(Label(t, "EjectedText", {0, -200}, {1400, 80}, 56, kWhite));
        ui::Text* reveal = Label(t, "RevealText", {0, -280}, {1400, 60}, 40, {0.75f, 0.78f, 0.85f, 1});
        w->revealWriter = Writer(reveal);
        auto* director = w->GetGameObject().AddComponent<animation::PlayableDirector>();
        director->playableAsset = animation::AnimationLibrary::Of(hud.GetGameObject().GetEngine())
                                      .GetTimeline("Animations/Timelines/Ejection");
        // The role is told once the ejection has been read.
        director->SetObjectBinding("RevealText", &reveal->GetGameObject());
        reveal->GetGameObject().SetActive(false);
        w->director = director;
    }
}

}  // namespace

void HUDCinematicTemplates::Build(Transform& hud) {
    BuildIntro(hud, "MatchVanillaStartWidgetCrewmate", false, false, false);
    BuildIntro(hud, "MatchVanillaStartWidgetTurncloak", true, false, false);
    BuildIntro(hud, "MatchVanillaStartWidgetJester", false, true, false);
    BuildIntro(hud, "MatchVanillaStartWidgetSheriff", false, false, true);
    BuildHideAndSeekIntro(hud);
    BuildResult(hud);
    BuildEjections(hud);
    HUDDeathCinematicTemplates::Build(hud);
}
