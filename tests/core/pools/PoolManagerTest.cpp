/*
 * Tests the object pool, and the effect layer that draws on it, inside an engine where two
 * registered templates stand in for prefabs. Pointers are compared to tell a reused object from a
 * new one, and pooledObjects is inspected to see what is waiting. Time passes only through Step,
 * which the tests call to let destruction and timed releases take effect.
 */
#include <gtest/gtest.h>

#include "core/pools/EffectManager.h"
#include "core/pools/PoolManager.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// The two paths are both the names the templates are registered under and the keys of
// pooledObjects.
constexpr const char* kEntry = "Prefabs/Test/Entry";
constexpr const char* kEffect = "Prefabs/Test/Sparkle";

// Counts the calls of Reset, so a test can tell how many releases really took effect.
struct CountingEntry : PoolableObject {
    int resets = 0;
    void Reset() override { ++resets; }
};

// Each test builds its own. The templates are registered in the constructor, before a test can ask
// the pool for one of their paths.
struct Fixture {
    engine::Engine e;
    PoolManager* pools;
    engine::GameObject* parent;
    Fixture() {
        e.RegisterTemplate(kEntry, [](engine::GameObject& root) { root.AddComponent<CountingEntry>(); });
        // Left bare on purpose of the effect test: the PoolableObject it finds on the instance
        // comes from outside the template.
        e.RegisterTemplate(kEffect, [](engine::GameObject&) {});
        pools = PoolManager::Instance();
        parent = e.CreateObject("List");
    }
};

// One failed call logs twice: no pool can be made for the path, and then none is found to take
// from. The failed path must not count as poolable afterwards. The messages are matched literally,
// spelling included.
TEST(PoolManager, UnknownPathLogsBothErrorsAndGivesNothing) {
    Fixture f;
    engine::LogCapture log;
    EXPECT_EQ(f.pools->GetObject("Prefabs/Test/Missing", &f.parent->GetTransform()), nullptr);
    EXPECT_TRUE(log.Contains("Unable to add poolable prefab 'Prefabs/Test/Missing' because it doesn't exists..."));
    EXPECT_TRUE(log.Contains("No pool exists for 'Prefabs/Test/Missing', check if the path or object exits..."));
    EXPECT_FALSE(f.pools->IsPoolableObject("Prefabs/Test/Missing"));
}

// The pool works as a stack: a is released first and b second, so b comes out first and a after
// it.
TEST(PoolManager, ReleasedObjectsAreReusedLastInFirstOut) {
    Fixture f;
    engine::Transform* at = &f.parent->GetTransform();
    engine::GameObject* a = f.pools->GetObject(kEntry, at);  // preloads one, takes it
    ASSERT_NE(a, nullptr);
    engine::GameObject* b = f.pools->GetObject(kEntry, at);  // pool empty: a new one
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(&b->GetTransform().Parent()->GetGameObject(), f.parent);
    auto* poolable = b->GetComponent<CountingEntry>();
    EXPECT_FALSE(poolable->IsPooled());
    EXPECT_EQ(poolable->GetPoolablePrefabPath(), kEntry);

    // An unusual position, so the check after reuse shows that moving to another parent leaves the
    // local placement alone.
    b->GetTransform().SetLocalPosition({1, 2, 3});
    f.pools->ReleaseObject(a);
    f.pools->ReleaseObject(b);
    f.pools->ReleaseObject(b);  // twice: pushed once
    // Reset belongs to the release, and the second release of an object already pooled must not
    // run it again.
    EXPECT_EQ(poolable->resets, 1);
    EXPECT_TRUE(poolable->IsPooled());
    EXPECT_FALSE(b->ActiveSelf());
    // Two, not three: a second entry for b would let the pool hand the same object to two users.
    EXPECT_EQ(f.pools->pooledObjects[kEntry].size(), 2u);

    engine::GameObject* other = f.e.CreateObject("Other");
    EXPECT_EQ(f.pools->GetObject(kEntry, &other->GetTransform()), b);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));  // local placement kept
    EXPECT_EQ(&b->GetTransform().Parent()->GetGameObject(), other);
    EXPECT_EQ(f.pools->GetObject(kEntry, at), a);
    EXPECT_TRUE(f.pools->pooledObjects[kEntry].empty());
}

TEST(PoolManager, DestroyedWaitingObjectsAreSkipped) {
    Fixture f;
    f.pools->Preload(kEntry, 2);
    f.pools->Preload(kEntry, 5);  // exists: adds nothing
    ASSERT_EQ(f.pools->pooledObjects[kEntry].size(), 2u);
    // The back of the list is the next object to be handed out, so destroying this one puts a dead
    // reference in the way of the next request.
    engine::GameObject* top = f.pools->pooledObjects[kEntry].back().Get();
    engine::GameObject* below = f.pools->pooledObjects[kEntry].front().Get();
    engine::Destroy(top);
    // Lets the destruction take effect before the pool is asked.
    f.e.Step(1.0f / 60);
    EXPECT_EQ(f.pools->GetObject(kEntry, &f.parent->GetTransform()), below);
    // The dead entry is dropped along the way rather than left behind.
    EXPECT_TRUE(f.pools->pooledObjects[kEntry].empty());
}

TEST(PoolManager, ReleasingIntoAnUnloadedPoolWarnsAndLeavesTheObject) {
    Fixture f;
    engine::GameObject* inUse = f.pools->GetObject(kEntry, &f.parent->GetTransform());
    f.pools->Preload(kEffect, 1);
    // A Ref, not a plain pointer, because it is tested after the object is destroyed and then
    // reads as false.
    engine::Ref<engine::GameObject> waiting = f.pools->pooledObjects[kEffect].back();
    f.pools->Unload(kEntry);
    f.pools->Unload(kEffect);
    f.e.Step(1.0f / 60);
    EXPECT_FALSE(waiting);  // waiting objects are destroyed
    EXPECT_TRUE(f.pools->prefabsToPool.empty());

    engine::LogCapture log;
    f.pools->ReleaseObject(inUse);
    EXPECT_TRUE(log.Contains("Unable to release object back to pool because the pool longer exists..."));
    EXPECT_TRUE(inUse->ActiveSelf());
    // No step follows: between Destroy and the next step, a release must already treat the object
    // as gone.
    engine::Destroy(inUse);
    f.pools->ReleaseObject(inUse);
    EXPECT_TRUE(log.Contains("Unable to release object back to pool because it no longer exists..."));
}

TEST(EffectManager, TimedEffectGoesBackToThePool) {
    Fixture f;
    EffectManager* effects = EffectManager::Instance();
    engine::GameObject* fx = effects->CreateAtPosition(kEffect, engine::Vector3(4, 0, -2), 2.0f);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->Name(), std::string("EffectInWorld<") + kEffect + ">");
    EXPECT_EQ(fx->GetTransform().Position(), engine::Vector3(4, 0, -2));
    // Sixty steps make about 1 s of the 2 s lifetime, so the effect must still show. The next 62
    // bring the total to 122 steps, about 2.03 s; the two extra absorb rounding in the summed
    // time.
    for (int i = 0; i < 60; ++i) f.e.Step(1.0f / 60);
    EXPECT_TRUE(fx->ActiveSelf());
    for (int i = 0; i < 62; ++i) f.e.Step(1.0f / 60);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_TRUE(fx->GetComponent<PoolableObject>()->IsPooled());

    // The pool holds the returned effect, so it is taken again. Its name must be rewritten for the
    // new use.
    engine::GameObject* attached = effects->CreateAndParentTo(kEffect, &f.parent->GetTransform());
    EXPECT_EQ(attached, fx);  // reused
    EXPECT_EQ(attached->Name(), std::string("EffectInParent<") + kEffect + ">");
    EXPECT_EQ(effects->CreateAtPosition("Prefabs/Test/None", engine::Vector3(), 1.0f), nullptr);
}

}  // namespace
