/*
 * Drives the walkable room of the main menu and checks what a player sees and can do there. SetUp
 * registers the templates and loads the packaged data; Load then brings up the scene and fills the
 * pointers to the avatar, the wardrobe, its character and the prompt that the tests work with. A
 * test that needs owned cosmetics calls LoadCatalogue before Load. Input comes as queued key
 * events or through the window kit, and results are read from the components, from stored user
 * data or from the pixels of a drawn frame. The layout parser is tested last and needs no engine.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/GarmentPieces.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "meta/CosmeticItemEntry.h"
#include "meta/CosmeticRoomTab.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "core/ColorManager.h"
#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/data/GameDataDocument.h"
#include "core/input/InputEvents.h"
#include "characters/CharacterTemplates.h"
#include "frontend/FrontendPopups.h"
#include "frontend/FrontendTemplates.h"
#include "frontend/Header.h"
#include "hud/LoadingSpinnerWidget.h"
#include "frontend/MainMenuRoom.h"
#include "meta/CosmeticRoomWidget.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/ScreenBoxes.h"
#include "tests/support/UiTestKit.h"
#include "tests/support/WindowInputKit.h"
#include "app/ClientSceneTemplates.h"
#include "world/InteractableActor.h"
#include "characters/InteractableNPC.h"
#include "world/MenuInteractableMessage.h"
#include "world/MenuInteractableObject.h"
#include "characters/MenuLocalPlayer.h"
#include "world/MeshHighlighter.h"
#include "world/MoveDirectionIndicator.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "world/StaticCamera.h"

namespace {

using engine::Vector3;
using input::InputEvent;
using input::KeyCode;

// One frame in seconds. The frame counts below follow from it: 30 frames are half a second and
// 1200 are 20 seconds.
constexpr float kFrame = 1.0f / 60;

// The scene pointers stay null until Load has run, so each test calls it before touching them. The
// engine owns the objects behind them.
class MainMenuRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        // As the application registers them: the bodies the room's characters wear.
        CharacterTemplates::Register(e);
        FrontendTemplates::Register(e);
        ClientSceneTemplates::Register(e);
        auto* data = DataService::Instance();
        data->FetchGameData();
        // No frame is stepped after the fetch, so the packaged data has to be complete when the
        // call returns.
        ASSERT_TRUE(data->IsDataLoaded());
        // The greeting dance of the room's characters is packaged game data.
        const auto greeting = data->GetEmoteDanceById(InteractableNPC::kGreetingDance);
        ASSERT_NE(greeting, nullptr) << "dance 11 in the packaged game data";
        EXPECT_EQ(greeting->name, "emote_greeting");
    }
    // A catalogue from the stand-in backend in which every cosmetic is owned by everyone, so a
    // chosen look is kept.
    void LoadCatalogue() {
        ASSERT_TRUE(backend.Start());
        ApiSettings& settings = ApiService::Settings(e);
        settings.scheme = "http";
        settings.domainOverride = backend.Domain();
        nlohmann::json items = nlohmann::json::array();
        int itemId = 0;
        // One stock item per cosmetic, with item ids counted from 1. The sku ties an item to its
        // cosmetic, so the ids need not match.
        for (const auto& c : *DataService::Instance()->GetCosmetics())
            items.push_back({{"id", ++itemId}, {"sku", c->sku}, {"is_stock", true}});
        // The answer is in place before the fetch, since the request may go out as soon as that is
        // called.
        backend.Script("/api/shop/available", {200, nlohmann::json{{"status", "success"}, {"items", items}}.dump()});
        ShopService::Instance()->FetchShopData();
        // The answer comes from a real local server, so the limit is measured in real time. Each
        // round steps a frame to let the client handle what has arrived, then sleeps briefly to
        // give the server time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ShopService::Instance()->IsDataLoaded() && std::chrono::steady_clock::now() < deadline) {
            e.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ShopService::Instance()->IsDataLoaded());
    }
    void Load() {
        // Started before the scene, as at start-up: it takes the scene's input context. Keyboard
        // walking.
        InputService::Instance()->SetClickToMove(false);
        e.LoadScene(ClientSceneTemplates::kMainMenuScene);
        // Raised by hand after the load, because the input service takes up the menu's context
        // from this event.
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kMainMenuScene;
        RaiseEvent(loaded);
        e.StepFrames(3, kFrame);
        // The once-per-run notice of the first menu would hold the keyboard.
        if (auto* notice = e.FindObjectOfType<AlphaTestPopup>(true)) notice->Hide(true);
        e.StepFrames(2, kFrame);
        avatar = MenuLocalPlayer::Current();
        ASSERT_NE(avatar, nullptr);
        // The object is found by its name in the scene, so renaming it in the room's layout would
        // stop every test that calls Load.
        wardrobe = FindObject<MenuInteractableObject>("Wardrobe");
        ASSERT_NE(wardrobe, nullptr);
        // The character is looked up beneath the wardrobe, not in the whole scene, which ties it
        // to this object.
        npc = wardrobe->GetGameObject().GetComponentInChildren<InteractableNPC>();
        ASSERT_NE(npc, nullptr);
        prompt = wardrobe->GetGameObject().GetComponent<MenuInteractableMessage>();
        ASSERT_NE(prompt, nullptr);
    }
    // Searches inactive objects too and returns the first with exactly this name, or null when
    // there is none.
    template <class T>
    T* FindObject(const std::string& name) {
        for (T* c : e.FindObjectsOfType<T>(true))
            if (c->GetGameObject().Name() == name) return c;
        return nullptr;
    }
    // Only queues the event. The game reacts to it in a later step, which is why callers step
    // frames afterwards.
    void Key(KeyCode k, bool down) {
        InputEvent ev;
        ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = k;
        input::Input::Current().Queue(ev);
    }
    // Holds the key until the condition holds; false after 20 s of game time.
    bool WalkUntil(KeyCode k, const std::function<bool()>& done) {
        Key(k, true);
        bool reached = false;
        // The condition is tested before each step, so the walk ends on the frame that meets it,
        // and a condition that already holds needs no walking at all.
        for (int i = 0; i < 1200 && !(reached = done()); ++i) e.Step(kFrame);
        // Released on a timeout as well, so that a failed walk does not leave the avatar moving.
        // The two frames after it let the release take effect.
        Key(k, false);
        e.StepFrames(2, kFrame);
        return reached;
    }
    // No gateway runs here: the connecting overlay would cover the room in the picture.
    void Shot(const char* name) {
        if (auto* spinner = e.FindObjectOfType<LoadingSpinnerWidget>(true)) spinner->Hide(true);
        // The overlay's hiding reaches the picture only with a new frame.
        e.Step(kFrame);
        testsupport::WriteScreenshot(name);
    }
    // The dance id of the slot the character played last (-1: none).
    int32_t LastDance() {
        CharacterBody* body = npc->characterBody.Get();
        // Without a body, or before the first dance, there is no slot to ask for its dance.
        if (!body || body->LastPlayedSlot() < 0) return -1;
        return body->GetEmoteDanceIdAtIndex(body->LastPlayedSlot());
    }
    // Null while the character has no body. Tests assert it once before they use the result
    // directly.
    BodyAnimator* NpcAnimator() { return npc->characterBody ? npc->characterBody->GetAnimator() : nullptr; }

    engine::Engine e;
    // Idle unless LoadCatalogue starts it; the other tests run without any backend.
    standin::BackendStandIn backend;
    MenuLocalPlayer* avatar = nullptr;
    MenuInteractableObject* wardrobe = nullptr;
    InteractableNPC* npc = nullptr;
    MenuInteractableMessage* prompt = nullptr;
};

// The name tag stands above the avatar's head, centred on it, as it does over a player in a
// round, clear of the face.
TEST_F(MainMenuRoomTest, TheNameTagStandsAboveTheAvatarsHead) {
    Load();
    Shot("main_menu_room_name_tag");  // a drawn frame lays the name out
    auto* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const render::CameraProjection proj = camera->Projection();
    engine::Transform* labelT = avatar->GetTransform().Find("NameLabel");
    ASSERT_NE(labelT, nullptr);
    auto* label = labelT->GetGameObject().GetComponent<render::TextRenderer>();
    ASSERT_TRUE(label && !label->text.empty());
    // The drawn body: every renderer under the avatar but the name, its icons and the feet's arrow.
    float headTop = -1e9f, bodyLeft = 1e9f, bodyRight = -1e9f;
    // The avatar's own position serves as the feet. It is the reference from which the direction
    // of "up" on the screen is worked out below.
    const float feet = proj.WorldToScreenPoint(avatar->GetTransform().Position()).y;
    bool up = true;
    std::vector<Vector3> corners;
    for (render::Renderer* r : avatar->GetGameObject().GetComponentsInChildren<render::Renderer>()) {
        if (dynamic_cast<render::TextRenderer*>(r)) continue;
        bool skipped = false;
        // Walks from the renderer up to the avatar, because a part may hang several levels below
        // one of the two skipped groups.
        for (engine::Transform* t = &r->GetTransform(); t && t != &avatar->GetTransform(); t = t->Parent())
            skipped = skipped || t->GetGameObject().Name() == "Feets" || t->GetGameObject().Name() == "IconGroup";
        if (skipped || !r->IsActiveAndEnabled()) continue;
        const render::Bounds b = r->WorldBounds();
        // A renderer without any extent draws nothing, and its corners would only pull the
        // measured outline toward a stray point.
        if (b.size.x <= 0 && b.size.y <= 0 && b.size.z <= 0) continue;
        // The three bits of i choose the lower or upper bound on each axis, which gives all eight
        // corners: i = 5 takes the upper x, the lower y and the upper z.
        for (int i = 0; i < 8; ++i)
            corners.push_back(
                {i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y, i & 4 ? b.Max().z : b.Min().z});
    }
    ASSERT_FALSE(corners.empty()) << "the avatar draws a body";
    std::vector<Vector3> onScreen;
    for (const Vector3& c : corners) onScreen.push_back(proj.WorldToScreenPoint(c));
    float far = 0;
    // Keeps the signed distance with the largest size. The body rises from its feet, so the sign
    // tells whether screen y grows upward. With the feet at 700 and corners at 710 and 500, far
    // ends at -200 and up becomes false.
    for (const Vector3& p : onScreen) far = std::fabs(p.y - feet) > std::fabs(far) ? p.y - feet : far;
    up = far > 0;
    for (const Vector3& p : onScreen) {
        // Where y grows downward it is negated, so a larger value means higher on the screen in
        // both cases. The checks below negate in the same way.
        headTop = up ? std::max(headTop, p.y) : std::max(headTop, -p.y);
        bodyLeft = std::min(bodyLeft, p.x);
        bodyRight = std::max(bodyRight, p.x);
    }
    // Half a line along the label's own up direction, which stays right when the label is tilted
    // toward the camera.
    const Vector3 lift = labelT->Up() * (label->lineHeight / 2);
    const Vector3 bottom = proj.WorldToScreenPoint(labelT->Position() - lift);
    const Vector3 centre = proj.WorldToScreenPoint(labelT->Position());
    EXPECT_GT(up ? bottom.y : -bottom.y, headTop) << "the name's lower edge lies on the head";
    // The tolerance is half the body's width, so the middle of the name has to lie somewhere above
    // the body.
    EXPECT_NEAR(centre.x, (bodyLeft + bodyRight) / 2, (bodyRight - bodyLeft) / 2) << "the name is over the avatar";
    // Not lost high above either: within one of its lines over the head.
    const Vector3 top = proj.WorldToScreenPoint(labelT->Position() + lift);
    const float line = std::fabs(top.y - bottom.y);
    EXPECT_LT((up ? bottom.y : -bottom.y) - headTop, line) << "the name floats far above the head";
}

// The header is drawn over the room: the avatar's name, walked up under it, does not show
// through the bar. Inside the header's box the frame is the same with and without the room's
// texts.
TEST_F(MainMenuRoomTest, NoTextOfTheRoomShowsThroughTheHeader) {
    Load();
    Shot("main_menu_room_header");  // a drawn frame lays the name out
    auto* header = e.FindObjectOfType<Header>();
    ASSERT_TRUE(header && header->GetGameObject().ActiveInHierarchy());
    const testsupport::PixelBox box =
        testsupport::CornersBox(header->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners());
    ASSERT_FALSE(box.Empty(20));
    auto* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Transform* labelT = avatar->GetTransform().Find("NameLabel");
    ASSERT_NE(labelT, nullptr);
    // The avatar stands so that its name is seen in the middle of the bar.
    const engine::Vector2 target{(box.x0 + box.x1) / 2 + 200, (box.y0 + box.y1) / 2};
    // Each round measures how the screen position answers to small moves on the floor and solves
    // for the move that reaches the target. It is repeated because under perspective one such
    // estimate is not exact.
    for (int step = 0; step < 4; ++step) {
        const Vector3 at = avatar->GetTransform().Position(), seen = camera->WorldToScreenPoint(labelT->Position());
        const Vector3 o = camera->WorldToScreenPoint(at), ex = camera->WorldToScreenPoint(at + Vector3{1, 0, 0}),
                      ez = camera->WorldToScreenPoint(at + Vector3{0, 0, 1});
        // Screen movement per unit: a and c for a step along x, b and d for a step along z. The
        // determinant is zero when both steps move the same way on the screen, and then no
        // solution exists.
        const float a = ex.x - o.x, b = ez.x - o.x, c = ex.y - o.y, d = ez.y - o.y, det = a * d - b * c;
        ASSERT_GT(std::fabs(det), 1e-6f);
        const float rx = target.x - seen.x, ry = target.y - seen.y;
        // Solves the two equations by Cramer's rule. With a = 100, b = 0, c = 0, d = 50 the
        // determinant is 5000, and a remaining distance of (200, 100) gives a move of 2 along x
        // and 2 along z.
        avatar->GetTransform().SetPosition(at + Vector3{(d * rx - b * ry) / det, 0, (a * ry - c * rx) / det});
    }
    const Vector3 seen = camera->WorldToScreenPoint(labelT->Position());
    // Without this check the test could pass simply because the name never got under the bar.
    ASSERT_TRUE(box.Meets({seen.x - 1, seen.y - 1, seen.x + 1, seen.y + 1})) << "the name is under the header";
    // Draws a frame and copies its pixels row by row. The copy lets the first picture be compared
    // after the second has been drawn.
    auto frame = [&](const std::string& png) {
        const render::Texture& f = testsupport::Frame(e, testsupport::BuildScreenshotPath(png));
        std::vector<render::Pixel> pixels;
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x) pixels.push_back(f.AtScreen(x, y));
        return pixels;
    };
    const auto with = frame("main_menu_room_header_name.png");
    std::vector<engine::GameObject*> texts;
    // Only texts that are switched on are collected, so switching them back on later does not
    // reveal any that were hidden before.
    for (render::TextRenderer* t : e.FindObjectsOfType<render::TextRenderer>())
        if (t->GetGameObject().ActiveSelf()) texts.push_back(&t->GetGameObject());
    ASSERT_FALSE(texts.empty());
    for (engine::GameObject* g : texts) g->SetActive(false);
    const auto without = frame("main_menu_room_header_bare.png");
    for (engine::GameObject* g : texts) g->SetActive(true);
    ASSERT_EQ(with.size(), without.size());
    // Has to equal the width given to InstallUi, because it turns an index back into a position:
    // index 1930 is x = 10 in row 1.
    const int width = 1920;
    int changed = 0, changedOutside = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        // A difference of up to 2 in a channel is ignored, so that slight drawing noise does not
        // count as text.
        const bool differs = std::abs(with[i].r - without[i].r) > 2 || std::abs(with[i].g - without[i].g) > 2 ||
                             std::abs(with[i].b - without[i].b) > 2;
        const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
        (inside ? changed : changedOutside) += differs ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "a text of the room shows inside the header";
    // Proves that hiding the texts changed the picture at all; otherwise zero changes inside the
    // header would mean nothing.
    EXPECT_GT(changedOutside, 0) << "the room's texts are drawn";
}

// The room is dressed: the wardrobe is its picture (doors and brass knobs), not a plain block,
// and the floor is laid with planks.
TEST_F(MainMenuRoomTest, TheWardrobeAndTheFloorShowTheirPictures) {
    Load();
    Shot("main_menu_room_dressed");
    const render::Texture& frame = testsupport::Frame(e);
    // Each channel may be off by up to 23, which leaves room for shading and smoothed edges.
    auto near = [](render::Pixel p, int r, int g, int b) {
        return std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24;
    };
    int doors = 0, plain = 0, seams = 0;
    // Every second pixel in both directions is sampled, a quarter of the frame. The limits below
    // count samples, so 300 stands for roughly 1200 pixels.
    for (int y = 0; y < frame.Height(); y += 2)
        for (int x = 0; x < frame.Width(); x += 2) {
            const render::Pixel p = frame.AtScreen(x, y);
            doors += near(p, 0xb9, 0x96, 0xf0);
            plain += near(p, 0x8a, 0x5f, 0xd1);
            seams += near(p, 0x36, 0x40, 0x5a);
        }
    EXPECT_GT(doors, 300) << "the wardrobe's door panels";
    EXPECT_GT(seams, 300) << "the floor's plank seams";
    // Relates the panels to the plain body colour: with 2000 plain samples more than 500 door
    // samples are needed, which a box in a single colour could not reach.
    EXPECT_GT(doors, plain / 4) << "more than a coloured box";
}

// Walking up to the wardrobe, using it and walking away again: the highlights, the prompt, the
// character's dances, glow and sound, and the cosmetics room opened.
TEST_F(MainMenuRoomTest, AvatarWalksUpToTheWardrobeAndUsesIt) {
    Load();
    // The cosmetics room the wardrobe opens: the menu's own screen when registered, else one here.
    auto* room = e.FindObjectOfType<CosmeticRoomWidget>(true);
    if (!room) room = e.CreateObject("CosmeticRoom")->AddComponent<CosmeticRoomWidget>();
    auto* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->GetGameObject().GetComponent<StaticCamera>()->zoomFactor, 0.88f);
    EXPECT_FALSE(prompt->isMessageVisible) << "hidden when the room starts";
    Shot("main_menu_room");

    // Left toward the wardrobe's column, then up to it.
    const Vector3 target = wardrobe->GetTransform().Position();
    // Stops up to half a unit to the right of the wardrobe's column, so that walking up afterwards
    // leads to it.
    ASSERT_TRUE(WalkUntil(KeyCode::A, [&] { return avatar->GetTransform().Position().x <= target.x + 0.5f; }));
    ASSERT_TRUE(WalkUntil(KeyCode::W, [&] { return wardrobe->isActionHighlighted; }));
    EXPECT_TRUE(wardrobe->isRangeHighlighted);
    EXPECT_TRUE(npc->isInRange);
    EXPECT_TRUE(npc->isInActionRange);
    ASSERT_NE(NpcAnimator(), nullptr);
    // Coming into range starts one dance and becoming the target starts the greeting. The last
    // slot played therefore has to hold the greeting.
    EXPECT_EQ(LastDance(), InteractableNPC::kGreetingDance) << "the greeting, after the range dance";
    // Clips are looked up as "emote" plus the slot, in lower case, while the animator's triggers
    // are spelled "Emote".
    auto greetingClip = NpcAnimator()->OverrideClip("emote" + std::to_string(npc->characterBody->LastPlayedSlot()));
    ASSERT_NE(greetingClip, nullptr);
    EXPECT_EQ(greetingClip->name, "Animations/Emotes/EmoteGreeting");
    // A third of a second lets the prompt grow to its full size before its scale is compared.
    e.StepFrames(20, kFrame);
    EXPECT_TRUE(prompt->isMessageVisible);
    EXPECT_NEAR(prompt->promptText->GetTransform().LocalScale().x, prompt->initialScale.x, 1e-3f);
    MeshHighlighter* glow = npc->highlighter.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->outlineColor, engine::Color::FromBytes(0xFF, 0xE5, 0x77));
    EXPECT_EQ(glow->highlightColor, engine::Color::FromBytes(0xFF, 0xE5, 0x77));
    Shot("main_menu_room_wardrobe");

    // Emptied so that the sound found below must have been started by the use key and not by the
    // walk.
    AudioManager::Instance()->runningSources.clear();
    ASSERT_NE(InputService::Instance()->CurrentContext(), nullptr) << "the menu's input context";
    // The use key, as the on-screen use button presses it.
    InputService::Instance()->TriggerActionKey();
    bool greeted = false;
    for (const auto& s : AudioManager::Instance()->runningSources)
        greeted |= s.name == "Sounds/SFX/SFX_PlayerConnected";
    EXPECT_TRUE(greeted) << "the character's sound";
    InputService::Instance()->TriggerActionKeyUp();
    e.StepFrames(30, kFrame);
    EXPECT_TRUE(room->IsVisible()) << "the wardrobe opens the cosmetics room";
    // The open screen has to go before the avatar is walked away again.
    room->Hide(true);
    e.StepFrames(2, kFrame);

    // Clears triggers left from the arrival. The check further down then sees only what leaving
    // the range has set.
    for (int i = 0; i < CharacterBody::kEmoteSlots; ++i) NpcAnimator()->ResetTrigger("Emote" + std::to_string(i));
    // Off to the far corner of the room, out of sight of the wardrobe.
    ASSERT_TRUE(WalkUntil(KeyCode::D, [&] { return avatar->GetTransform().Position().x >= 9.2f; }));
    ASSERT_TRUE(WalkUntil(KeyCode::S, [&] { return !wardrobe->isRangeHighlighted; }));
    EXPECT_FALSE(npc->isInRange);
    // Leaving plays the range dance, not the greeting that was played last on the way in.
    EXPECT_EQ(LastDance(), 2) << "the range dance plays again on leaving";
    EXPECT_TRUE(NpcAnimator()->IsTriggerSet("Emote" + std::to_string(npc->characterBody->LastPlayedSlot())));
    e.StepFrames(30, kFrame);
    EXPECT_FALSE(prompt->isMessageVisible);
    // The prompt leaves by shrinking, so it has to end at a scale of about zero and not merely be
    // marked as hidden.
    EXPECT_NEAR(prompt->promptText->GetTransform().LocalScale().x, 0, 1e-3f);
}

// A person at the window walks up to the wardrobe and its tailor with the keys, then opens the
// cosmetics room each way the room offers: the use keys, a click on the wardrobe and a click on
// the tailor; Escape closes it again.
TEST_F(MainMenuRoomTest, WardrobeAndTailorOpenTheCosmeticsRoomFromTheWindow) {
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    Load();
    auto* room = e.FindObjectOfType<CosmeticRoomWidget>(true);
    if (!room) room = e.CreateObject("CosmeticRoom")->AddComponent<CosmeticRoomWidget>();
    auto* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Does what WalkUntil does, but with window key events and the kit's own frames, so the whole
    // way from the window to the avatar is covered.
    auto hold = [&](const char* key, const std::function<bool()>& done) {
        kit.KeyDown(key);
        bool reached = false;
        for (int i = 0; i < 1200 && !(reached = done()); ++i) kit.Frame();
        kit.KeyUp(key);
        kit.Frame();
        kit.Frame();
        return reached;
    };
    const Vector3 target = wardrobe->GetTransform().Position();
    const Vector3 tailor = npc->GetTransform().Position();
    // Beside the tailor, facing the wardrobe.
    ASSERT_TRUE(hold("A", [&] { return avatar->GetTransform().Position().x <= tailor.x + 1.2f; }));
    ASSERT_TRUE(hold("W", [&] { return wardrobe->isActionHighlighted; }));
    e.StepFrames(20, kFrame);
    EXPECT_TRUE(prompt->isMessageVisible) << "the prompt names what the wardrobe does";
    Shot("main_menu_room_tailor");

    // Turns a point of the room into the window position to click, through the camera as it stands
    // at that moment.
    auto screen = [&](Vector3 world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"the use key E", [&] { kit.Tap("E"); }},
        {"the use key Space", [&] { kit.Tap("Space"); }},
        {"a click on the wardrobe", [&] { kit.Click(screen(target)); }},
        {"a click on the tailor",
         [&] {
             // Aims one unit above the tailor's position, so that the click meets the body and not
             // the floor at its feet.
             kit.Click(screen(tailor + Vector3{0, 1.0f, 0}));
         }},
    };
    for (const Way& way : ways) {
        // The room must be closed when a way begins, or finding it open afterwards would prove
        // nothing.
        ASSERT_FALSE(room->IsVisible()) << way.what;
        // No gateway runs here: its connecting overlay would take the clicks.
        if (auto* spinner = e.FindObjectOfType<LoadingSpinnerWidget>(true)) spinner->Hide(true);
        kit.Frame();
        way.act();
        e.StepFrames(30, kFrame);
        EXPECT_TRUE(room->IsVisible()) << way.what << " opens the cosmetics room";
        kit.Tap("Escape");
        e.StepFrames(30, kFrame);
        EXPECT_FALSE(room->IsVisible()) << "Escape closes it after " << way.what;
        // Forces the room shut if Escape failed, so that one failure does not end the test at the
        // next way's opening check.
        if (room->IsVisible()) room->Hide(true);
    }
}

// What a player picks in the cosmetics room shows on the preview and on the walking avatar: the
// skin colours of the swatches, the golden crown on top of the head, and the female body with
// its long hair, narrower shoulders and wider hips.
TEST_F(MainMenuRoomTest, ChosenSkinCrownAndBodyShowOnPreviewAndAvatar) {
    // Comes before the scene so that ownership is known when the avatar puts on its look.
    LoadCatalogue();
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    Load();
    auto* room = e.FindObjectOfType<CosmeticRoomWidget>(true);
    ASSERT_NE(room, nullptr) << "the menu's cosmetics room";
    auto centre = [](const engine::GameObject& g) {
        auto c = g.GetComponent<ui::RectTransform>()->GetWorldCorners();
        return engine::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    // No gateway runs here: its connecting overlay, shown at every retry, would take the clicks.
    if (auto* spinner = e.FindObjectOfType<LoadingSpinnerWidget>(true)) engine::Destroy(&spinner->GetGameObject());
    // Walk up to the wardrobe and use it.
    const Vector3 target = wardrobe->GetTransform().Position();
    kit.KeyDown("A");
    // A limit of 1200 frames keeps a blocked avatar from hanging the test. The assertion on the
    // room further down then reports it.
    for (int i = 0; i < 1200 && avatar->GetTransform().Position().x > target.x + 0.5f; ++i) kit.Frame();
    kit.KeyUp("A");
    kit.KeyDown("W");
    for (int i = 0; i < 1200 && !wardrobe->isActionHighlighted; ++i) kit.Frame();
    kit.KeyUp("W");
    kit.Tap("E");
    e.StepFrames(30, kFrame);
    ASSERT_TRUE(room->IsVisible());
    // Returns the first tab of the given type, or null when the room has none.
    auto tab = [&](CosmeticRoomType type) {
        for (auto& t : room->tabs)
            if (t && t->type == type) return &t->GetGameObject();
        return static_cast<engine::GameObject*>(nullptr);
    };
    // Finds the cell of a cosmetic by its id among the entries shown now, so the right tab has to
    // be open first. Disabled entries and entries of another kind are passed over.
    auto entry = [&](int32_t id) {
        for (auto& ref : room->entries)
            if (auto* item = dynamic_cast<CosmeticItemEntry*>(ref.Get());
                item && item->entryEnabled && item->GetDataCosmetic()->id == id)
                return &item->GetGameObject();
        return static_cast<engine::GameObject*>(nullptr);
    };
    // The worn equipment is asked for afresh each time, because a change of body type replaces it
    // while the CharacterBody stays the same.
    auto humanoid = [](CharacterBody* body) {
        return body ? dynamic_cast<HumanoidCharacterEquipment*>(body->CurrentBody()) : nullptr;
    };
    // The tolerance of 0.01 is about two and a half steps of an 8-bit channel, enough for rounding
    // in the colour conversion.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    auto hex = [](const char* code) { return ColorManager::FromHex(code); };
    struct Shown {
        const char* who;
        CharacterBody* body;
    };
    // Both characters go through the same checks, because a choice has to reach the preview and
    // the avatar in the room alike.
    const Shown shown[] = {{"preview", room->GetFakeCharacterBody()}, {"avatar", avatar->characterBody.Get()}};

    // Skin colours: every naked part, on both characters.
    struct Skin {
        int32_t id;
        const char* code;
    };
    kit.Click(centre(*tab(CosmeticRoomType::Skin)));
    e.StepFrames(5, kFrame);
    // Three skins in a row, so each click has to replace the colour set by the one before it.
    for (const Skin skin : {Skin{54, "#5C3A26"}, Skin{50, "#F6D7C3"}, Skin{52, "#C99470"}}) {
        SCOPED_TRACE(skin.id);
        engine::GameObject* cell = entry(skin.id);
        ASSERT_NE(cell, nullptr);
        kit.Click(centre(*cell));
        e.StepFrames(5, kFrame);
        for (const Shown& s : shown) {
            HumanoidCharacterEquipment* b = humanoid(s.body);
            ASSERT_NE(b, nullptr) << s.who;
            for (render::SkinnedMeshRenderer* part :
                 {b->headSkinRenderer.Get(), b->armsSkinRenderer.Get(), b->neckSkinRenderer.Get()}) {
                ASSERT_NE(part, nullptr);
                // Compares the colour after shading rather than the stored one, which also catches
                // a material that would alter the chosen tone.
                EXPECT_TRUE(near(part->Shaded(part->color), hex(skin.code)))
                    << s.who << " " << part->GetGameObject().Name();
            }
        }
    }

    // The crown: golden, on the head bone, its top above the hair.
    kit.Click(centre(*tab(CosmeticRoomType::Hat)));
    e.StepFrames(5, kFrame);
    ASSERT_NE(entry(1020), nullptr);
    kit.Click(centre(*entry(1020)));
    e.StepFrames(5, kFrame);
    for (const Shown& s : shown) {
        HumanoidCharacterEquipment* b = humanoid(s.body);
        ASSERT_NE(b, nullptr) << s.who;
        CharacterEquipmentItem* hat = b->Slot(DataCosmeticType::Hat);
        ASSERT_NE(hat->GetDataCosmetic(), nullptr) << s.who;
        EXPECT_EQ(hat->GetDataCosmetic()->id, 1020) << s.who;
        ASSERT_NE(hat->Equipped(), nullptr) << s.who;
        EXPECT_TRUE(hat->Equipped()->ActiveInHierarchy()) << s.who;
        auto* crown = dynamic_cast<render::SkinnedMeshRenderer*>(hat->GetEquippedRenderer());
        ASSERT_NE(crown, nullptr) << s.who;
        EXPECT_TRUE(near(crown->Shaded(crown->color), hex("#FFC000"))) << s.who;
        auto* hair = b->Slot(DataCosmeticType::Hair)->GetEquippedRenderer();
        ASSERT_NE(hair, nullptr) << s.who;
        // Measured in world space, since the crown and the hair are separate meshes.
        EXPECT_GT(crown->WorldBounds().Max().y, hair->WorldBounds().Max().y)
            << s.who << ": the crown shows above the hair";
    }
    Shot("cosmetics_room_crown");

    // Body type: the gender button turns both characters female.
    auto width = [](render::Renderer* r) { return r ? r->WorldBounds().size.x : 0.0f; };
    auto torso = [&](CharacterBody* body) {
        return humanoid(body)->Slot(DataCosmeticType::Torso)->GetEquippedRenderer();
    };
    auto legs = [&](CharacterBody* body) {
        return humanoid(body)->Slot(DataCosmeticType::Pants)->GetEquippedRenderer();
    };
    // Taken from the preview before the switch, because the male parts are gone afterwards. The
    // comparisons at the end use the preview again, so both measurements come from the same
    // character.
    const float maleShoulders = width(torso(room->GetFakeCharacterBody()));
    const float maleHips = width(legs(room->GetFakeCharacterBody()));
    ASSERT_NE(room->maleButton.Get(), nullptr);
    ASSERT_TRUE(room->maleButton->ActiveSelf()) << "a male body to start with";
    // The button on display names the current body, so pressing the male one switches to female
    // and brings up the female button.
    kit.Click(centre(*room->maleButton));
    e.StepFrames(10, kFrame);
    EXPECT_TRUE(room->femaleButton->ActiveSelf());
    for (const Shown& s : shown) {
        ASSERT_NE(s.body, nullptr);
        EXPECT_EQ(s.body->CurrentType(), DataCosmeticGender::Female) << s.who;
        HumanoidCharacterEquipment* b = humanoid(s.body);
        ASSERT_NE(b, nullptr) << s.who;
        EXPECT_EQ(b->type, DataCosmeticGender::Female) << s.who;
        CharacterEquipmentItem* hair = b->Slot(DataCosmeticType::Hair);
        ASSERT_NE(hair->GetDataCosmetic(), nullptr) << s.who;
        // The hair changes with the body to the female default, while the crown chosen earlier has
        // to survive the switch.
        EXPECT_EQ(hair->GetDataCosmetic()->id, 100) << s.who << ": the female default hair";
        ASSERT_NE(hair->Equipped(), nullptr);
        // Both on the head bone: the long cut reaches below the chin.
        auto* cut = dynamic_cast<render::SkinnedMeshRenderer*>(hair->GetEquippedRenderer());
        ASSERT_NE(cut, nullptr);
        float lowest = cut->LocalBounds().Min().y;  // the cap or the locks hanging from it
        if (auto* pieces = hair->Equipped()->GetComponent<GarmentPieces>())
            for (auto& piece : pieces->followers)
                if (auto* r = piece.renderer.Get()) lowest = std::min(lowest, r->LocalBounds().Min().y);
        EXPECT_LT(lowest, b->headSkinRenderer->LocalBounds().Min().y) << s.who << ": long hair";
        EXPECT_EQ(b->Slot(DataCosmeticType::Hat)->GetDataCosmetic()->id, 1020) << s.who << ": the crown stays";
    }
    EXPECT_LT(width(torso(room->GetFakeCharacterBody())), maleShoulders) << "narrower shoulders";
    EXPECT_GT(width(legs(room->GetFakeCharacterBody())), maleHips) << "wider hips";
    // The choice must reach the user's stored look too, not only the two bodies on screen.
    EXPECT_EQ(UserService::Instance()->GetBodyGender(), DataCosmeticGender::Female) << "stored";
    Shot("cosmetics_room_female");
    kit.Tap("Escape");
    e.StepFrames(30, kFrame);
    Shot("main_menu_room_female_avatar");
}

// The character's highlight handlers, driven the way the avatar's actor drives them.
TEST_F(MainMenuRoomTest, CharacterDancesAndGlowsOnlyOnChanges) {
    Load();
    ASSERT_NE(NpcAnimator(), nullptr);
    struct Step {
        const char* what;
        bool range, action;
        // The dance clip of the slot this step triggers ("" any slot's, the default clips carry no
        // override); null: none triggered.
        const char* clip;
        bool glowing;
    };
    // The steps build on each other, so their order matters. A dance is expected when the
    // character comes into range, becomes the target or goes out of range; repeating a state or
    // only losing the target triggers none.
    const Step steps[] = {
        {"comes near", true, false, "", false},
        {"near again: no second dance", true, false, nullptr, false},
        {"becomes the target: dance 11 and the glow", true, true, "Animations/Emotes/EmoteGreeting", true},
        {"loses the target: no dance, no glow", true, false, nullptr, false},
        {"goes away", false, false, "", false},
    };
    InteractableActor* actor = nullptr;
    // Keeps the last actor found. The handlers need one to be called with, and the test does not
    // depend on which it is.
    for (auto* a : e.FindObjectsOfType<InteractableActor>(true)) actor = a;
    ASSERT_NE(actor, nullptr);
    // The avatar starts within sight of the wardrobe: take the character out of range first.
    wardrobe->OnActionHihglight(*actor, false);
    // The handlers react to changes only, so the first step counts as an arrival only if the
    // character starts out of range.
    wardrobe->OnRangeHihglight(*actor, false);
    for (const Step& s : steps) {
        BodyAnimator* a = NpcAnimator();
        // Cleared before every step, so a trigger found afterwards belongs to this step.
        for (int i = 0; i < CharacterBody::kEmoteSlots; ++i) a->ResetTrigger("Emote" + std::to_string(i));
        wardrobe->OnRangeHihglight(*actor, s.range);
        wardrobe->OnActionHihglight(*actor, s.action);
        bool any = false;
        std::string played;
        // Looks at every slot because the slot a dance is placed in is not fixed. The clip name
        // stays empty when the slot has no override.
        for (int i = 0; i < CharacterBody::kEmoteSlots; ++i)
            if (a->IsTriggerSet("Emote" + std::to_string(i))) {
                any = true;
                if (auto clip = a->OverrideClip("emote" + std::to_string(i))) played = clip->name;
            }
        EXPECT_EQ(any, s.clip != nullptr) << s.what;
        // An empty clip name in the table accepts whichever dance was triggered; only the greeting
        // is checked by name.
        if (s.clip && *s.clip) EXPECT_EQ(played, s.clip) << s.what;
        // Stays at zero without a highlighter, which counts as not glowing. Otherwise it is read
        // from the property blocks of the renderers, where the glow is set.
        float intensity = 0;
        if (npc->highlighter)
            for (auto& r : npc->highlighter->mRenderers)
                if (r) {
                    render::MaterialPropertyBlock block;
                    r->GetPropertyBlock(block);
                    intensity = block.GetFloat(MeshHighlighter::kHighlightIntensity);
                }
        EXPECT_EQ(intensity > 0, s.glowing) << s.what;
    }
}

TEST_F(MainMenuRoomTest, SilentCharacterAndEmoteSlots) {
    Load();
    npc->onInteracctionSFX.clear();
    AudioManager::Instance()->runningSources.clear();
    // Runs the wardrobe's use callbacks directly, without walking up to it or pressing a key.
    for (auto& cb : wardrobe->OnTrigger)
        if (cb) cb();
    // Only names under "Sounds/SFX/" count as a failure, so other sounds may be running.
    for (const auto& s : AudioManager::Instance()->runningSources)
        EXPECT_NE(s.name.rfind("Sounds/SFX/", 0), 0u) << "an empty sound name stays silent: " << s.name;

    // Emote requests: an empty slot does nothing; index 5 acts on slot 3.
    CharacterBody* body = avatar->characterBody.Get();
    ASSERT_NE(body, nullptr);
    BodyAnimator* a = body->GetAnimator();
    ASSERT_NE(a, nullptr);
    // Empties slot 0, so that the first case asks for a slot without a dance.
    body->SetEmoteDance(nullptr, 0);
    struct Case {
        int index;
        const char* trigger;
    };
    // Index 5 comes between an empty and an ordinary slot and has to set off "Emote3"; index 1
    // sets off the slot with its own number.
    for (const Case c : {Case{0, nullptr}, Case{5, "Emote3"}, Case{1, "Emote1"}}) {
        for (int i = 0; i < CharacterBody::kEmoteSlots; ++i) a->ResetTrigger("Emote" + std::to_string(i));
        InputEmoteDanceTrigger request;
        request.emoteDanceIndex = c.index;
        RaiseEvent(request);
        if (c.trigger) {
            EXPECT_TRUE(a->IsTriggerSet(c.trigger)) << c.index;
        } else {
            // Checks every slot, since the request for an empty one must not fall through to
            // another.
            for (int i = 0; i < CharacterBody::kEmoteSlots; ++i)
                EXPECT_FALSE(a->IsTriggerSet("Emote" + std::to_string(i))) << c.index;
        }
    }
}

// The avatar wears what is stored, and what it is given is stored.
TEST_F(MainMenuRoomTest, AvatarLoadsAndStoresItsLook) {
    LoadCatalogue();
    auto* users = UserService::Instance();
    std::map<DataCosmeticType, int32_t> look{{DataCosmeticType::Hat, 1001}, {DataCosmeticType::Torso, 2010}};
    // Stored before the scene loads, so the avatar has to read this look when it is set up.
    users->SetUserBodyEquippment(DataCosmeticGender::Male, look, 1, nullptr);
    Load();
    CharacterBody* body = avatar->characterBody.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->CurrentType(), DataCosmeticGender::Male);
    auto worn = body->GetCosmeticEquipped();
    ASSERT_TRUE(worn.count(DataCosmeticType::Hat));
    EXPECT_EQ(worn[DataCosmeticType::Hat]->id, 1001);
    ASSERT_TRUE(worn.count(DataCosmeticType::Torso));
    EXPECT_EQ(worn[DataCosmeticType::Torso]->id, 2010);

    // A cosmetic of the other body type: the body is replaced, re-hooked and the look stored.
    LocalPlayerCosmeticEquippedEvent equip;
    equip.gender = DataCosmeticGender::Female;
    equip.id = 1010;
    // Cosmetic 1010 belongs to the other body type, so this one event has to change the body, the
    // worn hat and the stored look together.
    RaiseEvent(equip);
    e.StepFrames(2, kFrame);
    EXPECT_EQ(body->CurrentType(), DataCosmeticGender::Female);
    EXPECT_EQ(users->GetBodyGender(), DataCosmeticGender::Female);
    auto stored = users->GetBodyEquippment(DataCosmeticType::Hat);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->id, 1010);
    ASSERT_NE(avatar->animator.Get(), nullptr);
    // The avatar keeps its own pointer to the animator. It has to follow the replaced body, or
    // walking would drive an animator that is no longer shown.
    EXPECT_EQ(avatar->animator.Get(), body->GetAnimator()) << "the new body's animator";

    // With keyboard movement the direction arrows stay hidden.
    ASSERT_TRUE(WalkUntil(KeyCode::D, [&] { return avatar->GetTransform().Position().x > 1; }));
    MoveDirectionIndicator* arrows = avatar->moveDirectionIndicator.Get();
    ASSERT_NE(arrows, nullptr);
    // The indicator itself is enabled; only its sprites are off. Both are checked, because a
    // disabled indicator would hide the arrows as well.
    EXPECT_TRUE(arrows->isEnable);
    for (auto& r : arrows->spriteRenderers) EXPECT_FALSE(r->Enabled());
}

TEST(MainMenuRoomLayout, RefusesBrokenDocuments) {
    // A complete document with a character that refers to object "A" by its id.
    const std::string good =
        R"({"floor":{"at":[0,0],"size":[4,4]},"avatar":[0,0],"objects":[{"id":"A","at":[1,1],"size":[1,1]}],)"
        R"("npcs":[{"id":"N","object":"A","at":[0,0],"gender":"Male","outfit":[1,2]}]})";
    // Shows first that a correct document is accepted, so the refusals below are due to the fault
    // in each text and not to the parser refusing everything.
    ASSERT_TRUE(MainMenuRoomLayout::Parse(good)) << MainMenuRoomLayout::Parse(good).Error();
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each text has one fault, and the expected message names the place and then the reason. A
    // size of [0,4] is refused at "$.floor.size" because both sides must be above zero, and 1e300
    // is a valid JSON number but far beyond what a float can hold.
    const Case cases[] = {
        {"not json", "$: not JSON"},
        {"[]", "$: not an object"},
        {R"({"avatar":[0,0]})", "$.floor: missing"},
        {R"({"floor":{"at":[0,0],"size":[0,4]},"avatar":[0,0]})", "$.floor.size: not positive"},
        {R"({"floor":{"at":[0,0],"size":[4,4]},"avatar":[0]})", "$.avatar: not a pair of numbers"},
        {R"({"floor":{"at":[0,0],"size":[4,4]},"avatar":[0,1e300]})", "$.avatar[1]: out of range"},
        {R"({"floor":{"at":[0,0],"size":[4,4]},"avatar":[0,0],"objects":[{"id":"A","at":[0,0],"size":[1,1],"opens":"door"}]})",
         "$.objects[0].opens: unknown \"door\""},
        {R"({"floor":{"at":[0,0],"size":[4,4]},"avatar":[0,0],"npcs":[{"id":"N","object":"B","at":[0,0],"gender":"Male"}]})",
         "$.npcs[0].object: names no object"},
        {R"({"floor":{"at":[0,0],"size":[4,4],"color":"#zz"},"avatar":[0,0]})", "$.floor.color: not a colour"},
    };
    for (const Case& c : cases) {
        auto parsed = MainMenuRoomLayout::Parse(c.text);
        // Ends the test if a broken document is accepted, because there would be no error to read
        // on the next line.
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_EQ(parsed.Error(), c.fault) << c.text;
    }
}

}  // namespace
