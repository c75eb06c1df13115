/*
 * Pins down when the engine calls component hooks and when destroyed things disappear. Most tests
 * attach a Probe, which writes its tag and the hook's name to the current Journal; the test then
 * steps the engine by a chosen frame time and compares the lines that Take returns and clears.
 * Frame times are picked around the 0.02 s fixed step, so a first frame of 0.02 brings one and a
 * first frame of 0.01 brings none. Destruction has two stages: references go dead at once, while
 * the hooks and the freeing wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Shared by all probes and null outside a Journal's lifetime, in which case Note drops its line.
std::vector<std::string>* journal = nullptr;

struct Probe : engine::Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Note(const char* hook) {
        if (journal) journal->push_back(tag + ":" + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnEndOfFrame() override { Note("end"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnApplicationFocusLost() override { Note("focus"); }
};

// Declare it before the Engine: locals are destroyed in reverse, so lines noted while the engine
// is torn down still have a live vector to go to. Only one can be in use at a time, since the
// constructor overwrites the shared pointer.
struct Journal {
    std::vector<std::string> lines;
    Journal() { journal = &lines; }
    ~Journal() { journal = nullptr; }
    // Hands over the lines and leaves an empty list, so each comparison covers only what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(EngineLifecycle, HooksRunInFrameOrder) {
    Journal j;
    Engine e;
    e.CreateObject("a")->AddComponent<Probe>("a");
    EXPECT_EQ(j.Take(), (Lines{"a:create", "a:enable"}));
    e.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(j.Take(), (Lines{"a:start", "a:fixed", "a:update", "a:late", "a:end"}));
    e.Step(0.01f);  // no fixed step this frame
    EXPECT_EQ(j.Take(), (Lines{"a:update", "a:late", "a:end"}));
    e.FocusLost();
    EXPECT_EQ(j.Take(), (Lines{"a:focus"}));
    e.Quit();
    EXPECT_EQ(j.Take(), (Lines{"a:quit", "a:disable", "a:destroy"}));
}

TEST(EngineLifecycle, EnableDisableAndActivation) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Probe&)> act;
        Lines expected;
    };
    // The hooks follow the combined state, enabled and active in the hierarchy, and fire only when
    // that turns. A component disabled by itself therefore stays silent while its object is
    // toggled.
    std::vector<Case> cases = {
        {"disable component", [](GameObject&, Probe& p) { p.SetEnabled(false); }, {"p:disable"}},
        {"disable twice",
         [](GameObject&, Probe& p) {
             p.SetEnabled(false);
             p.SetEnabled(false);
         },
         {"p:disable"}},
        {"deactivate object", [](GameObject& g, Probe&) { g.SetActive(false); }, {"p:disable"}},
        {"deactivate then activate",
         [](GameObject& g, Probe&) {
             g.SetActive(false);
             g.SetActive(true);
         },
         {"p:disable", "p:enable"}},
        {"disabled component, object toggled",
         [](GameObject& g, Probe& p) {
             p.SetEnabled(false);
             g.SetActive(false);
             g.SetActive(true);
         },
         {"p:disable"}},
        {"parent deactivated",
         [](GameObject& g, Probe&) { g.GetTransform().Parent()->GetGameObject().SetActive(false); },
         {"p:disable"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        Engine e;
        GameObject* parent = e.CreateObject("parent");
        GameObject* g = e.CreateObject("g", &parent->GetTransform());
        Probe* p = g->AddComponent<Probe>();
        // Drops the create and enable lines, leaving only what the action causes.
        j.Take();
        c.act(*g, *p);
        EXPECT_EQ(j.Take(), c.expected);
    }
}

TEST(EngineLifecycle, InactiveObjectDefersCreationUntilActivated) {
    Journal j;
    Engine e;
    GameObject* g = e.CreateObject("g");
    // With the object off before the component is added, even OnCreate waits; activation then
    // gives create and enable in one go, without a frame.
    g->SetActive(false);
    g->AddComponent<Probe>();
    e.Step(0.02f);
    EXPECT_TRUE(j.Take().empty());
    g->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"p:create", "p:enable"}));
}

TEST(EngineLifecycle, UpdateOrderIsSceneThenCreation) {
    Journal j;
    Engine e;
    e.CreateObject("a")->AddComponent<Probe>("a");
    GameObject* kept = e.CreateObject("b");
    kept->AddComponent<Probe>("b");
    e.CreateObject("c")->AddComponent<Probe>("c");
    kept->KeepAcrossSceneLoads();  // persistent scene updates first
    e.CreateScene("Extra");
    j.Take();
    e.Step(0.01f);
    Lines updates;
    for (auto& l : j.Take())
        if (l.ends_with(":update")) updates.push_back(l);
    EXPECT_EQ(updates, (Lines{"b:update", "a:update", "c:update"}));
}

TEST(EngineLifecycle, DestroyIsVisibleAtOnceAndFreedAtEndOfFrame) {
    Journal j;
    Engine e;
    GameObject* root = e.CreateObject("root");
    GameObject* child = e.CreateObject("child", &root->GetTransform());
    Probe* p = child->AddComponent<Probe>();
    engine::Ref<Probe> ref(p);
    engine::Ref<GameObject> rootRef(root);
    // Holding the state separately allows a look at freed after the component itself is gone.
    auto state = p->State();
    j.Take();

    e.Destroy(root);
    // Only root was passed to Destroy, but its child and the child's components go with it.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Get answers null on a dead reference, while the arrow operator throws.
    EXPECT_THROW(ref->tag, std::logic_error);
    EXPECT_FALSE(state->freed);  // memory still there until the end of the frame
    EXPECT_TRUE(j.Take().empty());
    EXPECT_EQ(e.ActiveScene().RootCount(), 0);

    e.Step(0.02f);
    EXPECT_EQ(j.Take(), (Lines{"p:disable", "p:destroy"}));  // no update after destruction
    EXPECT_TRUE(state->freed);
}

TEST(EngineLifecycle, DestroyComponentKeepsObject) {
    Journal j;
    Engine e;
    GameObject* g = e.CreateObject("g");
    Probe* a = g->AddComponent<Probe>("a");
    g->AddComponent<Probe>("b");
    e.Destroy(a);
    // Lookups skip a destroyed component before it is freed, so b is found although a was added
    // first.
    EXPECT_EQ(g->GetComponent<Probe>()->tag, "b");
    e.Destroy(&g->GetTransform());  // refused
    EXPECT_TRUE(g->GetTransform().IsAlive());
    e.Step(0.01f);
    EXPECT_EQ(g->GetComponents<Probe>().size(), 1u);
}

TEST(EngineLifecycle, DelayedDestroy) {
    Engine e;
    GameObject* g = e.CreateObject("g");
    engine::Ref<GameObject> r(g);
    e.Destroy(g, 0.5f);
    e.StepFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(r);
    // Six more frames bring the total to 0.52 s, past the 0.5 s delay.
    e.StepFrames(6, 0.02f);
    EXPECT_FALSE(r);
}

TEST(EngineLifecycle, ExceptionInHookIsLoggedAndOthersRun) {
    struct Thrower : engine::Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    Journal j;
    engine::LogCapture logs;
    Engine e;
    // The thrower is created first, so its exception comes before the probe's update in the same
    // pass.
    e.CreateObject("t")->AddComponent<Thrower>();
    e.CreateObject("p")->AddComponent<Probe>();
    e.Step(0.01f);
    EXPECT_TRUE(logs.Contains("boom"));
    auto lines = j.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "p:update"), lines.end());
}

TEST(EngineLifecycle, TimeAndFixedSteps) {
    Engine e;
    e.StepFrames(60, 1.0f / 60.0f);
    const auto& t = e.GetTime();
    EXPECT_EQ(t.FrameCount(), 60);
    EXPECT_EQ(t.FixedStepNumber(), 50);  // 50 Hz
    EXPECT_NEAR(t.GameTime(), 1.0f, 1e-4f);
    e.SetTimeScale(0.5f);
    // 0.1 s of real time at half scale adds 0.05 s of game time: 1.0 + 0.05 = 1.05, against 1.0 +
    // 0.1 = 1.1 unscaled.
    e.Step(0.1f);
    EXPECT_NEAR(t.DeltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(t.UnscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(t.UnscaledTime(), 1.1f, 1e-4f);
    EXPECT_NEAR(t.GameTime(), 1.05f, 1e-4f);
    e.SetTimeScale(1.0f);
    e.Step(5.0f);  // a stall: game time advances at most 1/3 s
    EXPECT_NEAR(t.DeltaTime(), 1.0f / 3.0f, 1e-5f);
}

}  // namespace

// Activity read before a change up the chain is read afresh after it: a grandparent turned off
// and on, a move under an inactive parent and back, a transform replaced on the way.
TEST(EngineLifecycle, ActiveInHierarchyFollowsChangesUpTheChain) {
    Engine e;
    GameObject* top = e.CreateObject("top");
    GameObject* mid = e.CreateObject("mid", &top->GetTransform());
    GameObject* leaf = e.CreateObject("leaf", &mid->GetTransform());
    GameObject* off = e.CreateObject("off");
    off->SetActive(false);
    // This first read matters: it gives the engine an answer to keep, which the changes below must
    // then outdate.
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_FALSE(mid->ActiveInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    leaf->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    leaf->GetTransform().SetParent(&mid->GetTransform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    struct ReplacingTransform : engine::Transform {};
    mid->AddComponent<ReplacingTransform>();
    // mid's own flag still has to reach leaf now that the transform linking them has been
    // replaced.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy()) << "through the replacing transform";
    GameObject* child = e.CreateObject("child", &leaf->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy()) << "made under an inactive parent";
    mid->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    e.Destroy(mid);
    // No frame has run since Destroy, so the object is not freed yet and may still be asked.
    EXPECT_FALSE(mid->ActiveInHierarchy()) << "destroyed";
}
