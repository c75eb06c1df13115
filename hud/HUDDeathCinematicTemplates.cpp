/*
 * Assembles the HUD's cinematics in code instead of loading them as finished layouts. Build
 * creates the widgets under the HUD; Register gives the engine builders, keyed by path, for the
 * pieces that are instantiated later. A filmed cinematic goes through FilmStage for its stage and
 * camera, then gets actors and a floor on that stage, and finally a director with its timelines,
 * either inside a CinematicDeathController or directly on the widget. The meeting stings and the
 * ejection are flat UI, except that the ejected body is filmed on a small stage of its own.
 */
#include "hud/HUDDeathCinematicTemplates.h"

#include <string>

#include "characters/CharacterBody.h"
#include "core/CompositeFormat.h"
#include "core/HideInProduction.h"
#include "hud/dev/CinematicTestScripts.h"
#include "core/pools/PoolableObject.h"
#include "ui/Layout.h"
#include "hud/MeetingEmergencyCinematicWidget.h"
#include "hud/MeetingReportCinematicWidget.h"
#include "hud/PlayerEjectedCinematicWidget.h"
#include "hud/PlayerMurderedCinematicWidget.h"
#include "hud/PlayerUFOCinematicWidget.h"
#include "hud/UIDialogueAutoWriter.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RawImage.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using HUDDeathCinematicTemplates::Timeline;
using namespace layout;

namespace {

// Opaque white: the colour of the abduction caption, and in PictureOn the neutral tint that leaves
// a sprite as drawn.
constexpr Color kCaption{1, 1, 1, 1};
constexpr const char* kCallerShirt = "Textures/HUD/Meeting/CallerShirt";
constexpr const char* kCallerDetail = "Textures/HUD/Meeting/CallerDetail";
constexpr const char* kBodyFound = "Textures/HUD/Meeting/BodyFound";
constexpr const char* kSaucer = "Textures/Cinematics/Saucer";
constexpr const char* kKnife = "Textures/Cinematics/Knife";
constexpr const char* kBloodSplash = "Textures/Cinematics/BloodSplash";
// The drifting picture of the ejected player, in canvas pixels and film texels.
constexpr float kFilmWidth = 240, kFilmHeight = 320;

// A picture laid on a rect, in its own colours; the image is returned for tinting.
ui::Image* PictureOn(ui::RectTransform* rt, const char* path) {
    ui::Image* image = Fill(rt, kCaption);
    // Decoration only: it must not take pointer hits from controls beneath it.
    image->raycastTarget = false;
    image->sprite = layout::Picture(path);
    return image;
}
// Register makes one saucer and two ejection templates for each entry, so a new map needs its sku
// here to get them.
const char* const kMapSkus[] = {"map-spaceship", "map-hauntedmansion", "map-hangout", "map-fishing"};

using HUDDeathCinematicTemplates::Filmed;

// A full-screen cinematic showing what its stage camera films.
template <class W>
W* VideoCinematic(Transform& hud, const char* name, Color sky, Filmed& out) {
    auto* rt = Child(hud, name);
    Stretch(rt);
    auto* w = rt->GetGameObject().AddComponent<W>();
    // The widget has to exist by now, because FilmStage stores the image, content group, stage and
    // camera in it. W must therefore derive from CinematicVideoWidget.
    out = HUDDeathCinematicTemplates::FilmStage(*rt, *w, sky);
    return w;
}

// Places a body at ground level, x units to the side of the stage's middle, where FilmStage puts
// the camera.
CharacterBody* Actor(Transform& stage, const char* name, float x) {
    GameObject* g = GameObject::Create(name, &stage);
    g->GetTransform().SetLocalPosition({x, 0, 0});
    return g->AddComponent<CharacterBody>();
}

void Floor(Transform& stage, Color c) {
    GameObject* floor = GameObject::Create("Floor", &stage);
    // At z 1 the floor lies farther from the camera (z -10) than the actors at z 0, so they stand
    // in front of it.
    floor->GetTransform().SetLocalPosition({0, -0.05f, 1});
    auto* s = floor->AddComponent<render::SpriteRenderer>();
    s->color = c;
    s->size = {8, 0.5f};
}

// Splits the parts between two objects: the controller sits on the widget, while the director,
// sound source and the containers for props and effects live on the stage. The killer may be null,
// as in the abduction. The caller still has to fill the cinematics and hand the controller to the
// widget.
CinematicDeathController* Controller(GameObject& widget, Transform& stage, CharacterBody* killer,
                                     CharacterBody* victim) {
    auto* c = widget.AddComponent<CinematicDeathController>();
    c->director = stage.GetGameObject().AddComponent<animation::PlayableDirector>();
    c->killerBody = killer;
    c->murderedBody = victim;
    GameObject* sound = GameObject::Create("KillSound", &stage);
    c->audioSource = sound->AddComponent<audio::AudioSource>();
    c->propContainer = &GameObject::Create("Props", &stage)->GetTransform();
    c->vfxContainer = &GameObject::Create("VFX", &stage)->GetTransform();
    return c;
}

void BuildKillScene(Transform& hud) {
    Filmed f;
    auto* w = VideoCinematic<PlayerMurderedCinematicWidget>(hud, "PlayerMurderedCinematicWidget",
                                                            {0.25f, 0.02f, 0.03f, 1}, f);
    // Matches the longest scene below: the knife clip runs 3.5 s, the pounce 3.0 s.
    w->duration = 3.5f;
    w->hasBackVideo = true;
    w->backVideoName = "KillBackdrop.avi";
    Floor(*f.stage, {0.12f, 0.02f, 0.02f, 1});
    // The actors stand at equal distances either side of the camera's middle. C++ leaves open
    // which argument is evaluated first, so nothing may rely on the order in which the two bodies
    // are created.
    CinematicDeathController* c = Controller(w->GetGameObject(), *f.stage, Actor(*f.stage, "KillerBody", -0.9f),
                                             Actor(*f.stage, "MurderedBody", 0.9f));
    // Several scenes of the kind: one is drawn per kill.
    c->throwSingleAnim = false;
    CinamaticDeathItem knife;
    knife.clip = Timeline(*f.stage, "KillKnife");
    // The prop and effect names are the ones Register puts into its Knife and BloodSplash paths,
    // so rename them together.
    knife.props = {{"Knife", "", false, ""}};
    knife.vfxObject = "BloodSplash";
    knife.audioClipName = "SFX_KillKnife";
    knife.clipLength = 3.5f;
    // Starts as a copy of the knife scene, so whatever is not overwritten below carries over,
    // including the blood splash. The props are cleared because this kill uses no knife.
    CinamaticDeathItem pounce = knife;
    pounce.clip = Timeline(*f.stage, "KillPounce");
    pounce.props.clear();
    pounce.audioClipName = "SFX_KillPounce";
    pounce.clipLength = 3.0f;
    c->cinematics = {knife, pounce};
    w->deathCinematicController = c;
}

void BuildAbduction(Transform& hud) {
    Filmed f;
    auto* w = VideoCinematic<PlayerUFOCinematicWidget>(hud, "PlayerUFOCinematicWidget", {0.02f, 0.03f, 0.12f, 1}, f);
    // Long enough for the name, typed from 5 s in, to be read.
    w->duration = 8.0f;
    Floor(*f.stage, {0.1f, 0.12f, 0.2f, 1});
    // There is no killer here; the victim stands alone in the middle, under the beam.
    CinematicDeathController* c = Controller(w->GetGameObject(), *f.stage, nullptr, Actor(*f.stage, "MurderedBody", 0));
    GameObject* beam = GameObject::Create("Beam", f.stage);
    beam->GetTransform().SetLocalPosition({0, 1.2f, 0.5f});
    auto* light = beam->AddComponent<render::SpriteRenderer>();
    light->color = {0.6f, 1, 0.7f, 0.45f};
    light->size = {1.1f, 2.6f};
    // The beam starts out hidden. Binding it as "Beam" gives the director's timeline a name to
    // reach it by, so the name must match the one used in the timeline.
    beam->SetActive(false);
    c->director->SetObjectBinding("Beam", beam);
    CinamaticDeathItem scene;
    // Marks the scene for this kind of murder; the scenes in BuildKillScene leave the type at its
    // default.
    scene.type = GameMurderType::AlienAbduction;
    scene.clip = Timeline(*f.stage, "Abduction");
    scene.audioClipName = "SFX_Abduction";
    // The clip fills the first 4 of the widget's 8 seconds. The name starts at 5 s, which leaves 3
    // s to type and read it.
    scene.clipLength = 4.0f;
    c->cinematics = {scene};
    w->deathCinematicController = c;
    auto* animations = Child(w->GetTransform(), "AnimationContainer");
    Stretch(animations);
    w->animationContainer = &animations->GetTransform();
    ui::Text* label = Label(w->GetTransform(), "EntryLabel", {0, -380}, {1400, 80}, 52, kCaption);
    auto* writer = label->GetGameObject().AddComponent<UIDialogueAutoWriter>();
    // The writer sits on the same object as the label it types into; the widget is given the
    // writer, not the label.
    writer->entry = label;
    w->entryLabel = writer;
}

// Has a single scene, so it needs no CinematicDeathController: the widget holds the victim's body
// and the director itself, and the timeline is set on the director up front.
void BuildMonsterCatch(Transform& hud) {
    Filmed f;
    auto* w = VideoCinematic<PlayerMurderedMonsterCinematicWdiget>(hud, "PlayerMurderedMonsterCinematicWdiget",
                                                                   {0.1f, 0.02f, 0.12f, 1}, f);
    w->duration = 3.0f;
    Floor(*f.stage, {0.15f, 0.05f, 0.18f, 1});
    w->murderedBody = Actor(*f.stage, "MurderedBody", 0.6f);
    // The monster that catches them, in its own body, as the round shows it.
    GameObject* monster = GameObject::Create("Monster", f.stage);
    // Slightly nearer to the camera than the victim at z 0, so the monster is in front where the
    // two overlap.
    monster->GetTransform().SetLocalPosition({-0.9f, 0, -0.2f});
    monster->GetTransform().SetLocalScale({0.75f, 0.75f, 0.75f});
    monster->AddComponent<CharacterBody>()->SetCurrentBody(DataCosmeticGender::Monster, true, false);
    auto* director = f.stage->GetGameObject().AddComponent<animation::PlayableDirector>();
    director->playableAsset = Timeline(*f.stage, "MonsterCatch");
    w->director = director;
}

// Both stings are plain full-screen UI lasting 2 seconds, with no stage or camera. Their
// backgrounds are not raycast targets, so they do not block input while shown.
void BuildMeetingStings(Transform& hud) {
    auto* alarm = Child(hud, "MeetingEmergencyCinematicWidget");
    Stretch(alarm);
    Fill(alarm, {0.35f, 0.02f, 0.02f, 0.85f})->raycastTarget = false;
    auto* emergency = alarm->GetGameObject().AddComponent<MeetingEmergencyCinematicWidget>();
    emergency->duration = 2.0f;
    Translated(
        Label(alarm->GetTransform(), "Title", {0, 220}, {1400, 140}, 110, {1, 0.85f, 0.2f, 1}, "EMERGENCY MEETING"),
        "hud_emergency_meeting", true);
    // The caller: a shirt tinted with their colour under the drawn head and outlines.
    auto* shirt = Place(alarm->GetTransform(), "PlayerColor", {0.5f, 0.5f}, {0, -60}, {300, 300});
    // The shirt and the detail are separate images of the same size, so the widget can tint the
    // shirt without colouring the head and outlines. The detail is a child of the shirt and moves
    // with it.
    emergency->playerColor = PictureOn(shirt, kCallerShirt);
    emergency->playerIcon =
        PictureOn(Place(shirt->GetTransform(), "PlayerIcon", {0.5f, 0.5f}, {0, 0}, {300, 300}), kCallerDetail);

    auto* found = Child(hud, "MeetingReportCinematicWidget");
    Stretch(found);
    Fill(found, {0.05f, 0.05f, 0.12f, 0.85f})->raycastTarget = false;
    found->GetGameObject().AddComponent<MeetingReportCinematicWidget>()->duration = 2.0f;
    Translated(
        Label(found->GetTransform(), "Title", {0, 120}, {1400, 140}, 110, {0.9f, 0.95f, 1, 1}, "DEAD BODY REPORTED"),
        "hud_body_reported", true);
    PictureOn(Place(found->GetTransform(), "BodyPicture", {0.5f, 0.5f}, {0, -160}, {480, 240}), kBodyFound);
}

// A pooled prop showing the picture at `path`, scaled to `width` world units across.
void Pooled(GameObject& root, const char* path, float width) {
    root.AddComponent<PoolableObject>();
    auto* s = root.AddComponent<render::SpriteRenderer>();
    s->sprite = layout::Picture(path);
    // The scale follows from the sprite's own width: a sprite 2 units wide asked to be 0.6 wide
    // gets 0.3 on both axes, which keeps its proportions. A missing sprite or a zero width leaves
    // the scale at 1 and avoids dividing by zero.
    const float across = s->sprite ? s->sprite->Bounds().x : 0;
    const float k = across > 0 ? width / across : 1;
    root.GetTransform().SetLocalScale({k, k, 1});
}

// The ejected player drifting by: a stage of its own, far from the map, films a character body
// (dressed as the player when the cinematic shows) onto the drifting picture.
void FilmEjectedBody(GameObject& root, ui::RectTransform& drifter) {
    // The stage and body names are constants of the widget, so code that looks these objects up
    // shares one spelling with this builder.
    GameObject* stage = GameObject::Create(PlayerEjectedCinematicWidget::kStageName, &root.GetTransform());
    stage->GetTransform().SetLocalPosition({0, 0, 0});
    GameObject* body = GameObject::Create(PlayerEjectedCinematicWidget::kBodyName, &stage->GetTransform());
    body->AddComponent<CharacterBody>();
    GameObject* lens = GameObject::Create("Camera", &stage->GetTransform());
    lens->GetTransform().SetLocalPosition({0, 1.05f, -10});
    auto* camera = lens->AddComponent<render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.3f;
    // Zero alpha keeps the film transparent around the body, so the sky shows through instead of a
    // box.
    camera->backgroundColor = {0, 0, 0, 0};
    // The film has the same 240 by 320 size as the drifter's rect, one texel per canvas pixel, so
    // the body is not stretched. Change both through the two constants.
    auto film = std::make_shared<render::RenderTexture>(static_cast<int>(kFilmWidth), static_cast<int>(kFilmHeight), 16,
                                                        "Cinematic(EjectedBody)");
    film->SetBilinear(true);
    // This texture links the two halves: the camera draws into it and the RawImage below shows it.
    camera->SetTargetTexture(film);
    auto* image = drifter.GetGameObject().AddComponent<ui::RawImage>();
    image->SetTexture(film);
    image->raycastTarget = false;
}

// The map's ejection: its sky, and the ejected player (or, when nobody was ejected, a lone rock)
// drifting across it.
void BuildEjected(GameObject& r, const std::string& sku, bool nobody) {
    r.AddComponent<PoolableObject>();
    Stretch(Rect(r));
    const bool mansion = sku == "map-hauntedmansion";
    // Only the mansion gets a sky fill of its own, with tinted stars; the other maps get white
    // stars and no fill.
    const Color star = mansion ? Color{0.8f, 0.7f, 1, 0.8f} : Color{1, 1, 1, 1};
    if (mansion) Fill(Rect(r), {0.08f, 0.02f, 0.12f, 1})->raycastTarget = false;
    // Scatters 40 stars without a random generator, so the sky is the same on each build.
    // Multiplying by a step and taking the remainder keeps x within -940 to 939 and y within -520
    // to 519. For i = 5, x is 1985 % 1880 - 940 = -835 and y is 1205 % 1040 - 520 = -355.
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>((i * 397) % 1880) - 940.0f,
                    y = static_cast<float>((i * 241) % 1040) - 520.0f;
        Fill(Place(r.GetTransform(), "Star", {0.5f, 0.5f}, {x, y}, {4, 4}), star)->raycastTarget = false;
    }
    // Starts left of the star field, whose edge is at -940, so the drifter can enter from outside
    // it. The rock is smaller than the film and needs no camera.
    auto* drifter = Place(r.GetTransform(), "Drifter", {0.5f, 0.5f}, {-1150, 140},
                          nobody ? engine::Vector2{70, 55} : engine::Vector2{kFilmWidth, kFilmHeight});
    if (nobody)
        Fill(drifter, {0.45f, 0.4f, 0.38f, 1})->raycastTarget = false;
    else
        FilmEjectedBody(r, *drifter);
    // The body and the rock share this controller, so a change to the drift affects both.
    auto* animator = drifter->GetGameObject().AddComponent<animation::Animator>();
    animator->SetController(
        animation::AnimationLibrary::Of(r.GetEngine()).GetController("Animations/Controllers/EjectedDrift"));
}

}  // namespace

HUDDeathCinematicTemplates::Filmed HUDDeathCinematicTemplates::FilmStage(ui::RectTransform& rt, CinematicVideoWidget& w,
                                                                         Color sky) {
    auto* content = Child(rt.GetTransform(), "Content");
    Stretch(content);
    // No render texture is made here: the widget receives the image and the camera, and the image
    // has no picture yet.
    w.targetImage = content->GetGameObject().AddComponent<ui::RawImage>();
    w.content = Grouped<UIComponent>(content);
    GameObject* stage = GameObject::Create("Stage", &rt.GetTransform());
    GameObject* cameraObject = GameObject::Create("Camera", &stage->GetTransform());
    cameraObject->GetTransform().SetLocalPosition({0, 0.9f, -10});
    auto* camera = cameraObject->AddComponent<render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.6f;
    camera->backgroundColor = sky;
    w.targetStage = &stage->GetTransform();
    w.targetCamera = camera;
    // Both pointers refer to objects under rt and are not owned by the caller; they are valid only
    // while those objects exist.
    return {&stage->GetTransform(), camera};
}

// Creates a new set of widgets on each call without looking for existing ones, so call it once per
// HUD.
void HUDDeathCinematicTemplates::Build(Transform& hud) {
    // Developer triggers, kept only outside production.
    GameObject* dev = GameObject::Create("CinematicTestTriggers", &hud);
    dev->AddComponent<HideInProduction>();
    dev->AddComponent<TestCinematicTrigger>();
    BuildKillScene(hud);
    BuildAbduction(hud);
    BuildMonsterCatch(hud);
    BuildMeetingStings(hud);
}

void HUDDeathCinematicTemplates::Register(engine::Engine& e) {
    auto add = [&e](const std::string& path, engine::Engine::TemplateBuilder b) {
        // The first builder for a path wins. Calling Register again on the same engine changes
        // nothing.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(StringFormat(CinematicDeathController::kPropPath, "Knife"), [](GameObject& r) {
        Pooled(r, kKnife, 0.6f);
        // Pooled sets only the scale, so the position is given separately, relative to whatever
        // parent the prop is put under.
        r.GetTransform().SetLocalPosition({-0.35f, 0.9f, -0.1f});
    });
    add(std::string(CinematicDeathController::kVfxPath) + "BloodSplash", [](GameObject& r) {
        Pooled(r, kBloodSplash, 0.55f);
        // x 0.9 is where BuildKillScene places the victim, and the negative z brings the splash in
        // front of the body.
        r.GetTransform().SetLocalPosition({0.9f, 0.9f, -0.2f});
    });
    // The builder captures nothing, so each map gets the same saucer; only the path differs.
    for (const char* sku : kMapSkus)
        add(StringFormat(PlayerUFOCinematicWidget::kAnimationPath, sku), [](GameObject& r) {
            r.AddComponent<PoolableObject>();
            auto* rt = Rect(r);
            // Anchored to the middle of the parent's top edge, so the offset below hangs the
            // saucer 160 pixels down from it at any screen height.
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetAnchoredPosition({0, -160});
            rt->SetSizeDelta({420, 120});
            rt->SetSizeDelta({525, 200});
            PictureOn(rt, kSaucer);
        });
    // Two variants for each of the four maps make eight templates. The builders run after these
    // loops have ended, so they capture sku and nobody by value.
    for (const char* sku : kMapSkus)
        for (bool nobody : {false, true})
            add(StringFormat(PlayerEjectedCinematicWidget::kAnimationPath, sku, nobody ? "EjectedNobody" : "Ejected"),
                [sku = std::string(sku), nobody](GameObject& r) { BuildEjected(r, sku, nobody); });
}

// The transform serves only to reach its engine, whose AnimationLibrary holds the timelines; the
// object itself is not changed.
std::shared_ptr<const animation::TimelineAsset> HUDDeathCinematicTemplates::Timeline(Transform& at, const char* name) {
    return animation::AnimationLibrary::Of(at.GetGameObject().GetEngine())
        .GetTimeline(std::string("Animations/Timelines/") + name);
}
