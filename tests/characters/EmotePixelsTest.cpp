// Every packaged emote dance plays on the body: the dance takes its slot, and while it plays the
// avatar's picture differs from the idle one, twice as much as idling alone changes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "platform/animation/AnimationLibrary.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

// Share of pixels that differ between two frames of the same size.
float Changed(const render::Texture& a, const render::Texture& b) {
    // Both loops run over a's size, so b must be at least as large. Pixels that Near accepts at 12
    // count as equal; in a 160 by 200 frame, 640 differing ones give 640 / 32000 = 0.02.
    int changed = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            changed += testsupport::Near(a.AtScreen(x, y), b.AtScreen(x, y), 12) ? 0 : 1;
    return float(changed) / float(a.Width() * a.Height());
}

TEST(EmotePixels, EveryPackagedDanceMovesTheAvatarWhileItPlays) {
    engine::Engine e;
    testsupport::InstallUi(e, 160, 200);
    CharacterTemplates::Register(e);
    auto* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    const auto* dances = data->GetEmoteDances();
    ASSERT_TRUE(dances && !dances->empty());
    auto* camObj = e.CreateObject("Main Camera");
    // The camera stands 5 units along z and is turned half round to look back at the origin. An
    // orthographic size of 1.3 around y = 1 shows heights from -0.3 to 2.3.
    camObj->GetTransform().SetPosition({0, 1.0f, 5});
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 1.3f;
    cam->backgroundColor = {0.2f, 0.2f, 0.3f, 1};
    for (const auto& dance : *dances) {
        SCOPED_TRACE(dance->internalName);
        auto* holder = e.CreateObject("CharacterBody");
        auto* body = holder->AddComponent<CharacterBody>();
        body->Init();
        body->SetGendre(DataCosmeticGender::Male, true, false);
        // The character controller, as a match's player object gives it to its body.
        BodyAnimator* animator = body->GetAnimator();
        ASSERT_NE(animator, nullptr);
        CharacterAnimation::RegisterBehaviours(e);
        animator->SetController(animation::AnimationLibrary::Of(e).GetController(CharacterAnimation::kController));
        e.StepFrames(30, 1.0f / 60);
        body->SetEmoteDance(dance.get(), 0);
        EXPECT_EQ(body->GetEmoteDanceIdAtIndex(0), dance->id) << "the dance has a clip and takes its slot";
        // Half a second without a dance measures this avatar's own idle motion, the yardstick for
        // the last check.
        const render::Texture idle = testsupport::Frame(e);
        e.StepFrames(30, 1.0f / 60);
        const float idling = Changed(idle, testsupport::Frame(e));
        // A new reference is taken right before the trigger, so the idling above does not count
        // towards the dance.
        const render::Texture before = testsupport::Frame(e);
        body->TriggerEmote(dance->id);
        float most = 0;
        // Twelve samples 5 frames apart cover one second. The largest difference is kept, because
        // a dance can swing back through a pose close to the first one.
        for (int i = 0; i < 12; ++i) {
            e.StepFrames(5, 1.0f / 60);
            most = std::max(most, Changed(before, testsupport::Frame(e)));
        }
        testsupport::Frame(e, testsupport::BuildScreenshotPath("emote_" + dance->internalName + ".png"));
        // The fixed floor matters when idling is 0: twice nothing would let a single changed pixel
        // pass.
        EXPECT_GT(most, 0.02f) << "the avatar moves while the dance plays";
        EXPECT_GT(most, 2 * idling) << "far more than idling alone";
        // The step after Destroy comes before the next body is created, so that two avatars do not
        // share a picture.
        engine::Destroy(holder);
        e.Step(1.0f / 60);
    }
}

}  // namespace
