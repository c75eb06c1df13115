// The pointer highlights the character under it through the main camera's ray on the "Player"
// layer, one at a time.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "world/LedPattern.h"
#include "world/MeshHighlighter.h"
#include "world/PlayerTargeter.h"

namespace {

// The handles the test needs for one character: the highlighter to compare with the targeter's
// choice, and the renderer to read the outline from.
struct Character {
    MeshHighlighter* highlighter;
    render::MeshRenderer* renderer;
    // Reads the outline width back from the renderer's property block, so the test sees what
    // reaches the renderer and not just the highlighter's state. The fallback of -1 matches
    // neither expected width, so a missing value fails the checks.
    float Width() const {
        render::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b.GetFloat(MeshHighlighter::kOutlineWidth, -1);
    }
};

// The layer is the only thing besides position that differs between characters, so a different
// result on another layer comes from the layer.
Character MakeCharacter(engine::Engine& e, engine::Vector3 at, int layer) {
    auto* go = e.CreateObject("Character");
    go->SetLayer(layer);
    go->GetTransform().SetPosition(at);
    go->AddComponent<physics::CapsuleCollider>()->radius = 0.6f;
    auto* renderer = go->AddComponent<render::MeshRenderer>();
    auto* h = go->AddComponent<MeshHighlighter>();
    // The highlighter gets its renderer before Init runs, so the renderer is already known at that
    // point.
    h->SetRenderers({engine::Ref<render::Renderer>(renderer)});
    h->Init();
    return {h, renderer};
}

TEST(PlayerTargeter, HighlightsTheCharacterUnderThePointer) {
    engine::Engine e;
    render::RenderSettings settings;
    settings.width = 400;
    settings.height = 300;
    settings.windowIfAvailable = false;
    render::RenderSystem::Install(e, settings);
    input::InputSystem::Install(e);
    auto* cameraObject = e.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 20, 0});
    // Turned to look straight down, so the pointer's ray meets the floor plane at the world point
    // it was aimed at.
    cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = cameraObject->AddComponent<render::Camera>();
    camera->orthographic = true;
    // Half the view height in world units: 10 units over 300 pixels make 30 pixels per unit. A
    // character at x = 2 is therefore 60 pixels right of the centre, and all the points below are
    // on screen.
    camera->orthographicSize = 5;
    const Character a = MakeCharacter(e, {-2, 0, 0}, physics::layer::Player);
    const Character b = MakeCharacter(e, {2, 0, 0}, physics::layer::Player);
    const Character other = MakeCharacter(e, {0, 0, 3}, physics::layer::Default);
    auto* targeter = e.CreateObject("Targeter")->AddComponent<PlayerTargeter>();
    e.Step(0.02f);

    input::ScriptedInput pointer;
    // Turns a world point into the pointer position through the same camera, so the steps can be
    // written in world coordinates.
    auto at = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    struct Step {
        const char* what;
        engine::Vector3 point;
        const MeshHighlighter* expected;
    };
    // The order matters, as each row starts from the highlight the previous one left. "still over
    // a" is about 0.28 units from a's centre, inside the 0.6 radius, and "another layer" points
    // right at the third character.
    const Step steps[] = {
        {"over a", {-2, 0, 0}, a.highlighter},    {"still over a", {-1.8f, 0, 0.2f}, a.highlighter},
        {"moved to b", {2, 0, 0}, b.highlighter}, {"empty floor", {0, 0, -3}, nullptr},
        {"another layer", {0, 0, 3}, nullptr},    {"back on a", {-2, 0, 0}, a.highlighter},
    };
    for (const Step& s : steps) {
        pointer.MoveMouse(at(s.point));
        // Two frames per move, so a highlight that follows the pointer one frame late still
        // passes.
        e.Step(0.02f);
        e.Step(0.02f);
        EXPECT_EQ(targeter->highlighted.Get(), s.expected) << s.what;
        // Both widths are checked at every step, so a highlight that stays on the character just
        // left fails as well.
        EXPECT_FLOAT_EQ(a.Width(), s.expected == a.highlighter ? 0.0025f : 0.001f) << s.what;
        EXPECT_FLOAT_EQ(b.Width(), s.expected == b.highlighter ? 0.0025f : 0.001f) << s.what;
        EXPECT_FLOAT_EQ(other.Width(), 0.001f) << s.what;
    }
}

TEST(LedPattern, CollectsItsLightsAndLeavesThemAlone) {
    engine::Engine e;
    auto* panel = e.CreateObject("Panel");
    // The light is parented to the panel before LedPattern is added, because the list is checked
    // right after AddComponent, without a frame in between.
    auto* led = engine::GameObject::Create("Led", &panel->GetTransform());
    auto* r = led->AddComponent<render::MeshRenderer>();
    auto* pattern = panel->AddComponent<LedPattern>();
    ASSERT_EQ(pattern->ledRenderers.size(), 1u);
    EXPECT_EQ(pattern->ledRenderers[0].Get(), r);
    ASSERT_TRUE(pattern->propertyBlock);
    // Neither this call nor a following frame may put a property block on the light, even though
    // the pattern holds one of its own.
    pattern->AddLedOffset();
    e.Step(0.02f);
    EXPECT_FALSE(r->HasPropertyBlock()) << "nothing changes on screen";
}

}  // namespace
