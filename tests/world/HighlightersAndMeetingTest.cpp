/*
 * Checks the highlights of interactable objects and the trigger that calls an emergency meeting.
 * The highlight tests request a state and read the result from the renderer's property block or
 * colour: the animated border and fill need frames to get there, while the mesh and hologram
 * checks read straight after the call. The meeting test runs in a match fixture, drives the
 * trigger through game states and actions, and sees a call by the HUD widget becoming visible.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "hud/HUDGameEmergencyButton.h"
#include "match/GameRunnerEvents.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/HologramHighlighter.h"
#include "world/Highlighter.h"
#include "world/InteractableActor.h"
#include "world/LocalInteractablePointerEvent.h"
#include "world/LocalMapMeetingTrigger.h"
#include "world/MeshHighlighter.h"

namespace {

TEST(Highlighters, BorderAndFillAnimateOnThePropertyBlock) {
    engine::Engine e;
    auto* go = e.CreateObject("Console");
    auto* sprite = go->AddComponent<render::SpriteRenderer>();
    auto* h = go->AddComponent<Highlighter>();
    e.Step(0.02f);
    render::MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat(Highlighter::kBorderThickness, -1), 0);
    EXPECT_EQ(block.GetColor(Highlighter::kBorderColor), engine::Color::White());

    // On and off within 0.1 s: both values end at 0 and nothing of the first request runs on.
    h->OnTriggerBorderHighlight(true);
    // Three frames make 0.09 s, so the switch-off below arrives while the border is still growing.
    // A leftover of the first animation would lift the values again during the 0.9 s that follow.
    e.StepFrames(3, 0.03f);
    EXPECT_GT(h->BlockFloat(Highlighter::kBorderThickness), 0);
    h->OnTriggerBorderHighlight(false);
    e.StepFrames(30, 0.03f);
    EXPECT_FLOAT_EQ(h->BlockFloat(Highlighter::kBorderThickness), 0);
    EXPECT_FLOAT_EQ(h->BlockFloat(Highlighter::kBorderIntensity), 0);

    h->OnTriggerBorderHighlight(true);
    e.StepFrames(30, 0.03f);
    EXPECT_FLOAT_EQ(h->BlockFloat(Highlighter::kBorderThickness), 0.35f);
    EXPECT_FLOAT_EQ(h->BlockFloat(Highlighter::kBorderIntensity), 1);

    // A fill request during a running fill goes on from where it is.
    h->OnTriggerFillHighlight(true);
    e.StepFrames(5, 0.03f);
    // After 0.15 s the fill is part of the way up; the value is kept to compare with the first
    // moment of the way back.
    const float mid = h->BlockFloat(Highlighter::kHighlightValue);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 0.25f);
    h->OnTriggerFillHighlight(false);
    // A step of 1 ms hardly moves the animation, so a reversal that started from an end value
    // instead of the current one would show as a jump.
    e.Step(0.001f);
    EXPECT_NEAR(h->BlockFloat(Highlighter::kHighlightValue), mid, 0.01f);
    e.StepFrames(30, 0.03f);
    EXPECT_FLOAT_EQ(h->BlockFloat(Highlighter::kHighlightValue), 0);
    // The border stays at full thickness although the fill went up and down: the two animate
    // independently on one block.
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(Highlighter::kBorderThickness), 0.35f) << "written to the renderer's own block";
}

TEST(Highlighters, MeshAndHologram) {
    engine::Engine e;
    auto* body = e.CreateObject("Body");
    auto* mesh = body->AddComponent<render::MeshRenderer>();
    auto* m = body->AddComponent<MeshHighlighter>();
    m->mRenderers = {mesh};
    m->OnHighlight();  // not initialised: ignored
    render::MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasProperty(MeshHighlighter::kOutlineWidth));
    m->Init();
    m->OnHighlight();
    mesh->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(MeshHighlighter::kOutlineWidth), 0.0025f);
    EXPECT_FLOAT_EQ(block.GetFloat(MeshHighlighter::kHighlightIntensity), 0.25f);
    // The outline alone has to overwrite the highlight left by the call before it, so intensity
    // and colour are reset, not just left unset.
    m->OnHighlightOutline();
    mesh->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(MeshHighlighter::kHighlightIntensity), 0);
    EXPECT_EQ(block.GetColor(MeshHighlighter::kHighlightColor), engine::Color::Black());
    m->OnClearHighlight();
    mesh->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(MeshHighlighter::kOutlineWidth), 0.001f) << "not 0";

    auto* holo = e.CreateObject("Hologram");
    auto* sprite = holo->AddComponent<render::SpriteRenderer>();
    sprite->color = {0.2f, 0.8f, 1.0f, 0.6f};
    auto* hh = holo->AddComponent<HologramHighlighter>();
    hh->hologramRenderer = sprite;
    hh->highlightColor = {1, 1, 0, 1};
    hh->borderColor = {0, 0, 0, 1};
    hh->hihglithgBorderColor = {1, 0, 0, 1};
    e.Step(0.02f);
    // The highlight colour has alpha 1 and green 1, the sprite 0.6 and 0.8. The fill takes over
    // the green but not the alpha, and switching it off must bring back the sprite's own 0.8.
    hh->OnTriggerFillHighlight(true);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.6f) << "the fill keeps the hologram's alpha";
    EXPECT_FLOAT_EQ(sprite->color.g, 1);
    hh->OnTriggerFillHighlight(false);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.8f);
    hh->OnTriggerBorderHighlight(true);
    // Red is hihglithgBorderColor; the black borderColor would mean that the highlight had not
    // reached the block.
    sprite->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(Highlighter::kBorderColor), (engine::Color{1, 0, 0, 1}));
}

struct MeetingMatch : WorldMatch {
    void State(GameState s) { RaiseState(s); }
};

TEST_F(MeetingMatch, MeetingButtonCooldownStateAndDeath) {
    auto* widget = e.CreateObject("Emergency")->AddComponent<HUDGameEmergencyButton>();
    // Hidden first, and again after each call, so that a visible widget can only come from the
    // latest action.
    widget->Hide(true);
    int pointers = 0;
    // Subscribed before the trigger exists, because its event is sent during the first step and
    // would otherwise be missed.
    EventManager::Instance()->Subscribe<LocalInteractablePointerEvent>([&](const auto&) { ++pointers; });
    auto* go = e.CreateObject("MeetingButton");
    auto* volume = go->AddComponent<physics::BoxCollider>();
    volume->SetIsTrigger(true);
    auto* trigger = go->AddComponent<LocalMapMeetingTrigger>();
    auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
    e.Step(0.02f);
    EXPECT_EQ(pointers, 1) << "armed at start";
    EXPECT_FALSE(trigger->IsInteractable());
    EXPECT_FALSE(volume->Enabled()) << "inert from the start";
    runner->OnConfigUpdated(GameRunnerSettings{});  // core: meetings
    // Entering the game makes the trigger interactable and switches its collider on together;
    // until then neither may respond.
    State(GameState::InGame);
    ASSERT_TRUE(trigger->IsInteractable());
    EXPECT_TRUE(volume->Enabled());

    trigger->OnTriggerAction(*actor);
    EXPECT_TRUE(widget->IsVisible());
    widget->Hide(true);
    for (int i = 0; i < 10; ++i) e.Step(0.1f);  // 1 s: still cooling down
    trigger->OnTriggerAction(*actor);
    EXPECT_FALSE(widget->IsVisible());
    // This makes 2.1 s since the first call but only 1.1 s since the refused one, so a refused
    // action must not restart the cooldown.
    for (int i = 0; i < 11; ++i) e.Step(0.1f);
    trigger->OnTriggerAction(*actor);
    EXPECT_TRUE(widget->IsVisible()) << "2 s later";
    widget->Hide(true);

    // Lit before the state changes, so that leaving the game has a range highlight to clear.
    trigger->OnRangeHihglight(*actor, true);
    State(GameState::MeetingReport);
    EXPECT_FALSE(trigger->IsInteractable());
    EXPECT_FALSE(trigger->IsRangeHighlighted());
    State(GameState::InGame);
    EXPECT_TRUE(trigger->IsInteractable()) << "no re-arming";
    // 2.5 s outlast the cooldown of the last call, which leaves death as the one reason for the
    // refusal below.
    for (int i = 0; i < 25; ++i) e.Step(0.1f);
    local->isDead = true;
    trigger->OnTriggerAction(*actor);
    EXPECT_FALSE(widget->IsVisible()) << "the dead call no meeting";
}

}  // namespace
