/*
 * Runs the music box step in two phases. Opening blocks the crank and starts a routine that waits
 * for the switch; once it is pressed, the base class's opening runs again and a second routine
 * starts. That routine compares the dial value with its previous sample at a fixed interval and
 * plays or pauses the tune accordingly, until completion stops it. Closing ends both routines
 * before silencing the tune, so neither can start it again.
 */
#include "minigames/spin/MusicBoxTaskWidget.h"

#include "core/HapticsService.h"
#include "minigames/pieces/ChildComponent.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace music_box {

// Empties the caller's pointer before killing, because a kill callback may reset that same member,
// as the one in OnWrongDirection does. The local copy keeps the tween alive until Kill returns. A
// null pointer is ignored.
void KillTween(tween::TweenPtr& t) {
    if (auto running = std::move(t)) running->Kill(true);
}

}  // namespace music_box

// The base setup comes first, as sliderControl and handlerImage are used by this class but not
// assigned in it. Children are found by object name, so the names must match those in the
// template.
void MusicBoxTaskWidget::OnSetup() {
    SpinToMatch::OnSetup();
    engine::Transform& root = GetTransform();
    switchButton = ChildComponent::Find<ui::Button>(root, "Switch");
    switchImage = ChildComponent::Find<ui::Image>(root, "Switch");
    clownImage = ChildComponent::Find<ui::Image>(root, "Clown");
    musicalNotesVFX = ChildComponent::Find<render::ParticleSystem>(root, "MusicalNotesLoop");
    // A source assigned by the template wins; the lookup on the widget's own object is only a
    // fallback.
    if (!musicAudioSource)
        musicAudioSource = engine::Ref<audio::AudioSource>(GetGameObject().GetComponent<audio::AudioSource>());
    engine::Ref<MusicBoxTaskWidget> self(this);
    if (auto* knob = sliderControl.Get())
        wrongListener_ = knob->onWrongDirection.AddListener([self] {
            if (auto* w = self.Get()) w->OnWrongDirection();
        });
    if (auto* image = switchImage.Get()) image->GetMaterialInstance();
    if (auto* button = switchButton.Get())
        switchListener_ = button->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->OnTriggerSwitch();
        });
}

// Resets the step to its locked state. The base opening runs first so that the block on the crank
// set here is applied last. switchValue must be false before the routine starts, or its wait would
// end at once.
void MusicBoxTaskWidget::OnOpen() {
    SpinToMatch::OnOpen();
    switchValue = false;
    if (auto* button = switchButton.Get()) button->interactable = true;
    if (auto* knob = sliderControl.Get()) knob->blocked = true;
    SetVFX(switchImage.Get(), true);
    SetVFX(handlerImage.Get(), false);
    if (auto* clown = clownImage.Get()) clown->GetGameObject().SetActive(false);
    if (auto* notes = musicalNotesVFX.Get()) notes->Stop();
    // Reopening must not leave an earlier waiter running beside the new one.
    StopRoutine(toggleRoutine_);
    toggleRoutine_ = StartRoutine(WaitForToggle());
}

// Only raises the flag; WaitForToggle notices it and does the actual unlocking. Disabling the
// button limits the switch to one press per opening.
void MusicBoxTaskWidget::OnTriggerSwitch() {
    switchValue = true;
    if (auto* sound = AudioManager::Instance()) sound->Play(kSwitchSound, AudioType::Effect);
    if (auto* button = switchButton.Get()) button->interactable = false;
    PlayHaptic(haptics::HapticType::LightImpact);
}

engine::Routine MusicBoxTaskWidget::WaitForToggle() {
    while (!switchValue) co_await engine::NextFrame{};
    // Names the base version explicitly. The override would block the crank again, clear
    // switchValue and restart this very routine.
    SpinToMatch::OnOpen();
    SetVFX(switchImage.Get(), false);
    StopRoutine(musicRoutine_);
    musicRoutine_ = StartRoutine(PlayMusicEnumerator());
}

// The first start plays from the beginning and later ones resume. tuneStarted_ is set only if the
// source really plays, so a failed start is tried afresh next time. The notes follow the request
// even when there is no sound.
void MusicBoxTaskWidget::PlayTune(bool on) {
    if (auto* tune = musicAudioSource.Get())
        if (auto* sound = AudioManager::Instance()) {
            if (on && tuneStarted_) {
                sound->ResumeOwn(*tune);
            } else if (on) {
                sound->PlayOwn(*tune);
                tuneStarted_ = tune->IsPlaying();
            } else if (tune->IsPlaying()) {
                sound->PauseOwn(*tune);
            }
        }
    if (auto* notes = musicalNotesVFX.Get()) {
        if (on)
            notes->Play();
        else
            notes->Stop();
    }
}

// Clearing tuneStarted_ makes the next PlayTune start over instead of resuming.
void MusicBoxTaskWidget::StopTune() {
    if (auto* tune = musicAudioSource.Get(); tune && tuneStarted_)
        if (auto* sound = AudioManager::Instance()) sound->StopOwn(*tune);
    tuneStarted_ = false;
    if (auto* notes = musicalNotesVFX.Get()) notes->Stop();
}

engine::Routine MusicBoxTaskWidget::PlayMusicEnumerator() {
    int last = currentValue;
    audio::AudioSource* tune = musicAudioSource.Get();
    auto* sound = AudioManager::Instance();
    if (tune && !tune->clipData && sound) tune->clipData = sound->Clip(tune->clip);
    const float length = tune && tune->clipData ? tune->clipData->length : 0.0f;
    // One check per dial value's share of the tune: a 24-second clip with a boundSize of 12 would
    // be checked every 2 seconds. A boundSize of zero uses the full length and avoids the
    // division.
    const float step = boundSize > 0 ? length / static_cast<float>(boundSize) : length;
    if (tune && sound) tune->volume = sound->GetVolumeForAudioType(AudioType::Effect);
    for (;;) {
        co_await engine::Seconds{step};
        if (completed) {
            StopTune();
            co_return;
        }
        // Fetched again because the source may have gone while the routine was suspended.
        tune = musicAudioSource.Get();
        if (!tune) co_return;
        // Movement is judged between two samples. If the value goes from 3 to 4 the tune starts;
        // if the next sample is still 4 it pauses. A tune already in the right state is left
        // alone.
        if (currentValue != last && !tune->IsPlaying())
            PlayTune(true);
        else if (currentValue == last && tune->IsPlaying())
            PlayTune(false);
        last = currentValue;
    }
}

void MusicBoxTaskWidget::CompletedTask() {
    SpinToMatch::CompletedTask();
    if (auto* clown = clownImage.Get()) {
        clown->GetGameObject().SetActive(true);
        engine::Transform& t = clown->GetTransform();
        engine::Vector3 s = t.LocalScale();
        // The clown is flattened to zero height and grows to full height in one second with a
        // bounce; its width and depth stay as they are.
        t.SetLocalScale({s.x, 0, s.z});
        music_box::KillTween(clownTween_);
        clownTween_ = tween::LocalScaleY(&t, 1, 1);
        clownTween_->SetEase(tween::Ease::OutBounce);
    }
}

void MusicBoxTaskWidget::OnWrongDirection() {
    // The event can repeat while the player keeps turning, so a new shake waits until the last has
    // been killed and its callback has emptied the pointer. The locked sound is held back in the
    // same way while it plays.
    if (!wrongRotationTween)
        if (auto* handle = handlerImage.Get()) {
            wrongRotationTween = tween::ShakeRotation(&handle->GetTransform(), 0.25f, {0, 0, 5}, 20, 90, true);
            engine::Ref<MusicBoxTaskWidget> self(this);
            wrongRotationTween->OnKill([self] {
                if (auto* w = self.Get()) w->wrongRotationTween.reset();
            });
        }
    const audio::AudioSource* locked = wrongRotationAudioSource.Get();
    if (!locked || !locked->IsPlaying())
        if (auto* sound = AudioManager::Instance())
            wrongRotationAudioSource = engine::Ref<audio::AudioSource>(sound->Play(kLockedSound, AudioType::Effect));
}

void MusicBoxTaskWidget::OnClose() {
    SpinToMatch::OnClose();
    StopRoutine(toggleRoutine_);
    StopRoutine(musicRoutine_);
    StopTune();
    music_box::KillTween(wrongRotationTween);
    music_box::KillTween(clownTween_);
}

void MusicBoxTaskWidget::OnDestroy() {
    if (auto* knob = sliderControl.Get(); knob && wrongListener_ >= 0)
        knob->onWrongDirection.RemoveListener(wrongListener_);
    if (auto* button = switchButton.Get(); button && switchListener_ >= 0)
        button->onClick.RemoveListener(switchListener_);
    // Listener ids count as valid from zero, so -1 marks none and prevents a second removal.
    wrongListener_ = switchListener_ = -1;
    music_box::KillTween(wrongRotationTween);
    music_box::KillTween(clownTween_);
    SpinToMatch::OnDestroy();
}
