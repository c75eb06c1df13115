/*
 * Lets a developer set off cinematics and a death effect by key press or direct call, without
 * playing a match. The murder, vote, meeting, match-start and fish tests fill in an event and
 * raise it, so whatever listens reacts as it would to a real one. The death test raises no event:
 * it drives an animator, a tomb object and three shader fades on renderers gathered at start.
 */
#include "hud/dev/CinematicTestScripts.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/input/Input.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"

namespace {

// Nothing checks the ids, so killer and victim may be the same player, as the Left Shift tests do.
void Murder(uint8_t killer, uint8_t victim, GameMurderType type) {
    GamePlayerMurderedEvent e;
    e.playerId = killer;
    e.targetId = victim;
    e.killType = type;
    RaiseEvent(e);
}

}  // namespace

void TestCinematicTrigger::OnUpdate() {
    const input::Input& in = input::Input::Current();
    if (!in.GetKey(input::KeyCode::LeftShift)) return;
    GameRunner* runner = GameRunner::Current();
    const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    // Without a runner or a local player the id falls back to 0 and the keys still raise their
    // event.
    const uint8_t me = local ? local->id : 0;
    if (in.GetKeyDown(input::KeyCode::K)) Murder(me, me, GameMurderType::Player);
    if (in.GetKeyDown(input::KeyCode::L)) Murder(me, me, GameMurderType::AlienAbduction);
}

void TestWidget::OnStart() {
    if (auto* audio = AudioManager::Instance()) audio->SetVolumeForAudioType(AudioType::Effect, 1);
    if (auto* data = DataService::Instance()) data->FetchGameData();
}

void TestWidget::OnUpdate() {
    const input::Input& in = input::Input::Current();
    if (in.GetKeyDown(input::KeyCode::N)) {
        GameVoteResultEvent e;
        e.targetId = 1;
        e.isTurncloak = true;
        RaiseEvent(e);
    }
    if (in.GetKeyDown(input::KeyCode::M)) TestMurder(GameMurderType::Player);
}

void TestWidget::TestMurder(GameMurderType type) { Murder(1, 2, type); }

void TestWidget::TestMeetingCall() {
    GameStateUpdatedEvent e;
    e.current = GameState::MeetingEmergency;
    RaiseEvent(e);
}

void TestWidget::TestMatchStart(int amount) {
    MatchWidgetTestEvent e;
    e.amount = amount;
    RaiseEvent(e);
}

void TestWidget::TestFishingMinigame(uint8_t fishId, float fishWeight) {
    GamePlayerFishHookedEvent e;
    e.fishId = fishId;
    e.fishWeight = fishWeight;
    RaiseEvent(e);
}

void DeathAnimTest::OnStart() {
    // The list is gathered once at start, so renderers added under the parent later are not faded.
    renderers_.clear();
    if (engine::GameObject* root = parent.Get())
        for (render::Renderer* r : root->GetComponentsInChildren<render::Renderer>(true)) renderers_.emplace_back(r);
}

void DeathAnimTest::OnUpdate() {
    if (input::Input::Current().GetKeyDown(input::KeyCode::T)) PlayDeath();
}

void DeathAnimTest::Write(const char* name, float value) {
    // block_ remembers the last value written for each name; PlayDeath reads _IsGhost back from it
    // as the start of the ghost fade.
    block_.SetFloat(name, value);
    for (auto& ref : renderers_)
        if (render::Renderer* r = ref.Get()) {
            // The renderer's own block is read first and only one value in it changed, because
            // setting a fresh block would drop the other overrides it holds.
            render::MaterialPropertyBlock own;
            r->GetPropertyBlock(own);
            own.SetFloat(name, value);
            r->SetPropertyBlock(own);
        }
}

void DeathAnimTest::PlayDeath() {
    if (animation::Animator* a = targetAnimator.Get(); a && a->HasController()) a->SetTrigger("isKilled");
    if (engine::GameObject* t = tomb.Get()) t->SetActive(true);
    // A second press during a running fade must stop the old sequence, or two sets of tweens would
    // write the same properties.
    if (sequence_) sequence_->Kill(false);
    // The tween callbacks hold a Ref and not a raw this, so after the component is destroyed the
    // setters do nothing and the getter returns its fallback.
    engine::Ref<DeathAnimTest> self(this);
    // Scale multiplies the tweened value on its way to the shader: the ghost tween ends at 1.0 and
    // writes 1.3.
    auto channel = [self](const char* name, float scale) {
        return [self, name, scale](const float& v) {
            if (DeathAnimTest* d = self.Get()) d->Write(name, v * scale);
        };
    };
    auto value = [self](const char* name, float fallback) {
        return [self, name, fallback] { return self ? self->block_.GetFloat(name, fallback) : fallback; };
    };
    auto seq = tween::NewSequence();
    auto ghost = tween::To<float>(value("_IsGhost", 0), channel("_IsGhost", 1.3f), 1.0f, 1.65f);
    ghost->SetDelay(0.3f).SetEase(tween::Ease::InOutSine);
    // Alpha and transparency start from fixed values, so each replay begins them at 0.8 and 0.75
    // whatever the last run left.
    auto alpha = tween::To<float>([] { return 0.8f; }, channel("_Alpha", 1), 0.0f, 3.0f);
    alpha->SetDelay(1.0f).SetEase(tween::Ease::InOutSine);
    auto transparency = tween::To<float>([] { return 0.75f; }, channel("_Transparency", 1), -4.0f, 3.0f);
    transparency->SetDelay(0.8f).SetEase(tween::Ease::InOutSine);
    // Joined tweens run side by side, each after its own delay: ghost ends at 1.95 seconds,
    // transparency at 3.8 and alpha at 4.0, which is when the sequence ends.
    seq->Join(ghost);
    seq->Join(alpha);
    seq->Join(transparency);
    sequence_ = seq;
}
