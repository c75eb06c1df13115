/*
 * Checks the exact sequence of hook calls a frame makes, with components that override different
 * subsets of the hooks. Every override appends its tag and hook to one journal string, so a single
 * comparison covers which hooks ran, on whom and in what order. A frame runs a start pass, its
 * fixed steps, a second start pass, then update, late update and end of frame, each going through
 * its components by scene and then by creation. The tests change objects from inside hooks or
 * between frames and check what the engine calls next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

// The engine calls a per-frame hook only on components whose type overrides it; the calls it
// makes keep the scene and creation order of every component, whatever a hook changes.
namespace {

using engine::Engine;
using engine::GameObject;

// Points at the text of the Journal in scope; null means notes are dropped.
std::string* journal = nullptr;

// Entries are parted by one space with none at the ends, so the calls of a whole frame compare as
// one string.
void Note(const std::string& tag, const char* hook) {
    if (!journal) return;
    if (!journal->empty()) *journal += ' ';
    *journal += tag + ":" + hook;
}

struct Tagged : engine::Component {
    std::string tag;
    explicit Tagged(std::string t) : tag(std::move(t)) {}
};

struct Every : Tagged {
    using Tagged::Tagged;
    void OnStart() override { Note(tag, "start"); }
    void OnFixedUpdate() override { Note(tag, "fixed"); }
    void OnUpdate() override { Note(tag, "update"); }
    void OnLateUpdate() override { Note(tag, "late"); }
    void OnEndOfFrame() override { Note(tag, "end"); }
};

// Runs its action from its first update after the action was set.
struct OnlyUpdate : Tagged {
    using Tagged::Tagged;
    std::function<void()> action;
    void OnUpdate() override {
        Note(tag, "update");
        // The action is taken out of the member before it runs, so it fires once and the member is
        // already empty while the action changes the world.
        if (auto a = std::exchange(action, {})) a();
    }
};

// Overrides privately: the engine cannot name the hook, so it must assume it is overridden.
class PrivateLate : public Tagged {
public:
    using Tagged::Tagged;

private:
    void OnLateUpdate() override { Note(tag, "late"); }
};

struct ProtectedEnd : Tagged {
    using Tagged::Tagged;

protected:
    void OnEndOfFrame() override { Note(tag, "end"); }
};

// The override lives in a middle class; the leaf declares nothing.
struct MiddleFixed : Tagged {
    using Tagged::Tagged;
    void OnFixedUpdate() override { Note(tag, "fixed"); }
};
struct LeafFixed : MiddleFixed {
    using MiddleFixed::MiddleFixed;
};

// Names the base's hook without overriding it.
struct NamesBaseUpdate : Tagged {
    using engine::Component::OnUpdate;
    using Tagged::Tagged;
};

// Create it before the Engine so that it is destroyed after it; the destructor clears the pointer
// that Note checks.
struct Journal {
    std::string text;
    Journal() { journal = &text; }
    ~Journal() { journal = nullptr; }
    std::string Take() { return std::exchange(text, {}); }
};

TEST(FrameHookLists, OverridesAreFoundThroughPrivateProtectedAndInheritedDeclarations) {
    Journal j;
    Engine e;
    e.CreateObject("p")->AddComponent<PrivateLate>("p");
    e.CreateObject("q")->AddComponent<ProtectedEnd>("q");
    e.CreateObject("leaf")->AddComponent<LeafFixed>("leaf");
    e.CreateObject("names")->AddComponent<NamesBaseUpdate>("names");
    e.CreateObject("all")->AddComponent<Every>("all");
    e.Step(0.02f);  // one fixed step
    // Each phase lists just the overriding components in creation order: leaf is found through its
    // middle class, while names stays absent because its update is still the base's.
    EXPECT_EQ(j.Take(), "all:start leaf:fixed all:fixed all:update p:late all:late q:end all:end");
}

// Frame 1 runs as set up; frame 2's update of "u" runs the case's action; frames 2 and 3 are
// compared. Set-up in creation order: a (every hook), u (update), l (late, private), f (fixed,
// inherited), x (end of frame), b (every hook), then z (every hook) on an inactive object.
TEST(FrameHookLists, CallsKeepOrderAcrossChangesMadeDuringAHook) {
    struct World {
        Engine* engine = nullptr;
        GameObject *a = nullptr, *u = nullptr, *l = nullptr, *f = nullptr, *x = nullptr, *b = nullptr, *z = nullptr;
        Every* bEvery = nullptr;
        PrivateLate* late = nullptr;
    };
    // The action runs inside u's update, after a's and before b's. So frame2 keeps every fixed
    // call and a's update, and a change can first show at b's update; frame3 shows the settled
    // result.
    struct Case {
        const char* name;
        std::function<void(World&)> action;
        std::string frame2;
        std::string frame3;
    };
    // z is absent because its object is inactive, and u, l, f and x have no start to record.
    const std::string frame1 =
        "a:start b:start a:fixed f:fixed b:fixed a:update u:update b:update a:late l:late b:late a:end x:end b:end";
    // Frame 1 without its starts, since a component starts once.
    const std::string unchanged =
        "a:fixed f:fixed b:fixed a:update u:update b:update a:late l:late b:late a:end x:end b:end";
    // Some results to know before editing a string. A component added or activated in mid-frame
    // does nothing until frame 3. The late-only m sits on a but comes after b, as order follows
    // the component's creation and not its object's. A move to the persistent scene leaves the
    // update pass under way in its old order, and the next pass, late, already uses the new one.
    std::vector<Case> cases = {
        {"nothing", [](World&) {}, unchanged, unchanged},
        {"destroy a later object", [](World& w) { w.engine->Destroy(w.b); },
         "a:fixed f:fixed b:fixed a:update u:update a:late l:late a:end x:end",
         "a:fixed f:fixed a:update u:update a:late l:late a:end x:end"},
        {"destroy an earlier component", [](World& w) { w.engine->Destroy(w.a->GetComponent<Every>()); },
         "a:fixed f:fixed b:fixed a:update u:update b:update l:late b:late x:end b:end",
         "f:fixed b:fixed u:update b:update l:late b:late x:end b:end"},
        {"destroy the late-only component", [](World& w) { w.engine->Destroy(w.late); },
         "a:fixed f:fixed b:fixed a:update u:update b:update a:late b:late a:end x:end b:end",
         "a:fixed f:fixed b:fixed a:update u:update b:update a:late b:late a:end x:end b:end"},
        {"add a component, started next frame", [](World& w) { w.engine->CreateObject("n")->AddComponent<Every>("n"); },
         unchanged,
         "n:start a:fixed f:fixed b:fixed n:fixed a:update u:update b:update n:update a:late l:late b:late "
         "n:late a:end x:end b:end n:end"},
        {"add a late-only component to an earlier object", [](World& w) { w.a->AddComponent<PrivateLate>("m"); },
         unchanged, "a:fixed f:fixed b:fixed a:update u:update b:update a:late l:late b:late m:late a:end x:end b:end"},
        {"deactivate the late-only object", [](World& w) { w.l->SetActive(false); },
         "a:fixed f:fixed b:fixed a:update u:update b:update a:late b:late a:end x:end b:end",
         "a:fixed f:fixed b:fixed a:update u:update b:update a:late b:late a:end x:end b:end"},
        {"disable a later component", [](World& w) { w.bEvery->SetEnabled(false); },
         "a:fixed f:fixed b:fixed a:update u:update a:late l:late a:end x:end",
         "a:fixed f:fixed a:update u:update a:late l:late a:end x:end"},
        {"deactivate then reactivate a later object",
         [](World& w) {
             // The pair cancels out: b keeps its place in the pass and is not started a second
             // time.
             w.b->SetActive(false);
             w.b->SetActive(true);
         },
         unchanged, unchanged},
        {"activate the inactive object", [](World& w) { w.z->SetActive(true); }, unchanged,
         "z:start a:fixed f:fixed b:fixed z:fixed a:update u:update b:update z:update a:late l:late b:late "
         "z:late a:end x:end b:end z:end"},
        {"move a later object to the persistent scene", [](World& w) { w.b->KeepAcrossSceneLoads(); },
         "a:fixed f:fixed b:fixed a:update u:update b:update b:late a:late l:late b:end a:end x:end",
         "b:fixed a:fixed f:fixed b:update a:update u:update b:late a:late l:late b:end a:end x:end"},
        {"move an earlier object under one in another scene",
         [](World& w) {
             // The holder lands in Other because that scene is active by then, and f follows its
             // new parent there. Its fixed call had already run in frame 2; in frame 3 it comes
             // after b's, as Other has its turn after the first scene.
             w.engine->SetActiveScene(w.engine->CreateScene("Other"));
             GameObject* holder = w.engine->CreateObject("holder");
             w.f->GetTransform().SetParent(&holder->GetTransform());
         },
         "a:fixed f:fixed b:fixed a:update u:update b:update a:late l:late b:late a:end x:end b:end",
         "a:fixed b:fixed f:fixed a:update u:update b:update a:late l:late b:late a:end x:end b:end"},
        {"move the update-only object to the persistent scene", [](World& w) { w.u->KeepAcrossSceneLoads(); },
         unchanged, "a:fixed f:fixed b:fixed u:update a:update b:update a:late l:late b:late a:end x:end b:end"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        Engine e;
        World w;
        w.engine = &e;
        w.a = e.CreateObject("a");
        w.a->AddComponent<Every>("a");
        w.u = e.CreateObject("u");
        auto* update = w.u->AddComponent<OnlyUpdate>("u");
        w.l = e.CreateObject("l");
        w.late = w.l->AddComponent<PrivateLate>("l");
        w.f = e.CreateObject("f");
        w.f->AddComponent<LeafFixed>("f");
        w.x = e.CreateObject("x");
        w.x->AddComponent<ProtectedEnd>("x");
        w.b = e.CreateObject("b");
        w.bEvery = w.b->AddComponent<Every>("b");
        w.z = e.CreateObject("z");
        w.z->SetActive(false);
        w.z->AddComponent<Every>("z");
        e.Step(0.02f);
        EXPECT_EQ(j.Take(), frame1);
        // Set only after frame 1, so that frame is the same for every case. The lambda holds c and
        // w by reference, and both live through the two steps below.
        update->action = [&] { c.action(w); };
        e.Step(0.02f);
        EXPECT_EQ(j.Take(), c.frame2);
        e.Step(0.02f);
        EXPECT_EQ(j.Take(), c.frame3);
    }
}

// A component added during a fixed step is started before the frame's update, like any other.
TEST(FrameHookLists, ComponentAddedInAFixedStepStartsBeforeUpdate) {
    // Adds a component on its first fixed call only; the second call of the same frame finds
    // spawned set.
    struct Spawner : Tagged {
        using Tagged::Tagged;
        bool spawned = false;
        void OnFixedUpdate() override {
            Note(tag, "fixed");
            if (!std::exchange(spawned, true)) GetGameObject().AddComponent<Every>("n");
        }
    };
    Journal j;
    Engine e;
    e.CreateObject("s")->AddComponent<Spawner>("s");
    e.Step(0.04f);  // two fixed steps
    // n misses the second fixed step because no start pass runs between the steps of one frame.
    EXPECT_EQ(j.Take(), "s:fixed s:fixed n:start n:update n:late n:end");
}

// Each way a component that could not start becomes ready; the frames between leave it alone.
TEST(FrameHookLists, StartPassesFollowEveryWayAComponentBecomesReady) {
    // setUp leaves a component that cannot start, or none at all; change makes one ready, and the
    // next frame must start it.
    struct Case {
        const char* name;
        std::function<void(Engine&)> setUp;
        std::function<void(Engine&)> change;
    };
    const std::vector<Case> cases = {
        {"reactivated before it ever started",
         [](Engine& e) {
             GameObject* g = e.CreateObject("g");
             g->AddComponent<Every>("g");
             g->SetActive(false);
         },
         [](Engine& e) { e.ActiveScene().GetRootGameObjects()[0]->SetActive(true); }},
        {"enabled after being disabled before it started",
         [](Engine& e) { e.CreateObject("g")->AddComponent<Every>("g")->SetEnabled(false); },
         [](Engine& e) { e.Find("g")->GetComponent<Every>()->SetEnabled(true); }},
        {"moved out from under an inactive parent",
         [](Engine& e) {
             GameObject* p = e.CreateObject("p");
             p->SetActive(false);
             e.CreateObject("g", &p->GetTransform())->AddComponent<Every>("g");
         },
         [](Engine& e) {
             GameObject* p = e.ActiveScene().GetRootGameObjects()[0];
             // Becoming a root takes g out from under the inactive p; g's own flag was on all
             // along.
             p->GetTransform().GetChild(0)->SetParent(nullptr);
         }},
        {"created when its object is activated",
         [](Engine& e) {
             GameObject* g = e.CreateObject("g");
             g->SetActive(false);
             g->AddComponent<Every>("g");
         },
         [](Engine& e) { e.ActiveScene().GetRootGameObjects()[0]->SetActive(true); }},
        {"added between frames", [](Engine&) {}, [](Engine& e) { e.CreateObject("g")->AddComponent<Every>("g"); }},
        {"instantiated from a template",
         [](Engine& e) { e.RegisterTemplate("Things/g", [](GameObject& root) { root.AddComponent<Every>("g"); }); },
         [](Engine& e) { e.Instantiate("Things/g"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        Engine e;
        c.setUp(e);
        e.StepFrames(2, 0.01f);  // no fixed step
        // No entry may appear: a component that is not ready gets no frame hooks, and registering
        // a template creates nothing that could run.
        EXPECT_EQ(j.Take(), "");
        c.change(e);
        e.Step(0.01f);
        EXPECT_EQ(j.Take(), "g:start g:update g:late g:end");
    }
}

// A start enabling a component the same pass already passed over: the next pass of the frame
// starts it.
TEST(FrameHookLists, ComponentEnabledByAStartStartsInTheNextPass) {
    struct Enabler : Tagged {
        using Tagged::Tagged;
        // Has to be set before the first frame, in which OnStart uses it.
        engine::Component* target = nullptr;
        void OnStart() override {
            Note(tag, "start");
            target->SetEnabled(true);
        }
    };
    Journal j;
    Engine e;
    // b is created ahead of a, so the first start pass has gone by it, still disabled, when a's
    // start turns it on. In the opposite order one pass could start both, and the test would show
    // nothing about the second.
    auto* b = e.CreateObject("b")->AddComponent<Every>("b");
    b->SetEnabled(false);
    e.CreateObject("a")->AddComponent<Enabler>("a")->target = b;
    e.Step(0.01f);  // no fixed step: the frame's second start pass comes before its update
    EXPECT_EQ(j.Take(), "a:start b:start b:update b:late b:end");
}

}  // namespace
