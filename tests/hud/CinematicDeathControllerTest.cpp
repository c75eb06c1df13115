/*
 * Plays short death scenes on a stage of two character bodies and checks which scene is picked,
 * when it starts and how it ends. A test calls Init, dresses both bodies, asks for a scene by
 * murder kind, then steps the engine at 60 frames a second, since the set-up and the timeline
 * advance only with frames. The controller's start and end callbacks feed two counters, which tell
 * a finished set-up from an interrupted one. The last test stands apart: it presses scripted keys
 * and collects the murder events they raise.
 */
#include "hud/CinematicDeathController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/BodyAnimator.h"
#include "characters/CharacterTemplates.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "core/pools/PoolableObject.h"
#include "platform/animation/Timeline.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Builds a timeline by pasting the name and length into JSON text, so the name must hold no quote
// or backslash. A length of 2 goes in as 2.000000, which is still a valid JSON number. The
// victim's clip starts half a second in, which the timing tests count on.
std::shared_ptr<const animation::TimelineAsset> Scene(const char* name, float length) {
    std::string error;
    auto t =
        animation::ParseTimeline(std::string(R"({"name": ")") + name + R"(", "duration": )" + std::to_string(length) +
                                     R"(, "tracks": [
        {"kind": "animation", "name": "KillerBodyBase", "clips": [{"start": 0, "name": "Run"}]},
        {"kind": "animation", "name": "MurderedBodyBase", "clips": [{"start": 0.5, "name": "Killed"}]}]})",
                                 &error);
    // A fatal ASSERT can't be used here, because GoogleTest allows it only in functions that
    // return void; a failed parse therefore reports its error and hands back null.
    EXPECT_NE(t, nullptr) << error;
    return t;
}

struct Stage : ::testing::Test {
    engine::Engine e{Seeded()};
    CinematicDeathController* c = nullptr;
    int starts = 0, ends = 0;

    // Fixes the engine's random seed, so that draws taken from it repeat from run to run. It is
    // static because it runs in the initialiser of the first member, before the rest of the
    // fixture exists.
    static engine::EngineConfig Seeded() {
        engine::EngineConfig cfg;
        cfg.randomSeed = 5;
        return cfg;
    }
    void SetUp() override {
        CharacterTemplates::Register(e);
        DataService::Instance()->FetchGameData();
        // The scenes name their prop just "Knife", while the template is registered under its full
        // path; both must keep the same last part.
        e.RegisterTemplate("Prefabs/Character/Props/Knife",
                           [](engine::GameObject& r) { r.AddComponent<PoolableObject>(); });
        auto* root = e.CreateObject("Cinematic");
        c = root->AddComponent<CinematicDeathController>();
        c->director = root->AddComponent<animation::PlayableDirector>();
        // Both bodies are children of the root, one unit to each side of it. The replay test
        // expects exactly these local positions back after it has moved the killer.
        for (auto [name, x] : {std::pair{"Killer", -1.0f}, std::pair{"Victim", 1.0f}}) {
            auto* g = e.CreateObject(name, &root->GetTransform());
            g->GetTransform().SetLocalPosition({x, 0, 0});
            (std::string(name) == "Killer" ? c->killerBody : c->murderedBody) = g->AddComponent<CharacterBody>();
        }
        c->propContainer = &e.CreateObject("Props", &root->GetTransform())->GetTransform();
        c->OnStartPlaying = [this] { ++starts; };
        c->OnEndPlaying = [this] { ++ends; };
        // Three scenes of the default kind, Player, at indices 0 to 2 and lasting 1, 2 and 3
        // seconds. Each has one knife, which is why the tests expect a single prop.
        for (int i = 0; i < 3; ++i) {
            CinamaticDeathItem item;
            item.clip = Scene(("Kill" + std::to_string(i)).c_str(), 1.0f + i);
            item.clipLength = 1.0f + i;
            item.props = {{"Knife", "", false, ""}};
            c->cinematics.push_back(item);
        }
        // The only abduction scene sits at index 3 and has no props. Tests reach it as
        // cinematics[3], so a scene added before it would break them.
        CinamaticDeathItem ufo;
        ufo.type = GameMurderType::AlienAbduction;
        ufo.clip = Scene("Ufo", 4);
        c->cinematics.push_back(ufo);
    }
    // Kept out of SetUp so that a test can also play with nothing initialised; the tests that need
    // outfits call it after Init.
    void Dress() {
        c->SetKillerOutfit(DataCosmeticGender::Male, {});
        c->SetMurderedOutfit(DataCosmeticGender::Female, {});
    }
    void Frames(int n) { e.StepFrames(n, 1.0f / 60); }
};

// Neither Init nor Dress has run. The end is still reported, so a caller waiting for the scene to
// finish is not left hanging, but nothing starts and no scene is chosen.
TEST_F(Stage, APlayBeforeInitialisationOnlyReportsTheEnd) {
    c->PlayCinematic(GameMurderType::Player);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(c->GetCurrentCinematicData(), nullptr);
}

TEST_F(Stage, ScenesAreDrawnOnlyAmongTheRequestedKind) {
    c->Init();
    Dress();
    c->throwSingleAnim = false;
    std::set<const CinamaticDeathItem*> picked;
    // No frame is stepped between the plays, so only the choice is tested. The picks are told
    // apart by their address inside cinematics, which must therefore not grow meanwhile.
    for (int i = 0; i < 30; ++i) {
        c->PlayCinematic(GameMurderType::Player);
        ASSERT_NE(c->GetCurrentCinematicData(), nullptr);
        EXPECT_EQ(c->GetCurrentCinematicData()->type, GameMurderType::Player);
        picked.insert(c->GetCurrentCinematicData());
    }
    EXPECT_EQ(picked.size(), 3u) << "each Player scene comes up";
    c->PlayCinematic(GameMurderType::AlienAbduction);
    EXPECT_EQ(c->GetCurrentCinematicData(), &c->cinematics[3]);
    const CinamaticDeathItem* before = c->GetCurrentCinematicData();
    c->PlayCinematic(GameMurderType::Monster);
    EXPECT_EQ(c->GetCurrentCinematicData(), before) << "a kind without scenes plays nothing";

    c->throwSingleAnim = true;
    // Index 3 is the abduction scene, yet a Player murder is requested: in this mode the index
    // decides and the kind is ignored.
    c->animNum = 3;
    c->PlayCinematic(GameMurderType::Player);
    EXPECT_EQ(c->GetCurrentCinematicData(), &c->cinematics[3]) << "the single scene plays whatever its kind";
}

TEST_F(Stage, TheSetUpTakesTwoFramesThenTheTimelineDrivesTheBodiesToTheEnd) {
    c->Init();
    Dress();
    // Index 1 is the scene of 2 seconds; throwSingleAnim keeps its default.
    c->animNum = 1;
    c->PlayCinematic(GameMurderType::Player);
    EXPECT_FALSE(c->director->IsPlaying());
    Frames(1);
    EXPECT_EQ(starts, 0);
    Frames(1);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(c->director->IsPlaying());
    EXPECT_EQ(c->director->AnimatorBinding("KillerBodyBase"), c->killerBody->GetAnimator());
    ASSERT_EQ(c->props.size(), 1u);
    EXPECT_EQ(c->props[0]->GetTransform().Parent(), c->propContainer.Get());
    EXPECT_TRUE(c->killerBody->GetAnimator()->IsInState("Run"));
    // Forty frames are about 0.67 s, past the 0.5 s at which the victim's clip begins. The 90
    // after them bring the total to about 2.17 s, just over the scene's length.
    Frames(40);
    EXPECT_TRUE(c->murderedBody->GetAnimator()->IsInState("Killed"));
    Frames(90);
    EXPECT_FALSE(c->director->IsPlaying()) << "the 2 s scene ends";
    EXPECT_EQ(ends, 1);
}

TEST_F(Stage, ANewPlayRestartsTheSetUpAndTheBodiesStartFromWhereTheyWere) {
    c->Init();
    Dress();
    c->animNum = 0;
    c->PlayCinematic(GameMurderType::Player);
    Frames(3);
    ASSERT_EQ(c->props.size(), 1u);
    // A Ref reads as null once its object is destroyed, where a raw pointer would dangle and could
    // not be checked later.
    engine::Ref<engine::GameObject> firstProp = c->props[0];
    c->killerBody->GetTransform().SetLocalPosition({5, 0, 3});
    c->killerBody->GetTransform().SetLocalScale({2, 2, 2});
    c->murderedBody->GetGameObject().SetActive(false);
    c->PlayCinematic(GameMurderType::Player);
    c->PlayCinematic(GameMurderType::Player);  // again while setting up
    // The pose, scale and active state are back before any frame is stepped, so the reset belongs
    // to the play call itself and not to the delayed set-up.
    EXPECT_EQ(c->killerBody->GetTransform().LocalPosition(), (engine::Vector3{-1, 0, 0}));
    EXPECT_EQ(c->killerBody->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(c->murderedBody->GetGameObject().ActiveSelf());
    Frames(3);
    EXPECT_EQ(firstProp.Get(), nullptr) << "the previous scene's props are destroyed";
    EXPECT_EQ(c->props.size(), 1u);
    EXPECT_EQ(starts, 2) << "the interrupted set-up never started";
    c->StopCinematic();
    EXPECT_FALSE(c->director->IsPlaying());
    // Three plays and one stop give a single end: replacing a scene, whether it is running or
    // still being set up, does not report one.
    EXPECT_EQ(ends, 1);
}

}  // namespace

#include "hud/dev/CinematicTestScripts.h"
#include "match/GamePlayerEvents.h"
#include "core/EventManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

TEST(CinematicTestScripts, KeysRaiseTheEventsBehindTheCinematics) {
    engine::Engine e;
    input::InputSystem::Install(e);
    std::vector<GamePlayerMurderedEvent> murders;
    struct Listener {
        std::vector<GamePlayerMurderedEvent>* out;
        void On(const GamePlayerMurderedEvent& ev) { out->push_back(ev); }
    } listener{&murders};
    EventManager::Instance()->AddListener(&listener, &Listener::On);
    e.CreateObject("Trigger")->AddComponent<TestCinematicTrigger>();
    auto* widget = e.CreateObject("Widget")->AddComponent<TestWidget>();
    input::ScriptedInput in;
    // Holds the keys for one step and releases them for another, so every press starts with all
    // keys up and Left Shift does not leak into the next one.
    auto press = [&](std::vector<input::KeyCode> keys) {
        for (auto k : keys) in.KeyDown(k);
        e.Step(1.0f / 60);
        for (auto k : keys) in.KeyUp(k);
        e.Step(1.0f / 60);
    };
    press({input::KeyCode::K});
    EXPECT_TRUE(murders.empty()) << "only with Left Shift held";
    press({input::KeyCode::LeftShift, input::KeyCode::K});
    press({input::KeyCode::LeftShift, input::KeyCode::L});
    press({input::KeyCode::M});
    widget->TestMurder(GameMurderType::Monster);
    // Shift with K, Shift with L, M alone and the widget's direct call give one event each, in
    // that order. The size is asserted first because the lines below index the list.
    ASSERT_EQ(murders.size(), 4u);
    EXPECT_EQ(murders[0].killType, GameMurderType::Player);
    EXPECT_EQ(murders[1].killType, GameMurderType::AlienAbduction);
    EXPECT_EQ(murders[2].playerId, 1);
    EXPECT_EQ(murders[2].targetId, 2);
    EXPECT_EQ(murders[3].killType, GameMurderType::Monster);
    // The listener lives on this test's stack, so it has to be taken off the event manager before
    // the function returns.
    EventManager::Instance()->RemoveListener(&listener, &Listener::On);
}

}  // namespace
