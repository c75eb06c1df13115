// The decorative door: folds open while its interactable is the target, closes when it is not or
// when the player leaves; the lobbies of the spaceship and the mansion each have one.
#include <gtest/gtest.h>

#include <string>

#include "core/animation/MaterialValueAnim.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "world/GameLobbyManager.h"
#include "world/InteractableActor.h"
#include "world/InteractableDoor.h"
#include "world/InteractableObject.h"
#include "world/WorldMapTemplates.h"

namespace {

// Builds the spaceship's lobby and keeps its door, the interactable on the door's own object and
// an actor to pass to the highlight calls. Width, Alpha and Glowing use the door without a check,
// so a test must first assert that it was found.
struct DoorBed {
    engine::Engine e;
    InteractableObject* object = nullptr;
    InteractableDoor* door = nullptr;
    InteractableActor* actor = nullptr;

    DoorBed() {
        tween::TweenSystem::ManagerOf(e);
        WorldMapTemplates::Register(e);
        auto* lobby = e.Instantiate(std::string(GameLobbyManager::kLobbyFolder) + "map-spaceship");
        EXPECT_NE(lobby, nullptr);
        // The last door found is kept. With none, door and object stay null and the tests stop at
        // their first assertion.
        for (auto* d : lobby->GetComponentsInChildren<InteractableDoor>(true)) door = d;
        actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
        if (door) object = door->GetGameObject().GetComponent<InteractableObject>();
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(0.02f);
    }
    // The fold is read from the leaf's horizontal scale: initialSize when closed, 0 when fully
    // folded.
    float Width() const { return door->doorSprite->GetTransform().LocalScale().x; }
    float Alpha() const { return door->doorSprite->color.a; }
    bool Glowing() const { return door->doorVFXObj->ActiveSelf(); }
};

TEST(InteractableDoor, OpensForTheTargetAndClosesWhenLeft) {
    DoorBed b;
    ASSERT_TRUE(b.door && b.object) << "the spaceship's lobby has a decorative door";
    ASSERT_TRUE(b.door->doorSprite && b.door->doorVFXObj && b.door->doorVFXAnim);
    EXPECT_TRUE(b.door->isInitialized);
    EXPECT_FALSE(b.door->isOpen) << "closed from the start";
    const float size = b.door->initialSize;
    EXPECT_FLOAT_EQ(size, 1);
    // With no highlight call yet, 0.3 s must pass without the door moving, fading or glowing.
    b.Frames(15);
    EXPECT_FLOAT_EQ(b.Width(), size);
    EXPECT_FLOAT_EQ(b.Alpha(), 1);
    EXPECT_FALSE(b.Glowing());

    struct Step {
        const char* what;
        bool range;  // which list is called
        bool active;
        bool open;
    };
    // Each row starts from the state the row before left, so the order matters. The last row goes
    // from open straight to range off, with no action off in between, to show that leaving range
    // closes the door by itself.
    const Step steps[] = {
        {"range on leaves it", true, true, false}, {"target opens", false, true, true},
        {"target again keeps", false, true, true}, {"target off closes", false, false, false},
        {"target opens again", false, true, true}, {"range off closes", true, false, false},
    };
    for (const Step& s : steps) {
        if (s.range)
            b.object->OnRangeHihglight(*b.actor, s.active);
        else
            b.object->OnActionHihglight(*b.actor, s.active);
        b.Frames(15);  // 0.3 s: past both 0.2 s tweens
        EXPECT_EQ(b.door->isOpen, s.open) << s.what;
        EXPECT_FLOAT_EQ(b.Width(), s.open ? 0 : size) << s.what;
        EXPECT_FLOAT_EQ(b.Alpha(), s.open ? 0 : 1) << s.what;
        EXPECT_EQ(b.Glowing(), s.open) << s.what;
    }

    // Halfway through opening the leaf is half folded and still fully drawn.
    b.object->OnActionHihglight(*b.actor, true);
    b.Frames(5);  // 0.1 s
    // Half of the 0.2 s fold has run, so the width is about half of initialSize, with 0.06 allowed
    // for frame timing. The fade has not begun to show by then.
    EXPECT_NEAR(b.Width(), size * 0.5f, 0.06f);
    EXPECT_NEAR(b.Alpha(), 1, 0.01f);
}

TEST(InteractableDoor, LeavesItsInteractableWhenDisabled) {
    DoorBed b;
    ASSERT_TRUE(b.door && b.object);
    const size_t range = b.object->onRangeHighlight.size(), action = b.object->onActionHighlight.size();
    // At least one listener must be present, or the unsigned range - 1 and action - 1 below would
    // wrap round to a huge number.
    ASSERT_GE(range, 1u);
    ASSERT_GE(action, 1u);
    b.door->SetEnabled(false);
    // Counts are compared with those from before, not with zero, because other listeners may sit
    // on the same lists. The door must take out one from each.
    EXPECT_EQ(b.object->onRangeHighlight.size(), range - 1);
    EXPECT_EQ(b.object->onActionHighlight.size(), action - 1);
    b.object->OnActionHihglight(*b.actor, true);
    b.Frames(15);
    EXPECT_FALSE(b.door->isOpen) << "no longer follows the interactable";
}

}  // namespace
