/*
 * Covers how objects come into being and are found again: scenes loaded alone or on top of each
 * other, templates that build an object tree, and the transform hierarchy with its lookups,
 * reparenting and replacement. Scenes and templates are callbacks registered under a name and run
 * later, when that name is loaded or instantiated. Valid scene loads and unloads take effect in a
 * step, so the tests step the engine before they look, whereas hierarchy changes and Destroy show
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::LoadSceneMode;

struct Marker : engine::Component {
    int value = 0;
    // Holds what value was when OnCreate ran, so a test can tell whether fields were filled in
    // before the hook; -1 means the hook has not run.
    int valueAtCreate = -1;
    void OnCreate() override { valueAtCreate = value; }
};
struct Other : engine::Component {};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* g : objects) out.push_back(g->Name());
    return out;
}

TEST(Scenes, SingleAdditiveAndPersistent) {
    Engine e;
    // The builder ignores its scene argument: the static Create has to place the object in the
    // scene being built, and unloading that scene later takes the object away.
    e.RegisterScene("Menu", [](engine::Scene&) { GameObject::Create("MenuRoot"); });
    e.RegisterScene("Game", [](engine::Scene&) { GameObject::Create("GameRoot"); });
    e.RegisterScene("Overlay", [](engine::Scene&) { GameObject::Create("OverlayRoot"); });

    GameObject* kept = e.CreateObject("Service");
    kept->KeepAcrossSceneLoads();
    // A Ref turns false once its object is destroyed, so it can be tested after a load, when a raw
    // pointer might dangle.
    engine::Ref<GameObject> keptRef(kept);

    auto op = e.LoadScene("Menu");
    EXPECT_FALSE(op->IsDone());  // applied at the start of the next frame
    e.Step(0.01f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(e.ActiveScene().Name(), "Menu");
    engine::Ref<GameObject> menuRoot(e.Find("MenuRoot"));
    ASSERT_TRUE(menuRoot);

    // An additive load leaves both the active scene and the objects already loaded as they are.
    e.LoadScene("Overlay", LoadSceneMode::Additive);
    e.Step(0.01f);
    EXPECT_EQ(e.ActiveScene().Name(), "Menu");
    EXPECT_TRUE(e.Find("OverlayRoot"));
    EXPECT_TRUE(menuRoot);

    e.LoadScene("Game");
    e.Step(0.01f);
    EXPECT_FALSE(menuRoot);  // single load unloads the others
    EXPECT_FALSE(e.Find("OverlayRoot"));
    EXPECT_TRUE(keptRef);  // persistent scene stays
    EXPECT_EQ(e.ActiveScene().Name(), "Game");
    std::vector<std::string> loaded;
    for (auto* s : e.LoadedScenes()) loaded.push_back(s->Name());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Persistent", "Game"}));

    engine::LogCapture logs;
    // An unknown name fails inside the call and needs no step, unlike a valid load, which stays
    // pending until the next frame.
    auto bad = e.LoadScene("Nope");
    EXPECT_TRUE(bad->IsDone());
    EXPECT_TRUE(bad->Failed());
    EXPECT_TRUE(logs.Contains("Nope"));

    auto unload = e.UnloadScene("Game");
    e.Step(0.01f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(e.Find("GameRoot"));
    EXPECT_NE(&e.ActiveScene(), &e.PersistentScene());  // an empty scene takes over
}

TEST(Templates, InstantiateUnderParentWithValuesBeforeHooks) {
    Engine e;
    // The callback receives a root that already exists and fills it in. Creation hooks are held
    // back until values are set, so OnCreate sees 7 and not the field's initial 0.
    e.RegisterTemplate("Prefabs/Game/Thing", [](GameObject& root) {
        auto* m = root.AddComponent<Marker>();
        m->value = 7;
        GameObject::Create("Child", &root.GetTransform())->AddComponent<Other>();
    });
    GameObject* parent = e.CreateObject("Parent");
    GameObject* a = e.Instantiate("Prefabs/Game/Thing", &parent->GetTransform());
    ASSERT_NE(a, nullptr);
    // The instance is named after the last segment of the template path.
    EXPECT_EQ(a->Name(), "Thing");
    EXPECT_EQ(a->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(a->GetComponent<Marker>()->valueAtCreate, 7);
    // The typed form returns the component instead of the object; with no parent given, the
    // instance becomes a root.
    Marker* typed = e.Instantiate<Marker>("Prefabs/Game/Thing");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetTransform().Parent(), nullptr);

    engine::LogCapture logs;
    EXPECT_EQ(e.Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(logs.Contains("Prefabs/Missing"));
    EXPECT_FALSE(e.HasTemplate("Prefabs/Missing"));
}

TEST(Hierarchy, LookupsByNamePathAndType) {
    Engine e;
    //  root
    //   ├ A ── Deep ── X        (X at depth 3)
    //   ├ B (inactive) ── Hidden
    //   └ X                      (X at depth 1)
    GameObject* root = e.CreateObject("root");
    auto* t = &root->GetTransform();
    GameObject* a = e.CreateObject("A", t);
    GameObject* deep = e.CreateObject("Deep", &a->GetTransform());
    GameObject* deepX = e.CreateObject("X", &deep->GetTransform());
    GameObject* b = e.CreateObject("B", t);
    GameObject* hidden = e.CreateObject("Hidden", &b->GetTransform());
    GameObject* x = e.CreateObject("X", t);
    // Only B is switched off, yet Hidden counts as inactive too, because activity depends on the
    // ancestors.
    b->SetActive(false);
    Marker* m1 = deepX->AddComponent<Marker>();
    Marker* m2 = hidden->AddComponent<Marker>();
    Marker* m3 = x->AddComponent<Marker>();

    struct PathCase {
        const char* path;
        GameObject* expected;
    };
    // Path lookup goes child by child from t and also finds inactive objects. "X" therefore means
    // the direct child and not the deeper one, and the empty path gives t itself.
    for (auto c :
         std::vector<PathCase>{{"A/Deep/X", deepX}, {"B/Hidden", hidden}, {"X", x}, {"A/Nope", nullptr}, {"", root}}) {
        SCOPED_TRACE(c.path);
        engine::Transform* found = t->Find(c.path);
        EXPECT_EQ(found ? &found->GetGameObject() : nullptr, c.expected);
    }
    EXPECT_EQ(&t->FindBreadthFirst("X")->GetGameObject(), x);  // shallow wins
    // The search includes the transform it starts from.
    EXPECT_EQ(&t->FindBreadthFirst("root")->GetGameObject(), root);
    EXPECT_EQ(t->FindBreadthFirst("none"), nullptr);

    // Results come depth first in child order: the X below A/Deep precedes root's own X. The
    // marker below inactive B is listed only when true is passed.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{m1, m3}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{m1, m2, m3}));
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m1);
    // The search upwards begins at the object itself, so deepX finds its own marker.
    EXPECT_EQ(deepX->GetComponentInParent<Marker>(), m1);
    EXPECT_EQ(e.FindObjectOfType<Marker>(), m1);
    EXPECT_EQ(e.Find("Hidden"), nullptr);  // inactive
    EXPECT_EQ(e.Find("root/A/Deep"), deep);

    EXPECT_EQ(
        Names(root->GetTransform().ChildCount() == 3 ? std::vector<GameObject*>{a, b, x} : std::vector<GameObject*>{}),
        (std::vector<std::string>{"A", "B", "X"}));
    x->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(t->GetChild(0), &x->GetTransform());
    EXPECT_EQ(x->GetTransform().GetSiblingIndex(), 0);
    // Destroying A takes Deep, the inner X and m1 with it, so those pointers are dead from here on
    // and m3 is the first active marker left.
    e.Destroy(a);
    EXPECT_EQ(t->ChildCount(), 2);
    EXPECT_EQ(e.FindObjectOfType<Marker>(), m3);
}

TEST(Hierarchy, ReparentKeepsWorldPose) {
    Engine e;
    GameObject* p = e.CreateObject("p");
    p->GetTransform().SetLocalPosition({10, 0, 0});
    p->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* c = e.CreateObject("c");
    c->GetTransform().SetLocalPosition({12, 4, 0});
    // The world position is kept and the local one recomputed from the parent's offset 10 and
    // scale 2: x = (12 - 10) / 2 = 1, y = (4 - 0) / 2 = 2.
    c->GetTransform().SetParent(&p->GetTransform());
    auto lp = c->GetTransform().LocalPosition();
    EXPECT_NEAR(lp.x, 1.0f, 1e-5f);
    EXPECT_NEAR(lp.y, 2.0f, 1e-5f);
    auto wp = c->GetTransform().Position();
    EXPECT_NEAR(wp.x, 12.0f, 1e-5f);
    EXPECT_NEAR(wp.y, 4.0f, 1e-5f);
    engine::LogCapture logs;
    p->GetTransform().SetParent(&c->GetTransform());  // a cycle is refused
    EXPECT_EQ(p->GetTransform().Parent(), nullptr);
    // With false the local numbers are kept instead of the world pose, so the local x of 1 becomes
    // the world x.
    c->GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(c->GetTransform().Position().x, 1.0f, 1e-5f);
}

TEST(Hierarchy, RectStyleTransformReplacesPlainOne) {
    struct RectLike : engine::Transform {
        int changes = 0;
        void Changed() override { ++changes; }
    };
    Engine e;
    GameObject* parent = e.CreateObject("parent");
    GameObject* g = e.CreateObject("g", &parent->GetTransform());
    GameObject* child = e.CreateObject("child", &g->GetTransform());
    g->GetTransform().SetLocalPosition({1, 2, 3});
    // Adding a component derived from Transform swaps out the plain transform. The new one takes
    // over local position, parent, place among the siblings and children, so references to the
    // former transform must not be kept across this call.
    RectLike* r = g->AddComponent<RectLike>();
    EXPECT_EQ(&g->GetTransform(), r);
    EXPECT_EQ(r->LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(r->Parent(), &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().GetChild(0), r);
    EXPECT_EQ(child->GetTransform().Parent(), r);
    // A query for the base type also matches the derived one, so a count of one shows that the
    // plain transform is gone.
    EXPECT_EQ(g->GetComponents<engine::Transform>().size(), 1u);
}

}  // namespace
