/*
 * Builds the match's cinematic screens as object trees under the HUD and stores the pieces in the
 * widgets' public fields, where the widgets find them at run time. Intros and result screens come
 * from MatchScreen, which gives each a filmed stage: bodies, lights and backdrops go on that
 * stage, while titles and buttons go on the widget's own transform. Ejections use the plain Stage
 * with a flat backdrop instead. Timelines reach some objects by binding name, and several lists
 * are matched by position, so names and orders here are part of the wiring.
 */
#include "hud/HUDCinematicTemplates.h"

#include "hud/UIDialogueAutoWriter.h"

#include <string>

#include "hud/HUDDeathCinematicTemplates.h"
#include "ui/Layout.h"
#include "characters/CharacterBody.h"
#include "hud/MatchHideAndSeekResultWidget.h"
#include "hud/MatchHideAndSeekStartWidget.h"
#include "hud/MatchVanillaResultWidget.h"
#include "hud/MatchVanillaStartWidget.h"
#include "hud/PlayerEjectedCinematicWidget.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"

using engine::Color;
using engine::Transform;
using HUDDeathCinematicTemplates::Timeline;
using namespace layout;

namespace {

constexpr Color kStage{0.02f, 0.02f, 0.05f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTitle{0.95f, 0.85f, 0.3f, 1};
constexpr Color kTurncloakRed{0.85f, 0.15f, 0.15f, 1};
constexpr float kIntroFrame = 3.65f;

// A full-screen stage carrying the cinematic T, hidden until it plays.
template <class T>
T* Stage(Transform& hud, const char* name, Color backdrop = kStage) {
    auto* rt = Child(hud, name);
    Stretch(rt);
    Fill(rt, backdrop);
    return rt->GetGameObject().AddComponent<T>();
}

std::shared_ptr<const animation::AnimatorController> Controller(Transform& at, const std::string& name) {
    return animation::AnimationLibrary::Of(at.GetGameObject().GetEngine())
        .GetController("Animations/Controllers/" + name);
}

// Keeps the controllers in the order of names, so a position in the set always stands for the same
// gesture.
GestureSet Gestures(Transform& at, std::initializer_list<const char*> names) {
    GestureSet set;
    for (const char* n : names) set.push_back(Controller(at, std::string("Gestures/") + n));
    return set;
}

// Sets the renderer's size and leaves the transform's scale alone, so objects hung under the
// sprite are not stretched with it.
engine::GameObject* Sprite(Transform& parent, const char* name, engine::Vector3 at, engine::Vector2 size, Color c) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent);
    g->GetTransform().SetLocalPosition(at);
    auto* s = g->AddComponent<render::SpriteRenderer>();
    s->color = c;
    s->size = size;
    return g;
}

// A match screen filming its stage: the floor, the camera framing the dummies, the director.
// The film covers the screen in the sky's colour, so the screen has no backdrop under it.
template <class W>
W* MatchScreen(Transform& hud, const char* name, Color sky, float frame, HUDDeathCinematicTemplates::Filmed& f) {
    auto* rt = Child(hud, name);
    Stretch(rt);
    auto* w = rt->GetGameObject().AddComponent<W>();
    // The stage and camera go back to the caller through f, because the builders go on to place
    // their own objects on f.stage.
    f = HUDDeathCinematicTemplates::FilmStage(static_cast<ui::RectTransform&>(w->GetTransform()), *w, sky);
    f.camera->orthographicSize = frame;
    f.camera->GetTransform().SetLocalPosition({0, 1.3f, -10});
    // The floor is a lighter shade of the sky, so it shows against it: a sky of {0.02, 0.03, 0.08}
    // gives a floor of {0.094, 0.116, 0.256}.
    Sprite(*f.stage, "Floor", {0, -0.1f, 1.5f}, {16, 0.6f},
           {sky.r * 2.2f + 0.05f, sky.g * 2.2f + 0.05f, sky.b * 2.2f + 0.08f, 1});
    // Created here so that callers can set its timeline and bindings straight after this call.
    w->director = f.stage->GetGameObject().AddComponent<animation::PlayableDirector>();
    return w;
}

// The front dummy in the middle, the others alternating right and left of it.
float DummyX(int i) { return static_cast<float>((i + 1) / 2) * 1.05f * (i % 2 ? 1.0f : -1.0f); }

// Entry i of both lists belongs to dummy i, as does entry i of the widget's playerBodies and
// playerNameEntries.
struct DummyParts {
    std::vector<engine::Ref<engine::GameObject>> spotlights, bandanas;
};

// Dummies are character bodies dressed from the players at run time; each has a spotlight
// behind it, a bandana it may wear and a name label the screen keeps under it.
DummyParts BuildDummies(MatchWidget& w, Transform& holder, int count) {
    // Bodies and labels are appended to the widget's lists, so a second call for the same widget
    // would add to them rather than replace them.
    DummyParts parts;
    auto spotlight = Controller(holder, "Spotlight");
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Dummies 0 to 4 stand at x 0, 1.05, -1.05, 2.1 and -2.1. A row of 12 therefore reaches
        // from -5.25 to 6.3, one place further on the right.
        const float x = DummyX(i);
        // The light hangs on the holder, not on the dummy: moving the holder moves both, moving
        // one dummy leaves its light where it is.
        engine::GameObject* light =
            Sprite(holder, ("Spotlight" + n).c_str(), {x, 1.6f, 0.8f}, {1.2f, 3.8f}, {1, 1, 0.8f, 0.14f});
        light->AddComponent<animation::Animator>()->SetController(spotlight);
        light->SetActive(false);
        parts.spotlights.emplace_back(light);
        engine::GameObject* dummy = engine::GameObject::Create(("Dummy" + n).c_str(), &holder);
        // The camera sits at z -10, so a smaller z is nearer to it. The front dummy stands 0.3
        // ahead of the row, and the lights at 0.8 stay behind everyone.
        dummy->GetTransform().SetLocalPosition({x, 0, i == 0 ? -0.3f : 0.0f});
        w.playerBodies.emplace_back(dummy->AddComponent<CharacterBody>());
        engine::GameObject* bandana =
            Sprite(dummy->GetTransform(), "Bandana", {0, 1.62f, -0.6f}, {0.5f, 0.09f}, kTurncloakRed);
        // The animator gets no controller here; the bandana gestures are stored on the widget as
        // separate sets.
        bandana->AddComponent<animation::Animator>();
        bandana->SetActive(false);
        parts.bandanas.emplace_back(bandana);
        // Labels are children of the screen, not of the holder, so they do not follow the bodies
        // by themselves.
        ui::Text* label = Label(w.GetTransform(), ("Name" + n).c_str(), {0, -32}, {220, 36}, 22, kWhite);
        label->GetGameObject().SetActive(false);
        w.playerNameEntries.emplace_back(label);
    }
    return parts;
}

// The three flags tell apart screens that share one widget class; with all of them false the
// screen is the crewmates' one. Only turncloak also changes the sky, the title colour and the
// gestures.
void BuildIntro(Transform& hud, const char* name, bool turncloak, bool jester, bool sheriff, int dummies) {
    HUDDeathCinematicTemplates::Filmed f;
    const Color sky = turncloak ? Color{0.12f, 0.02f, 0.03f, 1} : Color{0.02f, 0.03f, 0.08f, 1};
    auto* intro = MatchScreen<MatchVanillaStartWidget>(hud, name, sky, kIntroFrame, f);
    intro->duration = 4.0f;
    intro->isTurncloakWidget = turncloak;
    intro->isJesterWidget = jester;
    intro->isSheriffWidget = sheriff;
    intro->director->playableAsset = Timeline(*f.stage, "MatchIntro");
    intro->titleText =
        Label(intro->GetTransform(), "Title", {0, 360}, {1200, 120}, 96, turncloak ? kTurncloakRed : kTitle);
    DummyParts parts = BuildDummies(*intro, *f.stage, dummies);
    intro->spotlights = parts.spotlights;
    intro->turncloakBandanas = parts.bandanas;
    intro->mainDummyGestures = Gestures(*f.stage, {"Nod", "Sway"});
    intro->secondaryDummiesGestures = Gestures(*f.stage, {"Sway", "Nod", "Lean"});
    // Replaces the two sets given above and adds the bandana sets. These follow the same order as
    // the body sets, Menace and Lean beside BandanaMenace and BandanaLean, so equal positions name
    // matching moves.
    if (turncloak) {
        intro->mainDummyGestures = Gestures(*f.stage, {"Menace", "Lean"});
        intro->secondaryDummiesGestures = Gestures(*f.stage, {"Lean", "Menace"});
        intro->mainBandanaGestures = Gestures(*f.stage, {"BandanaMenace", "BandanaLean"});
        intro->secondaryBandanaGestures = Gestures(*f.stage, {"BandanaLean", "BandanaMenace"});
    }
}

// The body starts hidden at three quarters of a character's size, slightly in front of the plane z
// = 0 where most dummies stand.
CharacterBody* Monster(Transform& stage, const char* name, float x) {
    engine::GameObject* g = engine::GameObject::Create(name, &stage);
    g->GetTransform().SetLocalPosition({x, 0, -0.2f});
    g->GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
    auto* body = g->AddComponent<CharacterBody>();
    g->SetActive(false);
    return body;
}

void BuildHideAndSeekIntro(Transform& hud) {
    HUDDeathCinematicTemplates::Filmed f;
    auto* intro =
        MatchScreen<MatchHideAndSeekStartWidget>(hud, "MatchHideAndSeekStartWidget", {0.08f, 0.02f, 0.1f, 1}, 2.5f, f);
    intro->mode = GameMode::HideAndSeek;
    intro->duration = 4.0f;
    // One dummy is enough for this screen. Its body is then moved from the middle to x 1.6, which
    // leaves room for the monster at -0.9.
    BuildDummies(*intro, *f.stage, 1);
    // The dummy stands aside for the monster.
    intro->playerBodies[0]->GetTransform().SetLocalPosition({1.6f, 0, 0});
    intro->alienLabel = Label(intro->GetTransform(), "AlienLabel", {0, 380}, {1400, 100}, 64, kWhite);
    Translated(Label(intro->GetTransform(), "MonsterTitle", {0, 290}, {1200, 100}, 88, kTurncloakRed, "MONSTER"),
               "hud_monster", true);
    intro->bodyAlien = &Monster(*f.stage, "BodyAlien", -0.9f)->GetGameObject();
}

// A caption typed out one letter at a time.
UIDialogueAutoWriter* Writer(ui::Text* label) {
    // The writer sits on the label's own object, so hiding that object hides the caption together
    // with its writer.
    auto* writer = label->GetGameObject().AddComponent<UIDialogueAutoWriter>();
    writer->entry = label;
    return writer;
}

void BuildResult(Transform& hud) {
    HUDDeathCinematicTemplates::Filmed f;
    auto* result =
        MatchScreen<MatchVanillaResultWidget>(hud, "MatchVanillaResultWidget", {0.03f, 0.03f, 0.07f, 1}, 2.75f, f);
    // First of the screen's sources: the victory sound.
    result->GetGameObject().AddComponent<audio::AudioSource>();
    result->duration = 6.0f;
    Transform& t = result->GetTransform();
    // One backdrop per outcome, switched on by its timeline.
    const std::pair<const char*, Color> backdrops[] = {{"TurncloaksBackdrop", {0.3f, 0.03f, 0.05f, 1}},
                                                       {"TasksBackdrop", {0.05f, 0.22f, 0.12f, 1}},
                                                       {"VotesBackdrop", {0.05f, 0.12f, 0.3f, 1}},
                                                       {"JesterBackdrop", {0.28f, 0.06f, 0.3f, 1}}};
    // The name serves both as the object's name and as the binding key, so renaming an entry also
    // means renaming the binding in the timelines. At z 3 the backdrops lie behind the floor, the
    // lights and the bodies.
    for (const auto& [name, color] : backdrops) {
        engine::GameObject* backdrop = Sprite(*f.stage, name, {0, 2.5f, 3}, {20, 5}, color);
        backdrop->SetActive(false);
        result->director->SetObjectBinding(name, backdrop);
    }
    // The four timelines are listed in the same order as the backdrops above: turncloaks, tasks,
    // votes, jester.
    for (const char* name : {"ResultTurncloaks", "ResultCrewTasks", "ResultCrewVotes", "ResultJester"})
        result->matchResultCinematics.push_back(Timeline(*f.stage, name));
    result->winnerLabelText = Label(t, "WinnerLabel", {0, 380}, {1200, 110}, 96, kTitle);
    result->winInfoTitle = Writer(Label(t, "WinInfoTitle", {0, 290}, {1000, 60}, 48, kWhite));
    result->winInfoSubTitle = Writer(Label(t, "WinInfoSubTitle", {0, 235}, {1000, 50}, 36, {0.75f, 0.78f, 0.85f, 1}));
    // All dummies hang under this one transform, so the widget can shift the whole row through
    // dummiesOffset. The name labels stay on the screen.
    engine::GameObject* offset = engine::GameObject::Create("DummiesOffset", f.stage);
    result->dummiesOffset = &offset->GetTransform();
    result->turncloakBandanas = BuildDummies(*result, offset->GetTransform(), 12).bandanas;
    // Twelve gestures, one for each of the twelve dummies built above, with no two neighbours
    // alike.
    result->crewmateGestures =
        Gestures(t, {"Cheer", "Sway", "Nod", "Cheer", "Spin", "Sway", "Cheer", "Nod", "Sway", "Spin", "Cheer", "Nod"});
    result->jesterGestures = Gestures(t, {"Spin", "Cheer", "Spin"});
    result->turncloakGestures = Gestures(t, {"Lean", "Menace", "Cheer"});
    // Same order as turncloakGestures: Lean, Menace, Cheer.
    result->bandanaGestures = Gestures(t, {"BandanaLean", "BandanaMenace", "BandanaCheer"});
    CharacterBody* monster = Monster(*f.stage, "AlienBody", 0);
    result->alienBody = &monster->GetGameObject();
    // The growl has its own source on the monster's object, which keeps the victory sound's source
    // the first one on the screen's object.
    auto* growl = monster->GetGameObject().AddComponent<audio::AudioSource>();
    growl->clip = "Sounds/SFX/SFX_MonsterGrowl";
    result->alienSFX = growl;
    result->alienLabel = Label(t, "AlienLabel", {0, -300}, {600, 50}, 36, kWhite);
    auto* lobby = Place(t, "ReturnToLobby", {0.5f, 0}, {-200, 80}, {340, 80});
    // The button is built under the result screen's own transform, and the listener holds a plain
    // pointer to that same widget.
    CaptionButton(lobby, {0.2f, 0.5f, 0.3f, 1}, "PLAY AGAIN")->onClick.AddListener([result] {
        result->ReturnToLobby();
    });
    TranslatedCaption(lobby->GetTransform(), "hud_play_again");
    auto* leave = Place(t, "ReturnToMenu", {0.5f, 0}, {200, 80}, {340, 80});
    CaptionButton(leave, {0.5f, 0.2f, 0.2f, 1}, "LEAVE")->onClick.AddListener([result] { result->ReturnToMenu(); });
    TranslatedCaption(leave->GetTransform(), "hud_leave");
}

// Never queued: it only keeps the monster and its player's name for a monster win.
void BuildHideAndSeekResult(Transform& hud) {
    HUDDeathCinematicTemplates::Filmed f;
    auto* result = MatchScreen<MatchHideAndSeekResultWidget>(hud, "MatchHideAndSeekResultWidget",
                                                             {0.08f, 0.02f, 0.1f, 1}, 2.5f, f);
    result->mode = GameMode::HideAndSeek;
    // This screen gets no dummies, so nothing is added to its playerBodies or playerNameEntries
    // here.
    result->alienBody = &Monster(*f.stage, "AlienBody", 0)->GetGameObject();
    result->alienLabel = Label(result->GetTransform(), "AlienLabel", {0, -300}, {600, 50}, 36, kWhite);
}

void BuildEjections(Transform& hud) {
    using R = MeetingVoteResult;
    // One screen is built for each listed outcome, and resultFilter records which vote result it
    // is for. A new outcome needs a row here to get a screen.
    const std::pair<R, const char*> outcomes[] = {
        {R::Unknown, "PlayerEjectedCinematicUnknown"},     {R::Nobody, "PlayerEjectedCinematicNobody"},
        {R::Turncloak, "PlayerEjectedCinematicTurncloak"}, {R::Crewmate, "PlayerEjectedCinematicCrewmate"},
        {R::Jester, "PlayerEjectedCinematicJester"},       {R::Sheriff, "PlayerEjectedCinematicSheriff"}};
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
        // Each screen has its own director, but all six load the same timeline. This works because
        // every one binds its own reveal object under the same key.
        director->playableAsset = animation::AnimationLibrary::Of(hud.GetGameObject().GetEngine())
                                      .GetTimeline("Animations/Timelines/Ejection");
        // The role is told once the ejection has been read.
        director->SetObjectBinding("RevealText", &reveal->GetGameObject());
        // Hidden from the start, so the role cannot be read before the timeline switches the bound
        // object on.
        reveal->GetGameObject().SetActive(false);
        w->director = director;
    }
}

}  // namespace

void HUDCinematicTemplates::Build(Transform& hud) {
    // The last number is the count of dummies: the crewmate intro has places for 12, the turncloak
    // one for 4, the jester and sheriff ones for 3 each.
    BuildIntro(hud, "MatchVanillaStartWidgetCrewmate", false, false, false, 12);
    BuildIntro(hud, "MatchVanillaStartWidgetTurncloak", true, false, false, 4);
    BuildIntro(hud, "MatchVanillaStartWidgetJester", false, true, false, 3);
    BuildIntro(hud, "MatchVanillaStartWidgetSheriff", false, false, true, 3);
    BuildHideAndSeekIntro(hud);
    BuildResult(hud);
    BuildHideAndSeekResult(hud);
    BuildEjections(hud);
    HUDDeathCinematicTemplates::Build(hud);
}
