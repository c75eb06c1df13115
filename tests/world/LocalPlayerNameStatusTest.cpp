/*
 * Tests the name plate above a player: which parts are drawn, their colours and alpha, and where
 * the plate and its icons sit. A plate is given the transform to follow, then Init, and waits for
 * a configuration that has both a name and the server's flag. Until then the crown and state calls
 * are ignored, while the role icons and the id badge are still taken in. The last test puts
 * several plates in one scene and checks that nearby ones are stacked by player id.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "world/LocalPlayerNameStatus.h"

namespace {

using Part = LocalPlayerNameStatus::Part;

// The members are built in the order they are declared, and each needs the one before: the engine
// makes the player, and the player carries the drawn child and the plate. Reordering them would
// use an object before it exists.
struct NamePlate : ::testing::Test {
    engine::Engine e;
    engine::GameObject* player = e.CreateObject("Player");
    engine::GameObject* drawn = engine::GameObject::Create("State(Predicted)", &player->GetTransform());
    LocalPlayerNameStatus* plate = player->AddComponent<LocalPlayerNameStatus>();

    void SetUp() override {
        // Set before Init, so the plate knows from the start which transform it follows.
        plate->mainTransform = &drawn->GetTransform();
        plate->Init();
    }
    // What is drawn, read from the part objects themselves.
    bool Drawn(Part p) const {
        auto* o = plate->PartObject(p);
        return o && o->ActiveInHierarchy();
    }
    // Checks the plate's own answer and the real objects together, so that the two cannot drift
    // apart unnoticed.
    void ExpectRoleIcons(bool shown, const char* what) const {
        for (Part p : {Part::TurncloakIcon, Part::JesterIcon, Part::SheriffIcon}) {
            EXPECT_EQ(plate->IsVisible(p), shown) << what;
            EXPECT_EQ(Drawn(p), shown) << what;
        }
    }
};

TEST_F(NamePlate, HiddenUntilConfiguredCrownAndStateIgnoredMeanwhile) {
    for (int i = 0; i < LocalPlayerNameStatus::kPartCount; ++i) {
        EXPECT_FALSE(plate->IsVisible(static_cast<Part>(i))) << i;
        EXPECT_FALSE(Drawn(static_cast<Part>(i))) << i;
    }
    // These three calls come before any configuration and fare differently: the crown and the
    // state are dropped, while the role is kept and shows once the name does.
    plate->ShowLeaderCrown(true);
    plate->SetRoleProperties(true, true, true);
    plate->UpdateState(true, false, false);  // would hide the name

    // A configuration without the server's flag: badge only.
    plate->OnPlayerConfig("Ana", 7, engine::Color::Blue(), false);
    EXPECT_TRUE(Drawn(Part::IdBadge));
    EXPECT_EQ(plate->IdText(), "7");
    EXPECT_FALSE(Drawn(Part::Name));
    EXPECT_FALSE(plate->IsLeaderCrownVisible());

    plate->OnPlayerConfig("Ana", 7, engine::Color::Blue(), true);
    EXPECT_TRUE(Drawn(Part::Name)) << "the state sent while awaiting was ignored";
    EXPECT_EQ(plate->NameText(), "Ana");
    EXPECT_FALSE(plate->IsLeaderCrownVisible()) << "the crown sent while awaiting was ignored";
    ExpectRoleIcons(true, "icons sent while awaiting are kept");
    // The name takes its colour from the role and the badge from the player's colour, so the blue
    // given above reaches only the badge.
    EXPECT_EQ(plate->NameColor(), engine::Color::Red()) << "the name colour is kept";
    auto* badge = plate->PartObject(Part::IdBadge)->GetComponent<render::SpriteRenderer>();
    EXPECT_EQ(badge->color, engine::Color::Blue());

    // The plate is already configured here, so an empty name hides the name that was showing.
    plate->OnPlayerConfig("", 7, engine::Color::Blue(), true);
    EXPECT_FALSE(Drawn(Part::Name)) << "no name, nothing to show";
}

TEST_F(NamePlate, DeadGhostAndHiddenRules) {
    plate->OnPlayerConfig("Bo", 3, engine::Color::Green(), true);
    // A role icon and the report icon are switched on so that both can be seen to come and go with
    // the name. The turncloak icon is left off and has to stay off in every row.
    plate->SetRoleProperties(false, true, false);
    plate->ShowReportIcon(true);
    struct Case {
        bool isDead, canSeeGhost, isHide, shown;
    };
    // A living player's name shows unless it is hidden. For a dead player only canSeeGhost counts:
    // the last row is shown although isHide is set.
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true},  {false, false, true, false},
        {true, true, false, true},   {true, false, false, false}, {true, true, true, true},
    };
    for (const Case& c : cases) {
        plate->UpdateState(c.isDead, c.canSeeGhost, c.isHide);
        std::string what = std::to_string(c.isDead) + std::to_string(c.canSeeGhost) + std::to_string(c.isHide);
        EXPECT_EQ(Drawn(Part::Name), c.shown) << what;
        EXPECT_EQ(Drawn(Part::JesterIcon), c.shown) << what;
        EXPECT_EQ(Drawn(Part::ReportIcon), c.shown) << what;
        EXPECT_FALSE(Drawn(Part::TurncloakIcon)) << what;
        EXPECT_TRUE(Drawn(Part::IdBadge)) << "the badge stays: " << what;
    }
}

// Parts whose renderers were swapped behind the plate's back take the next alpha on the new ones.
TEST_F(NamePlate, RenderersSwappedBehindItsBackTakeTheNextAlpha) {
    plate->OnPlayerConfig("Di", 4, engine::Color::Green(), true);
    plate->ShowLeaderCrown(true);
    plate->SetAlpha(0.5f);
    // Both helpers look the object up again on each call, because the rows replace objects and a
    // stored pointer would go stale.
    auto object = [&](Part p) { return plate->PartObject(p); };
    auto idText = [&] { return object(Part::IdBadge)->GetTransform().Find("IdText"); };
    struct Case {
        const char* what;
        // Swaps something and returns the renderer that now draws the part, with its expected text.
        std::function<render::Renderer*()> swap;
        const char* text;  // nullptr for a sprite
        float alpha;
    };
    // The rows share one plate and build on each other, so their order matters. Each has an alpha
    // of its own, which keeps a value left from an earlier row from passing.
    const Case cases[] = {
        {"name text replaced",
         [&]() -> render::Renderer* {
             engine::Destroy(object(Part::Name)->GetComponent<render::TextRenderer>());
             return object(Part::Name)->AddComponent<render::TextRenderer>();
         },
         "Di", 0.25f},
        {"crown sprite replaced",
         [&]() -> render::Renderer* {
             engine::Destroy(object(Part::LeaderCrown)->GetComponent<render::SpriteRenderer>());
             return object(Part::LeaderCrown)->AddComponent<render::SpriteRenderer>();
         },
         nullptr, 0.75f},
        {"a text added to the crown takes over",
         [&]() -> render::Renderer* { return object(Part::LeaderCrown)->AddComponent<render::TextRenderer>(); }, "",
         0.3f},
        {"id text object replaced",
         [&]() -> render::Renderer* {
             engine::Destroy(&idText()->GetGameObject());
             return engine::GameObject::Create("IdText", &object(Part::IdBadge)->GetTransform())
                 ->AddComponent<render::TextRenderer>();
         },
         "4", 0.6f},
        {"id text renamed away and another made",
         [&]() -> render::Renderer* {
             // The old text stays below the badge under another name, and the new one is placed
             // first among the children. Only the one now called "IdText" is checked.
             idText()->GetGameObject().SetName("OldIdText");
             auto* made = engine::GameObject::Create("IdText", &object(Part::IdBadge)->GetTransform());
             made->GetTransform().SetAsFirstSibling();
             return made->AddComponent<render::TextRenderer>();
         },
         "4", 0.45f},
        {"id text renderer replaced",
         [&]() -> render::Renderer* {
             engine::Destroy(idText()->GetGameObject().GetComponent<render::TextRenderer>());
             return idText()->GetGameObject().AddComponent<render::TextRenderer>();
         },
         "4", 0.9f},
    };
    for (const Case& c : cases) {
        render::Renderer* now = c.swap();
        // No frame runs between the swap and this call, so SetAlpha itself has to notice the new
        // renderer.
        plate->SetAlpha(c.alpha);
        if (c.text) {
            auto* text = dynamic_cast<render::TextRenderer*>(now);
            ASSERT_NE(text, nullptr) << c.what;
            // A new text renderer has to receive the text as well as the alpha; the name or id is
            // not set again by the test.
            EXPECT_EQ(text->text, c.text) << c.what;
            EXPECT_FLOAT_EQ(text->color.a, c.alpha) << c.what;
        } else {
            EXPECT_FLOAT_EQ(dynamic_cast<render::SpriteRenderer*>(now)->color.a, c.alpha) << c.what;
        }
    }
}

TEST_F(NamePlate, LevelLabelTakesTheBadgesPlaceAndColoursReset) {
    plate->OnPlayerConfig("Cy", 9, engine::Color::Yellow(), true);
    plate->SetRoleProperties(true, false, false);
    EXPECT_EQ(plate->NameColor(), LocalPlayerNameStatus::COLOR_TURNCLOAK);
    EXPECT_TRUE(plate->IsTurncloakIconVisible());
    EXPECT_FALSE(plate->IsJesterIconVisible() || plate->IsSheriffIconVisible());

    // The level label and the id badge share one place, so showing one hides the other, and hiding
    // the label brings the badge back.
    plate->ShowLevelLabel(true);
    EXPECT_TRUE(Drawn(Part::LevelLabel));
    EXPECT_FALSE(Drawn(Part::IdBadge));
    // Negative levels are shown as 0.
    plate->UpdateLevelLabel(-3);
    EXPECT_EQ(plate->LevelText(), "0");
    plate->UpdateLevelLabel(12);
    EXPECT_EQ(plate->PartObject(Part::LevelLabel)->GetComponent<render::TextRenderer>()->text, "12");
    plate->ShowLevelLabel(false);
    EXPECT_TRUE(Drawn(Part::IdBadge));
    EXPECT_FALSE(Drawn(Part::LevelLabel));

    plate->SetAlpha(0.25f);
    auto* name = plate->PartObject(Part::Name)->GetComponent<render::TextRenderer>();
    EXPECT_FLOAT_EQ(name->color.a, 0.25f);
    EXPECT_FLOAT_EQ(plate->PartObject(Part::IdBadge)->GetComponent<render::SpriteRenderer>()->color.a, 0.25f);
    // Values above 1 are cut to 1.
    plate->SetAlpha(7);
    EXPECT_FLOAT_EQ(plate->Alpha(), 1.0f);

    // Reset returns the name to its default colour and empties the level, but the badge keeps the
    // yellow from the configuration.
    plate->Reset();
    EXPECT_EQ(plate->NameColor(), LocalPlayerNameStatus::kDefaultNameColor);
    EXPECT_EQ(plate->BadgeColor(), engine::Color::Yellow());
    EXPECT_EQ(plate->LevelText(), "") << "the level label is emptied";
    // White has full alpha, so this also covers the opacity.
    EXPECT_EQ(name->color, engine::Color::White());
}

TEST_F(NamePlate, AnEmptyNameKeepsTheTagWaiting) {
    // The server's flag alone does not end the waiting; a name is needed too. The crown sent in
    // between is therefore dropped.
    plate->OnPlayerConfig("", 4, engine::Color::Blue(), true);
    EXPECT_TRUE(plate->IsAwaitingConfig());
    EXPECT_TRUE(Drawn(Part::IdBadge)) << "the badge is updated all the same";
    plate->ShowLeaderCrown(true);
    EXPECT_FALSE(plate->IsLeaderCrownVisible());
    plate->OnPlayerConfig("Di", 4, engine::Color::Blue(), true);
    EXPECT_FALSE(plate->IsAwaitingConfig());
    EXPECT_TRUE(Drawn(Part::Name));
}

TEST_F(NamePlate, RoleColoursInOrderAndTheReporterIconsPlace) {
    plate->OnPlayerConfig("Ed", 5, engine::Color::Green(), true);
    struct Case {
        bool turncloak, jester, sheriff;
        engine::Color colour;
    };
    // The colour goes to the first role set, in the order turncloak, jester, sheriff, while each
    // icon follows its own flag. With all three set, the name is red and all three icons show.
    const Case cases[] = {
        {true, true, true, {1, 0, 0, 1}},
        {false, true, true, {0.34f, 1, 0.49f, 1}},
        {false, false, true, {0, 0.42f, 1, 1}},
        {false, false, false, engine::Color::White()},
    };
    for (const Case& c : cases) {
        plate->SetRoleProperties(c.turncloak, c.jester, c.sheriff);
        EXPECT_EQ(plate->NameColor(), c.colour) << c.turncloak << c.jester << c.sheriff;
        EXPECT_EQ(plate->IsTurncloakIconVisible(), c.turncloak);
        EXPECT_EQ(plate->IsJesterIconVisible(), c.jester);
        EXPECT_EQ(plate->IsSheriffIconVisible(), c.sheriff);
    }
    // Reads the position anew on each call, since the icon moves between the checks.
    auto reporterAt = [&] { return plate->PartObject(Part::ReportIcon)->GetTransform().LocalPosition(); };
    plate->ShowReportIcon(true);
    EXPECT_FLOAT_EQ(reporterAt().x, -0.56f);
    EXPECT_FLOAT_EQ(reporterAt().y, 0.09f);
    // The icon's place is worked out in ShowReportIcon, not when the roles change. With the
    // sheriff icon showing, it moves from -0.56 to -1.05 only on the next call, so callers should
    // set the roles first.
    plate->SetRoleProperties(false, false, true);
    EXPECT_FLOAT_EQ(reporterAt().x, -0.56f) << "not moved when role icons change later";
    plate->ShowReportIcon(true);
    EXPECT_FLOAT_EQ(reporterAt().x, -1.05f);
}

TEST_F(NamePlate, FollowsTheDrawnState) {
    drawn->GetTransform().SetPosition({3, 0, -2});
    // The plate catches up with the drawn transform during a frame, not at the moment the
    // transform is moved.
    e.Step(0.02f);
    engine::Vector3 at = plate->PartObject(Part::Name)->GetTransform().Position();
    EXPECT_NEAR(at.x, 3 + plate->offset.x, 1e-4f);
    EXPECT_NEAR(at.z, -2 + plate->offset.z, 1e-4f);
    plate->Init();  // a second Init finds the same parts
    // The three are the name, the level label and the id text. More than three would mean that the
    // second Init built its parts again.
    EXPECT_EQ(player->GetComponentsInChildren<render::TextRenderer>(true).size(), 3u);
}

// Once the name is laid out the icons sit just before it and the cross spans it: the group at
// x = -0.278 - w / 2 and the cross scaled (w, w, 1), w the name's width.
TEST_F(NamePlate, IconsAndCrossFollowTheNamesWidth) {
    auto* name = plate->PartObject(Part::Name)->GetComponent<render::TextRenderer>();
    ASSERT_NE(name, nullptr);
    float previous = 0;
    // Lengths go short, long, short, so each width differs from the one before and a width left
    // from an earlier name would be noticed.
    for (const char* text : {"Al", "Bartholomew", "Bo"}) {
        plate->OnPlayerConfig(text, 3, engine::Color::Green(), true);
        e.Step(0.02f);  // laid out at the end of the frame
        const float w = name->RenderedWidth();
        ASSERT_GT(w, 0) << text;
        EXPECT_NE(w, previous) << text;
        previous = w;
        // For a name 1 unit wide the group would sit at -0.278 - 0.5 = -0.778, so a wider name
        // pushes the icons further out.
        EXPECT_NEAR(plate->IconGroup()->GetTransform().LocalPosition().x, -0.278f - w / 2, 1e-4f) << text;
        const engine::Vector3 cross = plate->PartObject(Part::CrossName)->GetTransform().LocalScale();
        EXPECT_NEAR(cross.x, w, 1e-4f) << text;
        EXPECT_NEAR(cross.y, w, 1e-4f) << text;
        EXPECT_FLOAT_EQ(cross.z, 1) << text;
    }
    EXPECT_EQ(plate->PartObject(Part::CrossName)->GetTransform().Parent(),
              &plate->PartObject(Part::Name)->GetTransform())
        << "the cross is the name's child";
    // The role icons hang below the group, so moving the group carries them along.
    EXPECT_EQ(plate->PartObject(Part::TurncloakIcon)->GetTransform().Parent(), &plate->IconGroup()->GetTransform());
}

}  // namespace

namespace {

TEST(NamePlates, TagsOfNearbyPlayersStepUpInIdOrderInsteadOfOverprinting) {
    engine::Engine e;
    struct Tag {
        LocalPlayerNameStatus* plate;
        engine::Transform* drawn;
    };
    // Builds a configured player at the given x. The plate follows the drawn child, so that child
    // is what has to be moved later on.
    auto make = [&](uint8_t id, float x) {
        auto* player = e.CreateObject("Player");
        auto* drawn = engine::GameObject::Create("State(Predicted)", &player->GetTransform());
        drawn->GetTransform().SetPosition({x, 0, 0});
        auto* plate = player->AddComponent<LocalPlayerNameStatus>();
        plate->mainTransform = &drawn->GetTransform();
        plate->Init();
        plate->OnPlayerConfig("Stand-in " + std::to_string(id), id, engine::Color::White(), true);
        return Tag{plate, &drawn->GetTransform()};
    };
    // Created out of id order: the lower id keeps its place whatever the order.
    Tag third = make(3, 0.2f), first = make(1, 0), second = make(2, 0.1f), apart = make(4, 30);
    e.StepFrames(2);
    EXPECT_EQ(first.plate->StaggerLevel(), 0);
    EXPECT_EQ(second.plate->StaggerLevel(), 1);
    EXPECT_EQ(third.plate->StaggerLevel(), 2);
    EXPECT_EQ(apart.plate->StaggerLevel(), 0) << "far from the others";
    // Measures the plate object itself, not the player, because the stagger shows as an extra
    // offset in z.
    auto plateZ = [](const Tag& t) {
        return t.plate->GetTransform().Find(LocalPlayerNameStatus::kPlateName)->Position().z;
    };
    EXPECT_NEAR(plateZ(second) - plateZ(first), LocalPlayerNameStatus::kStaggerStep, 1e-4f);
    EXPECT_NEAR(plateZ(first), first.plate->offset.z, 1e-4f) << "above the head, unstaggered";

    // Walking apart, the tags come back down; a hidden tag frees its place.
    second.drawn->SetPosition({-30, 0, 0});
    e.StepFrames(1);
    EXPECT_EQ(second.plate->StaggerLevel(), 0);
    EXPECT_EQ(third.plate->StaggerLevel(), 1);
    // The hidden plate no longer counts although its player has not moved, so player 3 comes down
    // to 0.
    first.plate->UpdateState(false, false, true);  // hiding in a vent
    e.StepFrames(1);
    EXPECT_EQ(third.plate->StaggerLevel(), 0);
}

}  // namespace
