/*
 * Drives the effect components through a stepped engine and checks what is visible after given
 * times. A typical test creates objects, fills the component's public fields, lets a first Step
 * start it and then uses Advance to reach the moments of interest. Managers and pools are reached
 * through their Instance calls once an engine exists. Checks placed straight after a call, with no
 * step between, show effects that must be immediate.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/animation/MaterialValueAnim.h"
#include "core/audio/AudioManager.h"
#include "core/effects/DestroyOnAnimationEndBehaviour.h"
#include "core/effects/Displacer.h"
#include "core/effects/FakeSpriteRenderer.h"
#include "core/effects/ParticleDisplacer.h"
#include "core/effects/ParticleManager.h"
#include "core/effects/ParticleSystemExtensions.h"
#include "core/effects/TEstAlienEffect.h"
#include "core/effects/VFXPoolerOnChangeScene.h"
#include "core/effects/VFXTriggerer.h"
#include "core/pools/PoolManager.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RawImage.h"

namespace {

// Twenty frames a second; times in these tests are only exact to one such frame.
constexpr float kDt = 0.05f;

void Advance(engine::Engine& e, float seconds) {
    // The small allowance keeps rounding in the running sum from adding a frame: 0.5 s takes ten
    // steps even if ten additions end just under 0.5. A remainder smaller than a frame still costs
    // a full step.
    for (float t = 0; t < seconds - 1e-4f; t += kDt) e.Step(kDt);
}

TEST(Displacer, MovesFromStartToEndAndANewMoveDropsTheOldCallback) {
    engine::Engine e;
    auto* d = e.CreateObject("Arrow")->AddComponent<Displacer>();
    d->fromPosition = {0, 0, 0};
    d->toPosition = {4, 0, 0};
    d->displacementTime = 1;
    d->easeCurve = tween::Ease::Linear;
    e.Step(kDt);
    int first = 0, second = 0;
    // An unrelated position, so the next check proves that the move puts the object at its start
    // at once, before a step.
    d->GetTransform().SetLocalPosition({9, 9, 9});
    d->DisplaceSprite([&] { ++first; });
    EXPECT_EQ(d->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
    Advance(e, 0.5f);
    // Halfway through a linear move of 4 units in 1 s is 2. One frame covers 0.2 units, so the
    // tolerance allows for one frame of difference.
    EXPECT_NEAR(d->GetTransform().LocalPosition().x, 2, 0.25);
    d->DisplaceSprite([&] { ++second; });
    EXPECT_EQ(d->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));  // jumps back
    // Longer than the one-second move, so the second callback must have run. The first move was
    // replaced halfway and never reports its end.
    Advance(e, 1.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(d->GetTransform().LocalPosition(), engine::Vector3(4, 0, 0));
}

TEST(Displacer, PlayOnAwakeMovesOnEveryEnable) {
    engine::Engine e;
    engine::GameObject* go = nullptr;
    // The fields are set inside Build so that playOnAwake is already true for the first enable.
    e.Build([&] {
        go = e.CreateObject("Arrow");
        auto* d = go->AddComponent<Displacer>();
        d->playOnAwake = true;
        d->toPosition = {0, 3, 0};
        d->displacementTime = 0.5f;
    });
    Advance(e, 1);
    EXPECT_EQ(go->GetTransform().LocalPosition(), engine::Vector3(0, 3, 0));
    // Switching the object off and on restarts the move at once: it goes from (0, 3, 0) back to
    // the start without a step.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(go->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));
}

TEST(ParticleDisplacer, LoopShowsTheParticlesForEachMoveEveryPeriod) {
    engine::Engine e;
    auto* owner = e.CreateObject("Comet");
    auto* particles = e.CreateObject("Trail", &owner->GetTransform());
    auto* d = owner->AddComponent<ParticleDisplacer>();
    d->mParticleSystem = engine::Ref<engine::GameObject>(particles);
    d->fromPosition = {0, 0, 0};
    d->toPosition = {10, 0, 0};
    e.Step(kDt);  // first frame: loop starts, a move at 0 s
    // With the default times the trail shows for about 2 s out of every 5: on from 0 to 2, off
    // until 5, on again until 7. The samples keep 0.1 s or more away from those changes, so being
    // a frame early or late does not alter the answers.
    const struct {
        float at;
        bool active;
    } timeline[] = {{1, true}, {1.9f, true}, {2.2f, false}, {4.9f, false}, {5.2f, true}, {6.9f, true}, {7.2f, false}};
    float now = 0;
    for (const auto& s : timeline) {
        // The table holds absolute times, so only the difference from the previous sample is
        // stepped.
        Advance(e, s.at - now);
        now = s.at;
        EXPECT_EQ(particles->ActiveSelf(), s.active) << "at " << s.at;
    }
    EXPECT_EQ(owner->GetTransform().LocalPosition(), engine::Vector3(0, 0, 0));  // only the particles move
    EXPECT_EQ(particles->GetTransform().LocalPosition(), engine::Vector3(10, 0, 0));

    auto* empty = e.CreateObject("NoParticles")->AddComponent<ParticleDisplacer>();
    Advance(e, 0.2f);
    empty->DisplaceSprite();  // nothing to move: no crash
    // A move without particles must not leave a routine behind.
    EXPECT_FALSE(empty->myRoutine);
}

TEST(ParticleManager, KeepsOrphansUntilTheirLastParticleDies) {
    engine::Engine e;
    auto* owner = e.CreateObject("Torch");
    owner->GetTransform().SetPosition({5, 1, 0});
    auto* fireObject = e.CreateObject("Fire", &owner->GetTransform());
    fireObject->GetTransform().SetLocalPosition({0, 1, 0});
    auto* fire = fireObject->AddComponent<render::ParticleSystem>();
    fire->startLifetime = 0.5f;
    // At 50 a second, 0.3 s leaves about fifteen particles, each living 0.5 s. Once emission
    // stops, the last of them is gone within half a second.
    fire->rateOverTime = 50;
    Advance(e, 0.3f);
    ASSERT_GT(fire->ParticleCount(), 0);

    ParticleManager* manager = ParticleManager::Instance();
    // The system is handed over before its owner is destroyed; as a child of the torch it would
    // otherwise go with it.
    manager->OrphanParticleSystem(fire);
    manager->OrphanParticleSystem(fire);  // kept once
    manager->OrphanParticleSystem(nullptr);
    engine::Destroy(owner);
    EXPECT_FALSE(fire->emissionEnabled);
    EXPECT_EQ(fireObject->GetTransform().Parent(), &manager->GetTransform());
    // Changing the parent keeps the world position: (5, 1, 0) plus the local (0, 1, 0) is (5, 2,
    // 0).
    EXPECT_EQ(fireObject->GetTransform().Position(), engine::Vector3(5, 2, 0));
    EXPECT_EQ(manager->particleSystems.size(), 1u);
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> kept(fireObject);
    e.Step(kDt);
    EXPECT_TRUE(kept);  // particles still fading out
    Advance(e, 0.7f);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(manager->particleSystems.empty());
}

TEST(ParticleSystemExtensions, SetColorSetsTheStartColour) {
    engine::Engine e;
    auto* p = e.CreateObject("Claim")->AddComponent<render::ParticleSystem>();
    ParticleSystemExtensions::SetColor(p, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(p->startColor, engine::Color(1, 0.5f, 0, 1));
    // A null system is accepted and does nothing.
    ParticleSystemExtensions::SetColor(nullptr, engine::Color::White());
}

TEST(VFXTriggerer, TimerSwitchesOffAfterTheFirstTriggerAndDisableHidesTheContainer) {
    engine::Engine e;
    auto* go = e.CreateObject("Vote");
    auto* container = e.CreateObject("Sparks");
    container->SetActive(false);
    auto* t = go->AddComponent<VFXTriggerer>();
    t->container = engine::Ref<engine::GameObject>(container);
    t->turnOffOnTimer = true;
    t->timer = 1;
    e.Step(kDt);
    // Each trigger starts its own countdown, and a later one does not extend an earlier. With
    // triggers at 0 and 0.5 s, the container is still on at 0.9 s and off at 1.1 s.
    t->TriggerStateVFX(true);
    Advance(e, 0.5f);
    t->TriggerStateVFX(true);  // its own switch-off comes at 1.5 s
    EXPECT_TRUE(container->ActiveSelf());
    Advance(e, 0.4f);
    EXPECT_TRUE(container->ActiveSelf());
    Advance(e, 0.2f);
    EXPECT_FALSE(container->ActiveSelf());  // off at 1 s

    // The timer is turned off so that only disabling the object can hide the container.
    t->turnOffOnTimer = false;
    t->TriggerStateVFX(true);
    go->SetActive(false);
    EXPECT_FALSE(container->ActiveSelf());
    t->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(container->ActiveSelf());

    // Without a container both calls must do nothing. The delayed one needs the steps that follow
    // to get its turn.
    auto* bare = e.CreateObject("Bare")->AddComponent<VFXTriggerer>();
    bare->TriggerStateVFX(true);
    bare->TriggerStateVFXOnDelay(true, 0);
    Advance(e, 0.2f);
}

TEST(VFXPoolerOnChangeScene, ActiveEffectsReturnToThePoolWhenASceneLoads) {
    engine::Engine e;
    constexpr const char* kPath = "Prefabs/Test/Confetti";
    e.RegisterTemplate(kPath, [](engine::GameObject& root) { root.AddComponent<VFXPoolerOnChangeScene>(); });
    PoolManager* pools = PoolManager::Instance();
    auto* parent = e.CreateObject("Fx");
    engine::GameObject* inUse = pools->GetObject(kPath, &parent->GetTransform());
    engine::GameObject* idle = pools->GetObject(kPath, &parent->GetTransform());
    ASSERT_TRUE(inUse && idle);
    e.Step(kDt);
    // Switched off by hand, not returned to the pool. The scene handler must tell the two apart
    // and leave this one under its parent.
    idle->SetActive(false);
    EventManager::Instance()->Trigger(SceneLoadedEvent{{}, "GameScene"});
    EXPECT_TRUE(inUse->GetComponent<PoolableObject>()->IsPooled());
    EXPECT_FALSE(inUse->ActiveSelf());
    EXPECT_FALSE(idle->GetComponent<PoolableObject>()->IsPooled());  // inactive: stays where it is
    EXPECT_EQ(&idle->GetTransform().Parent()->GetGameObject(), parent);

    // Compared with an earlier count so that other listeners do not matter. The object is inactive
    // when destroyed and still has to give up its subscription.
    size_t listeners = EventManager::Instance()->ListenerCount<SceneLoadedEvent>();
    engine::Destroy(idle);
    e.Step(kDt);
    EXPECT_EQ(EventManager::Instance()->ListenerCount<SceneLoadedEvent>(), listeners - 1);
}

TEST(DestroyOnAnimationEndBehaviour, DestroysAtTheEndLeavingEffectAndSoundOnlyTogether) {
    struct Case {
        float time;
        std::string vfx, sfx;
        bool destroyed, effect, sound;
    };
    // The limit is 0.999 and counts as the end, while 0.998 leaves everything alone. The sound
    // depends on the effect: a sound path on its own destroys the body silently, but an effect
    // path on its own still shows the effect.
    const Case cases[] = {
        {0.998f, "Prefabs/Test/Puff", "Sounds/Pop", false, false, false},
        {0.999f, "Prefabs/Test/Puff", "Sounds/Pop", true, true, true},
        {1.0f, "Prefabs/Test/Puff", "", true, true, false},
        {0.999f, "", "Sounds/Pop", true, false, false},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        e.RegisterTemplate("Prefabs/Test/Puff", [](engine::GameObject&) {});
        auto* body = e.CreateObject("Body");
        body->GetTransform().SetPosition({1, 0, 0});
        auto* mid = e.CreateObject("Mid", &body->GetTransform());
        // Head sits two levels down, so the search by name has to go past the direct children. Its
        // world position is (1, 0, 0) plus (0, 2, 0).
        auto* head = e.CreateObject("Head", &mid->GetTransform());
        head->GetTransform().SetLocalPosition({0, 2, 0});
        DestroyOnAnimationEndBehaviour b;
        b.transformPositionToCreateAtName = "Head";
        b.onDestroyVFXPath = c.vfx;
        b.onDestroySFXPath = c.sfx;
        b.vfxDuration = 1;
        // Emptied first, so the count below belongs to this call alone.
        AudioManager::Instance()->runningSources.clear();
        b.OnStateUpdate(*body, c.time);
        EXPECT_EQ(!body->IsAlive(), c.destroyed) << c.time << c.vfx << c.sfx;
        auto& pool = PoolManager::Instance()->pooledObjects;
        // The pool gains an entry for a path when an object is asked for, so a missing key means
        // that no effect was requested.
        bool effect = pool.count("Prefabs/Test/Puff") != 0;
        EXPECT_EQ(effect, c.effect);
        EXPECT_EQ(AudioManager::Instance()->runningSources.size(), c.sound ? 1u : 0u);
        if (c.effect) {
            auto* puff = e.FindObjectOfType<PoolableObject>();
            ASSERT_NE(puff, nullptr);
            EXPECT_EQ(puff->GetTransform().Position(), engine::Vector3(1, 2, 0));
        }
    }
}

TEST(DestroyOnAnimationEndBehaviour, MissingChildLeavesTheEffectAtTheObject) {
    engine::Engine e;
    e.RegisterTemplate("Prefabs/Test/Puff", [](engine::GameObject&) {});
    auto* body = e.CreateObject("Body");
    body->GetTransform().SetPosition({3, 0, 0});
    DestroyOnAnimationEndBehaviour b;
    b.transformPositionToCreateAtName = "Nowhere";
    b.onDestroyVFXPath = "Prefabs/Test/Puff";
    engine::LogCapture log;
    // A wrong child name costs only the position. The problem is logged, the effect appears at the
    // body's own place and the body is still destroyed.
    b.OnStateUpdate(*body, 1);
    EXPECT_TRUE(log.Contains("No child Nowhere"));
    EXPECT_FALSE(body->IsAlive());
    auto* puff = e.FindObjectOfType<PoolableObject>();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->GetTransform().Position(), engine::Vector3(3, 0, 0));
}

TEST(FakeSpriteRenderer, EachCameraDrawsIntoAFullHdTextureShownByItsImage) {
    engine::Engine e;
    auto* go = e.CreateObject("Animations");
    auto* r = go->AddComponent<FakeSpriteRenderer>();
    auto shared = std::make_shared<render::Material>("UI/Unlit", "Shared");
    for (int i = 0; i < 3; ++i) {
        r->cameraRenderer.emplace_back(e.CreateObject("Cam")->AddComponent<render::Camera>());
        // The third camera gets no image on purpose, to show that pairing stops at the shorter
        // list and leaves that camera without a texture.
        if (i < 2) {
            auto* img = e.CreateObject("Img")->AddComponent<ui::RawImage>();
            img->SetMaterial(shared);
            r->targetImage.emplace_back(img);
        }
    }
    engine::LogCapture log;
    e.Step(kDt);
    EXPECT_TRUE(log.Contains("3 cameras but 2 images"));
    ASSERT_EQ(r->targetRenderTexture.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& t = r->targetRenderTexture[static_cast<size_t>(i)];
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Name(), "Animations Renderer " + std::to_string(i));
        EXPECT_EQ(t->Width(), 1920);
        EXPECT_EQ(t->Height(), 1080);
        EXPECT_EQ(t->DepthBits(), 16);
        EXPECT_EQ(t->AntiAliasing(), 1);
        EXPECT_TRUE(t->Bilinear());
        EXPECT_EQ(r->cameraRenderer[static_cast<size_t>(i)]->TargetTexture(), t);
        const auto& m = r->targetImage[static_cast<size_t>(i)]->Material();
        // Both images start with the same material. Each needs its own copy, or the second texture
        // would replace the first on both, and the shared material must stay untouched.
        EXPECT_NE(m, shared);
        EXPECT_EQ(m->GetTexture("_MainTex"), t->Shared());
        // Black is only the answer for a missing property, so a tint that was never set fails the
        // check.
        EXPECT_EQ(m->GetColor("_TintColor", engine::Color::Black()), engine::Color::White());
    }
    EXPECT_EQ(r->cameraRenderer[2]->TargetTexture(), nullptr);
    EXPECT_FALSE(shared->HasProperty("_MainTex"));
}

TEST(TEstAlienEffect, KeyAPlaysAndKeyDResets) {
    engine::Engine e;
    input::InputSystem::Install(e);
    auto* alien = e.CreateObject("Alien");
    auto* renderer = alien->AddComponent<render::SpriteRenderer>();
    auto* anim = alien->AddComponent<MaterialValueAnim>();
    anim->materialPropertyName = "_Beam";
    // Both values are equal, so the reading after one frame does not depend on how far the
    // animation has run.
    anim->SetMaterialValues(2.0f, 2.0f);
    auto* vfx = e.CreateObject("Beam");
    vfx->SetActive(false);
    auto* t = e.CreateObject("Test")->AddComponent<TEstAlienEffect>();
    t->anim = engine::Ref<MaterialValueAnim>(anim);
    t->vfx = engine::Ref<engine::GameObject>(vfx);
    e.Step(kDt);
    // The value is read from the renderer's property block. A missing property gives -1, which
    // cannot be mistaken for the 0 expected after the reset.
    auto value = [&] {
        render::MaterialPropertyBlock b;
        renderer->GetPropertyBlock(b);
        return b.GetFloat("_Beam", -1);
    };
    input::ScriptedInput keys;
    keys.KeyDown(input::KeyCode::A);
    e.Step(kDt);
    EXPECT_TRUE(vfx->ActiveSelf());
    EXPECT_FLOAT_EQ(value(), 2);
    // A is released in the same frame as D is pressed, so the reset is not mixed with a key still
    // held.
    keys.KeyUp(input::KeyCode::A).KeyDown(input::KeyCode::D);
    e.Step(kDt);
    EXPECT_FALSE(vfx->ActiveSelf());
    EXPECT_FLOAT_EQ(value(), 0);
}

}  // namespace
