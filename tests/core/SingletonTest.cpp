/*
 * Pins down the life of a Singleton service: created on first use, or adopted from the scene, then
 * absent once destroyed or once the engine has quit. Each table entry is a lambda that receives
 * its own fresh engine::Engine, so the order of calls inside an entry matters but entries do not
 * affect one another. A type made absent in one entry is available again with the next engine.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"

namespace {

struct Counter : Singleton<Counter> {
    int inits = 0;
    // Counting the calls shows both a missing and a repeated initialisation.
    void OnInit() override { ++inits; }
};

namespace svc {
// Nested one namespace deeper so that the generated object name has several parts to join with
// dots.
struct Named : Singleton<Named> {};
}  // namespace svc

TEST(Singleton, CreationAdoptionAndQuit) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> check;
    };
    std::vector<Case> cases = {
        {"HasInstance before first use creates nothing",
         [](engine::Engine& e) {
             // True although no object exists yet: it means the service is not known to be absent,
             // so it can't be used to test whether one was created.
             EXPECT_TRUE(Singleton<Counter>::HasInstance());
             EXPECT_EQ(e.FindObjectOfType<Counter>(true), nullptr);
         }},
        {"created once, initialised once, kept across loads, named after the type",
         [](engine::Engine& e) {
             Counter* a = Counter::Instance();
             // A fatal assertion returns from this lambda alone, so the remaining entries still
             // run.
             ASSERT_NE(a, nullptr);
             EXPECT_EQ(Counter::Instance(), a);
             EXPECT_EQ(a->inits, 1);
             EXPECT_TRUE(a->HasInitialized());
             // A second Init() must do nothing, which keeps the count at 1.
             a->Init();
             EXPECT_EQ(a->inits, 1);
             EXPECT_TRUE(a->GetGameObject().GetScene().IsPersistent());
             EXPECT_EQ(svc::Named::Instance()->Name(), "(anonymous namespace).svc.Named");
             e.RegisterScene("Other", [](engine::Scene&) {});
             e.LoadScene("Other");
             e.Step(0.01f);
             EXPECT_EQ(Counter::Instance(), a);
         }},
        {"an instance in the scene is adopted without Init and not kept",
         [](engine::Engine& e) {
             // Has to come before the first Instance() call, which would otherwise create an
             // object of its own.
             Counter* placed = e.CreateObject("placed")->AddComponent<Counter>();
             EXPECT_EQ(Counter::Instance(), placed);
             EXPECT_EQ(placed->inits, 0);
             EXPECT_FALSE(placed->GetGameObject().GetScene().IsPersistent());
         }},
        {"an inactive instance in the scene is adopted too",
         [](engine::Engine& e) {
             auto* g = e.CreateObject("placed");
             Counter* placed = g->AddComponent<Counter>();
             g->SetActive(false);
             EXPECT_EQ(Counter::Instance(), placed);
         }},
        {"destroying the instance makes the type absent for good",
         [](engine::Engine& e) {
             Counter* a = Counter::Instance();
             e.Destroy(&a->GetGameObject());
             // Asked before a frame has run, then again after one, so neither the pending nor the
             // finished destruction lets a replacement appear.
             EXPECT_EQ(Counter::Instance(), nullptr);  // at once, no replacement
             e.Step(0.01f);
             EXPECT_EQ(Counter::Instance(), nullptr);
             EXPECT_FALSE(Singleton<Counter>::HasInstance());
             EXPECT_EQ(e.FindObjectOfType<Counter>(true), nullptr);
         }},
        {"after the quitting notification every service reads absent",
         [](engine::Engine& e) {
             // Creates the service up front, so the quit hook finds an existing one.
             Counter::Instance();
             bool seenDuringQuitHooks = false;
             struct QuitProbe : engine::Component {
                 bool* seen;
                 void OnApplicationQuit() override { *seen = Counter::Instance() != nullptr; }
             };
             // The hook writes through this pointer, so it has to be set before Quit().
             e.CreateObject("probe")->AddComponent<QuitProbe>()->seen = &seenDuringQuitHooks;
             e.Quit();
             EXPECT_TRUE(seenDuringQuitHooks);  // the quit hooks still reach services
             EXPECT_EQ(Counter::Instance(), nullptr);
             EXPECT_FALSE(Singleton<Counter>::HasInstance());
             EXPECT_EQ(svc::Named::Instance(), nullptr);  // never used, still absent
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that it is destroyed before the next entry; after the loop no
        // engine is left.
        engine::Engine e;
        c.check(e);
    }
    EXPECT_EQ(Counter::Instance(), nullptr);  // no engine, no service
    EXPECT_FALSE(Singleton<Counter>::HasInstance());
}

}  // namespace
