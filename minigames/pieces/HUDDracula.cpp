/*
 * Switches the figure between calm and burning on each event from the widget, while OnUpdate times
 * the pain sounds from the isBurning flag that the event leaves behind. Init subscribes and
 * OnDestroy unsubscribes through the same stored pointer and listener id.
 */
#include "minigames/pieces/HUDDracula.h"

#include "core/CompositeFormat.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void HUDDracula::Init(FillingEvent& onFilling) {
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // A repeated Init drops the earlier listener first, so one event is not handled twice.
    if (draculaTask) draculaTask->Remove(listenerId_);
    draculaTask = &onFilling;
    engine::Ref<HUDDracula> self(this);
    listenerId_ = onFilling.Add([self](bool shaded) {
        if (auto* d = self.Get()) d->OnFilling(shaded);
    });
}

void HUDDracula::OnDestroy() {
    if (draculaTask) draculaTask->Remove(listenerId_);
    draculaTask = nullptr;
    TryKillLoopSFX();
}

void HUDDracula::ShowSprite(const std::shared_ptr<render::Sprite>& s) {
    ui::Image* i = image.Get();
    if (i && i->sprite != s) i->sprite = s;
}

void HUDDracula::OnFilling(bool shaded) {
    isBurning = !shaded;
    if (shaded) {
        ShowSprite(normalSprite);
        TryKillLoopSFX();
        if (auto* v = burnVFX.Get()) v->SetActive(false);
        return;
    }
    ShowSprite(painSprite);
    // The event arrives every frame, so the loop is started only when it is not already playing.
    if (!TaskSound::IsPlaying(loopSource)) {
        TaskSound::Stop(loopSource);
        loopSource = TaskSound::PlayLooping(BURN_LOOP);
    }
    if (auto* v = burnVFX.Get()) v->SetActive(true);
}

void HUDDracula::OnUpdate() {
    if (!isBurning) {
        sfxTime = 0;
        return;
    }
    auto& random = GetEngine().GetRandom();
    // Zero means no pause has been drawn yet. Shade resets sfxTime but keeps the drawn pause: with
    // a pause of 2 seconds, shade after 1.9 makes the next burn wait the full 2 again.
    if (currentSFXTimer == 0) currentSFXTimer = random.Range(minSFXTime, maxSFXTime);
    sfxTime += GetEngine().GetTime().DeltaTime();
    if (currentSFXTimer <= sfxTime) {
        TaskSound::Play(StringFormat(PAIN_SFX, random.Range(1, 5)));
        currentSFXTimer = random.Range(minSFXTime, maxSFXTime);
        sfxTime = 0;
    }
}

void HUDDracula::TryKillLoopSFX() { TaskSound::Stop(loopSource); }
