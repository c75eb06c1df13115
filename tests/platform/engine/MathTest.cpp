/*
 * Checks the engine's rotations and its transform hierarchy, mostly against values that can be
 * worked out by hand. The quaternion test turns known axes and angles; the first transform test
 * places a child under a moved, turned and scaled parent. The last test changes a three-level
 * chain and requires the kept local-to-world map to give the same point as TransformPoint before
 * and after each change.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"

namespace {

// Compares part by part with an absolute tolerance; the Euler angle checks pass a wider one, as
// their values are in degrees and come back out of a quaternion.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, EulerRoundTripAndRotation) {
    // Angles come back in the form they went in, so 350 must not return as -10.
    for (engine::Vector3 e : {engine::Vector3(0, 90, 0), engine::Vector3(30, 45, 60), engine::Vector3(10, 200, 350),
                              engine::Vector3(0, 0, 0)}) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        engine::Quaternion q = engine::Quaternion::Euler(e);
        ExpectNear(q.EulerAngles(), e, 1e-2f);
    }
    // A quarter turn about y takes z to x, and the next check's turn about z takes x to y;
    // together they fix the direction of positive angles.
    ExpectNear(engine::Quaternion::Euler(0, 90, 0) * engine::Vector3::Forward(), engine::Vector3::Right());
    ExpectNear(engine::Quaternion::AngleAxis(90, engine::Vector3::Forward()) * engine::Vector3::Right(),
               engine::Vector3::Up());
    ExpectNear(engine::Quaternion::LookRotation({1, 0, 0}) * engine::Vector3::Forward(), {1, 0, 0});
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::Identity(), engine::Quaternion::Euler(0, 90, 0)), 90.0f,
                1e-3f);
    auto half = engine::Quaternion::Slerp(engine::Quaternion::Identity(), engine::Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.EulerAngles(), {0, 45, 0}, 1e-2f);
}

TEST(Transform, WorldAndLocalSpace) {
    engine::Engine e;
    auto* parent = e.CreateObject("p");
    parent->GetTransform().SetLocalPosition({1, 0, 0});
    parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = e.CreateObject("c", &parent->GetTransform());
    child->GetTransform().SetLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
    // shifted by the parent's (1, 0, 0), giving (3, 0, 0). The inverse call below undoes the same
    // steps.
    ExpectNear(child->GetTransform().Position(), {3, 0, 0});
    ExpectNear(parent->GetTransform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // SetPosition takes a world point, so it must read back unchanged in spite of the parent's
    // scale and rotation.
    child->GetTransform().SetPosition({1, 4, 0});
    ExpectNear(child->GetTransform().Position(), {1, 4, 0});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(child->GetTransform().Forward(), {1, 0, 0});
}

// The kept world map of a grandchild follows every change above it, and any later read matches
// a fresh walk of the chain.
TEST(Transform, KeptWorldMapFollowsEveryChangeUpTheChain) {
    using Change =
        void (*)(engine::Engine&, engine::Transform & grand, engine::Transform & parent, engine::Transform & other);
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"nothing", [](engine::Engine&, engine::Transform&, engine::Transform&, engine::Transform&) {}},
        {"the parent's local position",
         [](engine::Engine&, engine::Transform&, engine::Transform& p, engine::Transform&) {
             p.SetLocalPosition({5, 1, 0});
         }},
        {"the parent's world rotation", [](engine::Engine&, engine::Transform&, engine::Transform& p,
                                           engine::Transform&) { p.SetRotation(engine::Quaternion::Euler(0, 0, 45)); }},
        {"the parent's scale",
         [](engine::Engine&, engine::Transform&, engine::Transform& p, engine::Transform&) {
             p.SetLocalScale({1, 3, 1});
         }},
        {"its own world position",
         [](engine::Engine&, engine::Transform& g, engine::Transform&, engine::Transform&) {
             g.SetPosition({-2, 0, 7});
         }},
        {"moved under another parent, keeping its world pose",
         [](engine::Engine&, engine::Transform& g, engine::Transform&, engine::Transform& o) {
             g.SetParent(&o, true);
         }},
        {"moved under another parent, keeping its local pose",
         [](engine::Engine&, engine::Transform& g, engine::Transform&, engine::Transform& o) {
             g.SetParent(&o, false);
         }},
        {"made a root", [](engine::Engine&, engine::Transform& g, engine::Transform&,
                           engine::Transform&) { g.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        auto* root = e.CreateObject("root");
        root->GetTransform().SetLocalPosition({1, 2, 3});
        root->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
        auto* parent = e.CreateObject("parent", &root->GetTransform());
        parent->GetTransform().SetLocalPosition({0, 0, 2});
        parent->GetTransform().SetLocalScale({2, 2, 2});
        auto* grand = e.CreateObject("grand", &parent->GetTransform());
        // World position at the start: (1, 0, 0) doubled plus (0, 0, 2) is (2, 0, 2), turned about
        // y it is (2, 0, -2), and shifted by root's (1, 2, 3) it is (3, 2, 1).
        grand->GetTransform().SetLocalPosition({1, 0, 0});
        auto* other = e.CreateObject("other");
        other->GetTransform().SetLocalPosition({0, -4, 0});
        other->GetTransform().SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
        engine::Transform& g = grand->GetTransform();
        // Off the origin on every axis, so an error in rotation or scale moves the result, not
        // only one in translation.
        const engine::Vector3 probe{0.5f, -1, 2};
        // Reading before the change gives the engine a map to keep; without this, one that was
        // never refreshed could go unnoticed.
        ExpectNear(g.LocalToWorld().Point(probe), g.TransformPoint(probe));
        c.change(e, g, parent->GetTransform(), other->GetTransform());
        ExpectNear(g.LocalToWorld().Point(probe), g.TransformPoint(probe));
        ExpectNear(g.LocalToWorld().t, g.Position());
        // The matrix from the separate Of call has to agree as well.
        ExpectNear(engine::WorldMatrix::Of(g).Point(probe), g.TransformPoint(probe));
    }
}

}  // namespace
