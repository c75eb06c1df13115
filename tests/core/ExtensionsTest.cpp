/*
 * Checks the small helpers for hierarchies, components, curves, lists, vectors, the clipboard and
 * UI rectangles, mostly with values that can be worked out by hand. The tests are independent:
 * those that need objects build their own engine, and the rest call plain functions. Edge inputs
 * such as null, empty lists, zero counts and equal points are checked next to the normal ones,
 * since the helpers answer them with a neutral result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/ComponentExtensions.h"
#include "core/CopyAndPasteService.h"
#include "core/GameObjectExtensions.h"
#include "core/GizmosExtentions.h"
#include "core/HideInProduction.h"
#include "core/IEnumerableExtensions.h"
#include "core/IListExtensions.h"
#include "core/MathfExtensions.h"
#include "core/Performance.h"
#include "core/TransformExtensions.h"
#include "core/Vector3Extensions.h"

namespace {

// Has no behaviour; it only gives the component searches something to find.
struct Tag : engine::Component {};

TEST(Extensions, FindRecursiveIsBreadthFirst) {
    engine::Engine e;
    auto* root = e.CreateObject("root");
    auto* a = e.CreateObject("a", &root->GetTransform());
    auto* b = e.CreateObject("b", &a->GetTransform());
    // A depth-first walk would go down through a and b and meet this one first, so finding the
    // other target proves that the search goes level by level.
    auto* deep = e.CreateObject("target", &b->GetTransform());        // depth 3
    auto* shallow = e.CreateObject("target", &root->GetTransform());  // depth 1, added later
    (void)deep;
    auto* t = &root->GetTransform();
    EXPECT_EQ(TransformExtensions::FindRecursive(t, "root"), t);
    EXPECT_EQ(TransformExtensions::FindRecursive(t, "target"), &shallow->GetTransform());
    EXPECT_EQ(TransformExtensions::FindRecursive(t, "b"), &b->GetTransform());
    EXPECT_EQ(TransformExtensions::FindRecursive(t, "Target"), nullptr);  // exact name
    EXPECT_EQ(TransformExtensions::FindRecursive(nullptr, "x"), nullptr);
}

TEST(Extensions, ComponentAndObjectHelpers) {
    engine::Engine e;
    auto* root = e.CreateObject("root");
    auto* child = e.CreateObject("child", &root->GetTransform());
    auto* grandchild = e.CreateObject("grandchild", &child->GetTransform());
    Tag* tag = grandchild->AddComponent<Tag>();
    // Makes the grandchild inactive in the hierarchy too, so the Tag on it can be found only by a
    // search that includes inactive objects.
    child->SetActive(false);
    Tag* found = nullptr;
    auto* host = root->AddComponent<Tag>();
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInChildren(*host, found));
    EXPECT_EQ(found, host);
    // No step follows, so the search below also shows that a destroyed component stops being found
    // at once.
    e.Destroy(host);
    // This overload leaves out inactive objects; the one with true as its second argument looks
    // through them.
    EXPECT_FALSE(ComponentExtensions::TryGetComponentInChildren(root->GetTransform(), found));
    EXPECT_TRUE(ComponentExtensions::TryGetComponentInChildren(root->GetTransform(), true, found));
    EXPECT_EQ(found, tag);

    EXPECT_EQ(GameObjectExtensions::GetOrAddComponent<Tag>(*grandchild), tag);
    Tag* added = GameObjectExtensions::GetOrAddComponent<Tag>(*child);
    EXPECT_EQ(child->GetComponent<Tag>(), added);

    // Without the recursive flag only root changes, and child keeps layer 0.
    GameObjectExtensions::SetLayer(*root, 5, false);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(child->Layer(), 0);
    GameObjectExtensions::SetLayer(*root, 7, true);
    EXPECT_EQ(grandchild->Layer(), 7);  // inactive descendants too
}

TEST(Extensions, Catenary) {
    engine::Vector3 p1(0, 0, 0), p2(10, 0, 0), up(0, 1, 0);
    auto two = MathfExtensions::GenerateCatenary(p1, p2, 2.0f, 2, up);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], p1);
    EXPECT_EQ(two[1], p2);
    auto line = MathfExtensions::GenerateCatenary(p1, p2, 5.0f, 11, up);
    ASSERT_EQ(line.size(), 11u);
    EXPECT_EQ(line.front(), p1);
    EXPECT_EQ(line.back(), p2);
    // The sag is a * (cosh(span / 2a) - 1). With a = 5 and a span of 10 that is 5 * (cosh(1) - 1),
    // about 2.72. Index 5 of 11 points is the middle, at x = 5.
    float deepest = 5.0f * (MathfExtensions::CosH(10.0f / 10.0f) - 1.0f);
    EXPECT_NEAR(line[5].y, -deepest, 1e-4f);  // sags against the axis, deepest in the middle
    EXPECT_NEAR(line[5].x, 5.0f, 1e-4f);
    // A larger parameter means a flatter curve: with 10000 the sag is about 10 * 10 / (8 * 10000)
    // = 0.00125, within the tolerance.
    auto taut = MathfExtensions::GenerateCatenary(p1, p2, 10000.0f, 11, up);
    for (auto& p : taut) EXPECT_NEAR(p.y, 0.0f, 0.01f);
    EXPECT_TRUE(MathfExtensions::GenerateCatenary(p1, p2, 1.0f, 0, up).empty());
    // At x = 0 the curve a * cosh(x / a) equals a itself.
    EXPECT_NEAR(MathfExtensions::CalculateCatenary(2.0f, 0.0f), 2.0f, 1e-6f);
}

TEST(Extensions, ShufflesAndUnique) {
    // The fixed seed makes the shuffles repeatable, so the check that the order changed cannot
    // fail by chance from run to run.
    engine::Random r(3);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    auto shuffled = v;
    IListExtensions::Shuffle(shuffled, r);
    EXPECT_NE(shuffled, v);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), v.begin()));

    std::vector<int> three{1, 2, 3};
    auto seq = IEnumerableExtensions::Shuffle(three, r);
    std::vector<int> first, second;
    for (int x : seq) first.push_back(x);
    // The sequence can be walked more than once, and each walk must yield every element. Whether
    // the two orders match is left open.
    for (int x : seq) second.push_back(x);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), three.begin()));
    EXPECT_TRUE(std::is_permutation(second.begin(), second.end(), three.begin()));
    std::vector<int> empty;
    auto none = IEnumerableExtensions::Shuffle(empty, r);
    EXPECT_TRUE(none.begin() == none.end());

    // The first occurrence wins and the order is kept: the second 3 and the second 1 are dropped.
    EXPECT_EQ(IListExtensions::ToUnique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    std::function<bool(const std::string&, const std::string&)> sameLength = [](auto& a, auto& b) {
        return a.size() == b.size();
    };
    // With a custom comparison, equal means equal length here, so "c" gives way to "a" and "dd" to
    // "bb".
    EXPECT_EQ(IListExtensions::ToUnique(std::vector<std::string>{"a", "bb", "c", "dd"}, sameLength),
              (std::vector<std::string>{"a", "bb"}));
}

TEST(Extensions, VectorsAndCircle) {
    engine::Vector3 a(0, 0, 0), b(2, 0, 0);
    // The point is projected onto the line from a to b: (1 * 2 + 5 * 0) / 4 = 0.5, so the offset
    // of 5 in y has no effect.
    EXPECT_FLOAT_EQ(Vector3Extensions::InverseLerp({1, 5, 0}, a, b), 0.5f);
    // The result is not clamped: x = 3 on a line of length 2 gives 1.5.
    EXPECT_GT(Vector3Extensions::InverseLerp({3, 0, 0}, a, b), 1.0f);
    // Equal end points give a squared length of zero, which must yield 0 and not a division by
    // zero.
    EXPECT_FLOAT_EQ(Vector3Extensions::InverseLerp({1, 0, 0}, a, a), 0.0f);
    // Four segments need five points. The first lies at centre x + radius, 1 + 2 = 3, and the next
    // a quarter turn on, at z = 3 + 2 = 5.
    auto circle = GizmosExtentions::DrawXZCircle({1, 2, 3}, 2.0f, 4);
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_NEAR(circle[0].x, 3.0f, 1e-5f);
    EXPECT_NEAR(circle[1].z, 5.0f, 1e-5f);
    EXPECT_TRUE(GizmosExtentions::DrawXZCircle({}, 1.0f, 0).empty());
}

TEST(Extensions, ClipboardPerformanceAndProductionHide) {
    engine::Engine e;
    auto* clip = CopyAndPasteService::Instance();
    clip->CopyToClipboard("share-code-42");
    EXPECT_EQ(clip->PasteFromClipboard(), "share-code-42");

    auto* perf = e.CreateObject("perf")->AddComponent<Performance>();
    // 120 frames of 0.02 s make 2.4 s of simulated time, long enough for a steady reading of 50.
    e.StepFrames(120, 1.0f / 50.0f);
    EXPECT_NEAR(perf->GetFramesPerSecond(), 50.0f, 0.5f);
    EXPECT_GT(perf->GetMemoryUsage(), 0.0f);

    struct Case {
        bool development;
        int source;  // -1 unset, 0 not in production, 1 in production
        bool staysActive;
    };
    // A development build keeps the object even if the source reports production. In any other
    // build, an unset source counts as production and hides it.
    for (auto c : std::vector<Case>{{true, 1, true}, {false, 0, true}, {false, 1, false}, {false, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.development << " " << c.source);
        engine::EngineConfig cfg;
        cfg.developmentBuild = c.development;
        engine::Engine inner(cfg);
        // Set before the component is added, because the object's state is checked straight
        // afterwards, without a step.
        if (c.source >= 0) HideInProduction::SetIsInProdSource(inner, [c] { return c.source == 1; });
        auto* g = inner.CreateObject("dev");
        g->AddComponent<HideInProduction>();
        EXPECT_EQ(g->ActiveSelf(), c.staysActive);
    }
}

}  // namespace

#include "core/ImageExtensions.h"
#include "core/RectTransformExtensions.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

TEST(Extensions, RectOffsetWalkAndImageAlpha) {
    engine::Engine e;
    auto rect = [&](const char* name, engine::Transform* parent, engine::Vector2 pos) {
        auto* g = e.CreateObject(name, parent);
        auto* r = g->AddComponent<ui::RectTransform>();
        r->SetAnchoredPosition(pos);
        return r;
    };
    // The offsets differ at every level, so a sum shows which ancestors were counted; the 1000 on
    // root gives away a walk that goes too far.
    auto* root = rect("root", nullptr, {1000, 1000});
    auto* panel = rect("panel", root, {100, 0});
    auto* list = rect("list", panel, {10, 20});
    auto* item = rect("item", list, {1, 2});
    using RectTransformExtensions::GetAnchoredPositionInRelationToRect;
    // The walk adds item and list, (1 + 10, 2 + 20), and stops on reaching panel without adding
    // its offset.
    EXPECT_EQ(GetAnchoredPositionInRelationToRect(item, panel), engine::Vector2(11, 22));
    EXPECT_EQ(GetAnchoredPositionInRelationToRect(item, item),
              engine::Vector2(1011 + 100, 1022));  // never met: up to the root
    EXPECT_EQ(GetAnchoredPositionInRelationToRect(item, nullptr), engine::Vector2());
    // This overload starts from a point inside list and adds the offset of list itself: (5 + 10, 5
    // + 20).
    EXPECT_EQ(GetAnchoredPositionInRelationToRect(engine::Vector2(5, 5), list, panel), engine::Vector2(15, 25));
    EXPECT_EQ(GetAnchoredPositionInRelationToRect(engine::Vector2(5, 5), nullptr, panel), engine::Vector2());

    auto* image = item->GetGameObject().AddComponent<ui::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    ImageExtensions::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
