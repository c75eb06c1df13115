/*
 * Checks how a player's character reacts to fishing: cast, catch, loss, change of rod and full
 * basket. The tests write the player's fishing state directly and then call the handler's update
 * method, as if new state had arrived from the server. Animation flags, sounds, haptics and toasts
 * are read afterwards, with Advance moving time past each delayed effect. Cases in a loop share
 * one handler, so they clear the recorded effects and restore the state they changed before the
 * next case runs.
 */
#include <gtest/gtest.h>

#include "characters/BodyAnimator.h"
#include "core/input/InputService.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalPlayerRod.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Log.h"
#include "platform/render/LineRenderer.h"
#include "tests/fishing/world/FishingWorldFixture.h"
#include "ui/PopupMessage.h"
#include "ui/PopupMessageService.h"

namespace {

using fishingworld::FishingWorld;

TEST_F(FishingWorld, TheCastAnimationFollowsTheTimeFromPressToServerState) {
    struct Case {
        const char* name;
        bool local;
        float pressToState;
        const char* trigger;
    };
    // The limit of 0.5 s belongs to the soft cast. The last case also raises a press, only 0.1 s
    // before the state, and must still cast hard because the local button says nothing about
    // another player.
    const Case cases[] = {
        {"short press: soft", true, 0.3f, "CastRodSoft"},
        {"0.5 s is still soft", true, 0.5f, "CastRodSoft"},
        {"long press: hard", true, 0.7f, "CastRodHard"},
        {"a remote player always casts hard", false, 0.1f, "CastRodHard"},
    };
    Configure();
    ASSERT_TRUE(handler->HasFishingRodEquipped());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->isOwner = c.local;
        player->fishing.isFishing = false;
        // Drops the time measured in the previous case, which would otherwise blur this one's
        // press length.
        handler->fishingDelay = 0;
        FishingButtonPressed pressed;
        EventManager::Instance()->Trigger(pressed);
        Advance(c.pressToState);
        // The cast begins here, not at the press: the sound and the line are timed from this
        // update.
        player->fishing.isFishing = true;
        player->fishing.fishingRodPosition = {2, 0, 7};
        handler->OnPlayerFishingUpdated();
        BodyAnimator* a = body->GetAnimator();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->GetBool("IsFishing"));
        EXPECT_EQ(a->LastTrigger(), c.trigger);
        EXPECT_EQ(Played("Sounds/SFX/SFX_FishingCast"), 0u) << "the cast sound comes at 0.5 s";
        // First check at 0.55 s, just after the sound is due at 0.5 s; the next at 0.85 s, just
        // after the line is due at 0.8 s. A remote player's cast draws the line but plays no
        // sound.
        Advance(0.55f);
        EXPECT_EQ(Played("Sounds/SFX/SFX_FishingCast"), c.local ? 1u : 0u);
        EXPECT_FALSE(handler->Rod()->rodLine) << "the line flies out at 0.8 s";
        Advance(0.3f);
        EXPECT_TRUE(handler->Rod()->rodLine);
        // Without this the next case would still count this cast's sound and fail its check for 0.
        sounds->started.clear();
        player->fishing.isFishing = false;
        handler->OnPlayerFishingUpdated();
        EXPECT_FALSE(handler->Rod()->rodLine) << "going idle puts the line away";
        EXPECT_TRUE(a->IsTriggerSet("ReleaseRod"));
    }
}

TEST_F(FishingWorld, ACatchFlagsABigFishFromItsWeightAndPlaysItsTier) {
    struct Case {
        uint8_t fishId;
        float weight;
        bool big;
        const char* sound;
        haptics::HapticType haptic;  // None: no haptic
    };
    // The first two weights enclose the limit for a big fish: 23.72 is still normal and 23.73 is
    // big. The fish id, the weight or both may set the tier, so each row states its own sound, and
    // the lowest one comes without a haptic.
    const Case cases[] = {
        {3, 23.72f, false, "Sounds/SFX/SFX_FishingSuccessTier3", haptics::HapticType::MediumImpact},
        {6, 23.73f, true, "Sounds/SFX/SFX_FishingSuccessTier5", haptics::HapticType::Success},
        {4, 2.0f, false, "Sounds/SFX/SFX_FishingSuccessTier0", haptics::HapticType::None},
    };
    Configure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        player->fishing.isFishing = true;
        handler->OnPlayerFishingUpdated();
        // Clears what the cast has recorded, so the counts below belong to the catch alone.
        sounds->started.clear();
        haptic->played.clear();
        handler->OnFishCaught(c.fishId, c.weight);
        BodyAnimator* a = body->GetAnimator();
        EXPECT_EQ(a->GetBool("CaughtBigFish"), c.big);
        EXPECT_EQ(a->GetBool("CaughtFish"), !c.big);
        ASSERT_NE(handler->CaughtFish(), nullptr);
        EXPECT_EQ(handler->CaughtFish()->state, LocalLakeFishState::Caught);
        EXPECT_FLOAT_EQ(handler->CaughtFish()->weight, c.weight);
        EXPECT_EQ(Played("Sounds/SFX/SFX_FishOutWater"), 1u);
        Advance(1.1f);
        EXPECT_EQ(Played(c.sound), 0u) << "the tier sound comes with the popup";
        // The tier sound and its haptic must fall between 1.1 s and 1.25 s after the catch.
        Advance(0.15f);
        EXPECT_EQ(Played(c.sound), 1u);
        if (c.haptic == haptics::HapticType::None)
            EXPECT_TRUE(haptic->played.empty());
        else
            EXPECT_EQ(haptic->played, (std::vector<haptics::HapticType>{c.haptic}));
        // Brings the time since the catch to 5.25 s.
        Advance(4.0f);
        EXPECT_FALSE(handler->HasCaughtFish()) << "the body is gone after 5 s";
    }
}

TEST_F(FishingWorld, EquippingTheSameRodKeepsItAndAnotherReplacesIt) {
    Configure();
    LocalPlayerRod* first = handler->Rod();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(handler->equippedRodId, 1) << "no Rod entry: rod 1";
    EXPECT_EQ(first->GetTransform().Parent(), body->GetFishingRodHolder());
    // Writes out the rod that was already the default. The pointer comparison below shows that the
    // object is kept, not rebuilt as an equal one.
    player->fishing.fishingEquipped[DataFishingType::Rod] = 1;
    handler->OnPlayerInventoryUpdated();
    EXPECT_EQ(handler->Rod(), first);

    // The cast, the bait and the rod position are all in place before the rod changes, so the new
    // rod gets no later event for them and has to draw them from the player's state while being
    // equipped.
    player->fishing.isFishing = true;
    player->fishing.baitedFishId = 3;
    player->fishing.fishingRodPosition = {2, 0, 7};
    player->fishing.fishingEquipped[DataFishingType::Rod] = 21;
    handler->OnPlayerInventoryUpdated();
    LocalPlayerRod* second = handler->Rod();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(handler->equippedRodId, 21);
    EXPECT_TRUE(second->rodLine) << "a rod changed mid-cast draws its line at once";
    EXPECT_TRUE(second->fishBaitedVFX) << "and the bait it already has";

    engine::LogCapture log;
    // Item 3 cannot be equipped as a rod, so the failure is logged and the rod in hand must
    // survive it.
    player->fishing.fishingEquipped[DataFishingType::Rod] = 3;
    handler->OnPlayerInventoryUpdated();
    EXPECT_TRUE(log.Contains("Fail to equip rod 3!"));
    EXPECT_EQ(handler->Rod(), second) << "the old rod stays";
}

TEST_F(FishingWorld, GoingIdleWithAFishOnTheHookTellsTheLocalPlayer) {
    Configure();
    struct Case {
        const char* name;
        uint8_t hooked;
        bool lossRunning;
        bool toast;
    };
    const Case cases[] = {
        {"an empty line reeled in", 0, false, false},
        {"the server ended it with a fish on", 4, false, true},
        {"after a loss the reaction speaks for itself", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->fishing.isFishing = true;
        handler->OnPlayerFishingUpdated();
        // The loss is announced before the player goes idle, so its reaction is already running
        // when the handler decides about the toast.
        if (c.lossRunning) {
            GamePlayerFishLostEvent lost;
            lost.player = player;
            EventManager::Instance()->Trigger(lost);
        }
        player->fishing.hookedFishId = c.hooked;
        engine::LogCapture log;
        player->fishing.isFishing = false;
        handler->OnPlayerFishingUpdated();
        // The toast is looked up one step after the update, to give it time to appear.
        e.Step(0.02f);
        auto* toast = UIComponent::FindComponent<PopupMessage>();
        const bool shown =
            toast && toast->GetGameObject().ActiveInHierarchy() && toast->message == "The fish got away!";
        EXPECT_EQ(shown, c.toast);
        // A toast left over would be found again by the next case and counted as its own.
        if (toast) engine::Destroy(&toast->GetGameObject());
        player->fishing.hookedFishId = 0;
        Advance(2.0f);
    }
}

TEST_F(FishingWorld, TheBasketAndThePointerChecks) {
    struct Case {
        int fishStacks, otherStacks, limit;
        bool free;
    };
    // Only fish count against the limit: 5 fish and 3 other stacks make 8, yet a limit of 6 still
    // leaves room. At 6 of 6 it is full, and a limit of 0 means no room, not an unlimited basket.
    const Case cases[] = {{0, 0, 6, true}, {5, 3, 6, true}, {6, 0, 6, false}, {2, 0, 2, false}, {1, 0, 0, false}};
    for (const Case& c : cases) {
        player->fishing.fishingInventory.items.clear();
        for (int i = 0; i < c.fishStacks; ++i)
            player->fishing.fishingInventory.items.push_back({3, 1, 2.0f + static_cast<float>(i)});
        for (int i = 0; i < c.otherStacks; ++i) player->fishing.fishingInventory.items.push_back({31, 1, 0});
        player->fishing.fishingInventory.fishLimit = c.limit;
        EXPECT_EQ(handler->HasInventoryFreeSpot(), c.free) << c.fishStacks << " of " << c.limit;
    }
    InputService::Instance()->SetClickToMove(false);
    EXPECT_TRUE(handler->IsValidFishingPoint({10, 10})) << "every point without click-to-move";
}

TEST_F(FishingWorld, TheFullBasketMessageNamesTheBasketOncePerToast) {
    struct Case {
        bool equipped;
        const char* text;
    };
    // Without a Backpack entry the message names the default basket; item 31 is the
    // FishingBucketM.
    const Case cases[] = {{false, "Your FishingBucketXS is full!"}, {true, "Your FishingBucketM is full!"}};
    runner->localPlayer = player;
    for (const Case& c : cases) {
        player->fishing.fishingEquipped.erase(DataFishingType::Backpack);
        if (c.equipped) player->fishing.fishingEquipped[DataFishingType::Backpack] = 31;
        sounds->started.clear();
        haptic->played.clear();
        handler->TriggerFullInventoryMessage();
        e.Step(0.02f);
        // The first toast is still up, so this call must add neither a sound nor a haptic to those
        // of the first.
        handler->TriggerFullInventoryMessage();
        auto* toast = UIComponent::FindComponent<PopupMessage>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->message, c.text);
        EXPECT_EQ(Played("Sounds/SFX/SFX_FishingBucketFull"), 1u) << "not again while the toast shows";
        EXPECT_EQ(haptic->played, (std::vector<haptics::HapticType>{haptics::HapticType::Failure}));
        // The toast has to be gone before the next case, or its message would be held back as a
        // repeat.
        engine::Destroy(&toast->GetGameObject());
        e.Step(0.02f);
    }
}

}  // namespace
