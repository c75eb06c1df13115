/*
 * Adds the couch's reactions and the newspaper to the general click-elements task. The end of a
 * swing makes the elements check their clicks, and the base class does the counting, while the
 * overrides here add sounds and sprites after calling it. The couch shows its open mouth during
 * play, a hurt face for a moment, and its resting face at the end.
 */
#include "minigames/cockroaches/KillCockroachesTaskWidget.h"

#include "core/CompositeFormat.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void KillCockroachesTaskWidget::OnSetup() {
    ClickElementsTaskWidget::OnSetup();
    if (auto* paper = newsPaper.Get()) {
        engine::Ref<KillCockroachesTaskWidget> self(this);
        // The returned id is kept for OnDestroy, where -1 means that nothing was registered.
        swingListener_ = paper->AddOnSwingEnd([self] {
            if (auto* w = self.Get()) w->OnNewsPaperSwingEnd();
        });
    }
}

void KillCockroachesTaskWidget::OnDestroy() {
    ClickElementsTaskWidget::OnDestroy();
    // The paper may already be gone by now, so both it and the id are checked before the listener
    // is removed.
    if (auto* paper = newsPaper.Get(); paper && swingListener_ >= 0) paper->RemoveOnSwingEnd(swingListener_);
    swingListener_ = -1;
}

void KillCockroachesTaskWidget::OnOpen() {
    ClickElementsTaskWidget::OnOpen();
    // Clears the wait left from an earlier opening, so the first hit can bring a laugh at once.
    nextLaughAt = 0;
    ShowCouch(openMouthCoachSprite);
}

void KillCockroachesTaskWidget::ShowCouch(const std::shared_ptr<render::Sprite>& sprite) {
    if (auto* couch = couchRenderer.Get()) couch->sprite = sprite;
}

void KillCockroachesTaskWidget::GenerateClickables() {
    ClickElementsTaskWidget::GenerateClickables();
    if (auto* vfx = spawnVFX.Get()) {
        // Switching off first matters: an object that is still active from the last burst would
        // not be enabled anew, and the effect would not restart.
        vfx->SetActive(false);
        vfx->SetActive(true);
    }
    TaskSound::Play(StringFormat(SPIT_COCKROACH_SFX, GetEngine().GetRandom().Range(1, 5)));
}

void KillCockroachesTaskWidget::OnClickElement() {
    ClickElementsTaskWidget::OnClickElement();
    TryPlayLaughSFX();
}

void KillCockroachesTaskWidget::TryPlayLaughSFX() {
    const float now = Now();
    if (now < nextLaughAt) return;
    auto* sound = AudioManager::Instance();
    audio::AudioSource* source =
        sound ? sound->Play(StringFormat(LAUGH_SFX, GetEngine().GetRandom().Range(1, 5)), AudioType::Effect) : nullptr;
    const audio::AudioClip* clip = source ? source->clipData.get() : nullptr;
    // Laughs do not overlap: one of 1.5 seconds started at 10 blocks others until 11.5. Without a
    // source or clip the wait is zero, so the next hit tries again.
    nextLaughAt = now + (clip ? clip->length : 0.0f);
}

void KillCockroachesTaskWidget::CheckCompletedTask() {
    ClickElementsTaskWidget::CheckCompletedTask();
    int done = 0;
    for (auto& ref : elements)
        if (auto* e = ref.Get(); e && e->IsCompleted() && e->GetRequieredCliks() > 0) ++done;
    if (done == totalClickableElemnts) {
        // A pending hurt routine would otherwise wake up later and put the open mouth back over
        // the resting face.
        StopRoutine(hurtCouchCoroutine);
        ShowCouch(normalCouchSprite);
    } else {
        HurtCoach();
    }
}

void KillCockroachesTaskWidget::HurtCoach() {
    // A new wince replaces the running one, so the hurt face lasts its full time from the latest
    // call and an older routine cannot end it early.
    StopRoutine(hurtCouchCoroutine);
    hurtCouchCoroutine = StartRoutine(HurtCoachSpriteSwitch());
}

engine::Routine KillCockroachesTaskWidget::HurtCoachSpriteSwitch() {
    ShowCouch(hurtOpenMouthCoachSprite);
    co_await engine::Seconds{displayHurtTime};
    ShowCouch(openMouthCoachSprite);
    // The routine drops its own handle as it ends, so a later stop does not refer to a finished
    // one.
    hurtCouchCoroutine = {};
}

void KillCockroachesTaskWidget::OnNewsPaperSwingEnd() {
    // The swing carries no target, so it is offered to all live elements and CheckClick decides
    // for each.
    for (auto& ref : elements)
        if (auto* e = ref.Get()) e->CheckClick();
}
