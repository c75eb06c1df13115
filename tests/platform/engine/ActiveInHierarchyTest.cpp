/*
 * Runs one long script of hierarchy changes against a live engine and, after each one, compares
 * the activity that every unfreed object reports with a plain walk up its parents. Objects creates
 * the game objects, finds them by name and keeps a record of each for the comparison. The changes
 * build on one another: each starts from the tree its predecessors left, so their order matters.
 * Answers are read before every change too, so that a value kept from before would show up as a
 * mismatch afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

// A game object keeps its activity between changes; after each change in the table every object
// answers as a walk up its parents does.
namespace {

using engine::Engine;
using engine::GameObject;

// The reference answer, worked out from IsAlive and each ActiveSelf on the path without asking
// ActiveInHierarchy. An object is active only if no link up to its root is switched off; a
// destroyed one never is.
bool WalkUpTheParents(const GameObject& g) {
    if (!g.IsAlive()) return false;
    for (const GameObject* p = &g; p; p = p->ParentObject())
        if (!p->ActiveSelf()) return false;
    return true;
}

struct RectLike : engine::Transform {};

class Objects {
public:
    explicit Objects(Engine& e) : engine_(e) {}
    GameObject* Make(const std::string& name, const std::string& parent = "") {
        // An unknown parent name throws from at, so a misspelt table row cannot quietly make a
        // root.
        GameObject* g = engine_.CreateObject(name, parent.empty() ? nullptr : &(*this)[parent].GetTransform());
        byName_[name] = g;
        // The shared state is taken while the object is alive, so its freed flag can still be read
        // once the object's memory is gone.
        tracked_.push_back({name, g, g->State()});
        return g;
    }
    GameObject& operator[](const std::string& name) { return *byName_.at(name); }
    // Every object's answer, read through the cache (a freed object counts as inactive).
    std::map<std::string, bool> Answers() const {
        std::map<std::string, bool> out;
        // The freed test must come first: it keeps the call from reaching a dangling pointer.
        // Objects destroyed but not yet freed are still asked.
        for (auto& t : tracked_) out[t.name] = !t.state->freed && t.object->ActiveInHierarchy();
        return out;
    }
    void ExpectEveryAnswerFromTheWalk() const {
        for (auto& t : tracked_) {
            if (!t.state->freed) EXPECT_EQ(t.object->ActiveInHierarchy(), WalkUpTheParents(*t.object)) << t.name;
        }
    }

private:
    Engine& engine_;
    std::map<std::string, GameObject*> byName_;
    struct Tracked {
        std::string name;
        GameObject* object;
        std::shared_ptr<engine::ObjectState> state;  // freed: the object is gone
    };
    std::vector<Tracked> tracked_;
};

TEST(ActiveInHierarchy, FollowsEveryChangeAsAWalkUpTheParents) {
    struct Change {
        const char* name;
        std::function<void(Engine&, Objects&)> apply;
        bool flipsSome;  // keeps the table honest: the change turns an existing object's answer
    };
    const std::vector<Change> changes = {
        {"deactivate a root", [](Engine&, Objects& o) { o["r1"].SetActive(false); }, true},
        {"activate it again", [](Engine&, Objects& o) { o["r1"].SetActive(true); }, true},
        {"deactivate a middle", [](Engine&, Objects& o) { o["m1"].SetActive(false); }, true},
        {"deactivate a leaf under it, then activate the middle",
         [](Engine&, Objects& o) {
             o["l1"].SetActive(false);
             o["m1"].SetActive(true);
         },
         true},
        {"move a leaf under an inactive root",
         [](Engine&, Objects& o) { o["l2"].GetTransform().SetParent(&o["r2"].GetTransform()); }, true},
        {"move a middle out to its scene's roots",
         [](Engine&, Objects& o) { o["m2"].GetTransform().SetParent(nullptr); }, true},
        {"activate the inactive root", [](Engine&, Objects& o) { o["r2"].SetActive(true); }, true},
        {"create under an inactive leaf", [](Engine&, Objects& o) { o.Make("c1", "l1"); }, false},
        {"move the inactive leaf under an object of another scene",
         [](Engine&, Objects& o) { o["l1"].GetTransform().SetParent(&o["t1"].GetTransform()); }, false},
        {"activate the leaf there", [](Engine&, Objects& o) { o["l1"].SetActive(true); }, true},
        {"deactivate the other scene's root", [](Engine&, Objects& o) { o["s1"].SetActive(false); }, true},
        {"keep that root across scene loads", [](Engine&, Objects& o) { o["s1"].KeepAcrossSceneLoads(); }, false},
        {"replace a middle's transform", [](Engine&, Objects& o) { o["t1"].AddComponent<RectLike>(); }, false},
        {"activate the kept root", [](Engine&, Objects& o) { o["s1"].SetActive(true); }, true},
        {"reorder siblings", [](Engine&, Objects& o) { o["m1"].GetTransform().SetAsFirstSibling(); }, false},
        {"create under an active middle", [](Engine&, Objects& o) { o.Make("c2", "m1"); }, false},
        {"destroy a middle with children", [](Engine& e, Objects& o) { e.Destroy(&o["t1"]); }, true},
        {"a frame frees it", [](Engine& e, Objects&) { e.Step(0.01f); }, false},
        {"deactivate a root, move its child out",
         [](Engine&, Objects& o) {
             // r1 itself turns inactive, which is the flip; m1 lands under the active m2 and stays
             // active.
             o["r1"].SetActive(false);
             o["m1"].GetTransform().SetParent(&o["m2"].GetTransform());
         },
         true},
        {"a single load unloads the scene",
         [](Engine& e, Objects&) {
             // r2, m2 and m1 are active up to here, so unloading their scene is what turns
             // answers.
             e.LoadScene("Next");
             e.Step(0.01f);
         },
         true},
    };

    Engine e;
    e.RegisterScene("Next", [](engine::Scene&) {});
    Objects o(e);
    // The first scene has r1 holding m1 with leaves l1 and l2, and the inactive r2 holding m2. The
    // second scene, made active before s1 is created, has s1 holding t1.
    o.Make("r1");
    o.Make("m1", "r1");
    o.Make("l1", "m1");
    o.Make("l2", "m1");
    o.Make("r2")->SetActive(false);
    o.Make("m2", "r2");
    e.SetActiveScene(e.CreateScene("Second"));
    o.Make("s1");
    o.Make("t1", "s1");
    o.ExpectEveryAnswerFromTheWalk();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        const auto before = o.Answers();  // read through the cache before the change
        change.apply(e, o);
        o.ExpectEveryAnswerFromTheWalk();
        const auto after = o.Answers();
        bool flipped = false;
        // Only names known before the change are compared, so creating c1 or c2 counts as no flip.
        for (auto& [name, answer] : before) flipped |= after.at(name) != answer;
        EXPECT_EQ(flipped, change.flipsSome);
    }
}

}  // namespace
