/*
 * Runs the key game from drag to opened book. A key dragged onto the hole is snapped in place,
 * turned and pushed in by a sequence, whose end fades the matching marker and raises the count.
 * The update loop sees the full count and starts the lock sequence, which in turn starts a routine
 * that shows the open book and completes the step. Each sequence callback first checks that its
 * sequence is still the stored one, so ending a sequence early never triggers the next stage.
 */
#include "minigames/grimoire/OpenGrimoireTaskWidget.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {

constexpr float kInsertStep = 0.5f;
constexpr float kAgeFirst = 0.375f;
constexpr float kLockStep = 0.5f;
constexpr float kLockDelay = 0.125f;

void ShowBookPart(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}

// Ends a sequence at its end state; its callbacks see that it is no longer current and do nothing.
void EndQuietly(tween::SequencePtr& s) {
    // The member is emptied before the kill because killing to the end state can run the
    // callbacks, and they compare that member with their own sequence.
    tween::SequencePtr running = std::move(s);
    s.reset();
    if (running && running->IsActive()) running->Kill(true);
}

}  // namespace

void OpenGrimoireTaskWidget::OnSetup() {
    if (auto* lock = lockRenderer.Get()) lock->SetMaterial(lock->GetMaterialInstance().Instance());
    // Handlers hold a Ref and test it on each call instead of capturing this, so a late event
    // finds nothing to act on once the widget is gone.
    engine::Ref<OpenGrimoireTaskWidget> self(this);
    for (auto& ref : keys) {
        HUDGrimoireKey* key = ref.Get();
        if (!key) continue;
        Binding b;
        b.key = ref;
        b.beginDrag = key->onBeginDrag.Add([](HUDGrimoireKey*) {});
        b.dragging = key->onDragging.Add([self](HUDGrimoireKey* k) {
            if (auto* w = self.Get()) w->OnDragginKey(k);
        });
        bindings_.push_back(b);
        key->OnSetup();
    }
}

void OpenGrimoireTaskWidget::OnDestroy() {
    for (auto& b : bindings_)
        if (auto* key = b.key.Get()) {
            key->onBeginDrag.Remove(b.beginDrag);
            key->onDragging.Remove(b.dragging);
        }
    bindings_.clear();
    LocalTaskWidget::OnDestroy();
}

void OpenGrimoireTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isComplete = false;
    keysInserted = 0;
    ShowBookPart(bookFrontHalf, true);
    ShowBookPart(bookBackHalf, true);
    ShowBookPart(bookUnlocked, false);
    ShowBookPart(bookOpen, false);
    SetAge(0);
    if (auto* lock = lockRenderer.Get()) lock->GetGameObject().SetActive(false);
    if (auto* cover = bookWithoutLock.Get()) {
        // An earlier run leaves the cover faded to 0, so its alpha is restored before it is
        // hidden.
        cover->SetAlpha(1);
        cover->GetGameObject().SetActive(false);
    }
    for (auto& ref : keys)
        if (auto* key = ref.Get()) {
            // Insertion moves a key down to the front half's place in the draw order; this brings
            // it back on top for the new run.
            key->GetTransform().SetAsLastSibling();
            key->ResetKey();
        }
    for (auto& ref : markers)
        if (auto* marker = ref.Get()) marker->ResetMarker();
    usedKeys.clear();
}

void OpenGrimoireTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // The count is polled here, and isComplete keeps the opening from starting again on later
    // frames. An empty key list passes at once.
    if (!isComplete && keysInserted >= static_cast<int>(keys.size())) {
        StartOpenBook();
        isComplete = true;
    }
}

void OpenGrimoireTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    // The routine is stopped first. Ending the lock sequence afterwards cannot start it again,
    // since its callback finds the member already cleared.
    TryKillOpenBook();
    TryKillLockOpenSequence();
    TryKillInsertKeySequence();
}

void OpenGrimoireTaskWidget::SetAge(float value) {
    if (auto* lock = lockRenderer.Get()) lock->GetMaterialInstance().SetFloat("_Age", value);
}

bool OpenGrimoireTaskWidget::IsUsed(const HUDGrimoireKey* key) const {
    return std::any_of(usedKeys.begin(), usedKeys.end(), [key](const auto& k) { return k.Get() == key; });
}

// Tests the key's anchored position, not its outline, against the hole's half size. For a 70 by
// 100 hole at (0, -60), a key at (30, -20) gives d = (-30, -40) and is inside; one at (40, -60)
// gives d.x = -40, beyond 35, and is outside. The edges count as inside.
bool OpenGrimoireTaskWidget::IsKeyInsideKeyhole(HUDGrimoireKey* key) const {
    ui::RectTransform* hole = keyHoleArea.Get();
    ui::RectTransform* rt = key ? key->GetRectTransform() : nullptr;
    if (!hole || !rt) return false;
    const engine::Vector2 d = hole->AnchoredPosition() - rt->AnchoredPosition();
    const engine::Rect r = hole->GetRect();
    return -r.width / 2 <= d.x && d.x <= r.width / 2 && -r.height / 2 <= d.y && d.y <= r.height / 2;
}

void OpenGrimoireTaskWidget::OnDragginKey(HUDGrimoireKey* key) {
    if (!IsKeyInsideKeyhole(key)) return;
    // Taking the front half's sibling index puts the key just beneath it, so the key appears to go
    // into the book.
    if (auto* front = bookFrontHalf.Get()) key->GetTransform().SetSiblingIndex(front->GetTransform().GetSiblingIndex());
    key->GetRectTransform()->SetAnchoredPosition(enteringPosition);
    // Must run before the key joins usedKeys: CanDragKeys skips used keys, so this order freezes
    // the current key too, and the later call with true leaves it frozen.
    CanDragKeys(false);
    InsertKeyInKeyhole(key);
    usedKeys.emplace_back(key);
}

void OpenGrimoireTaskWidget::CanDragKeys(bool value) {
    for (auto& ref : keys)
        if (auto* key = ref.Get(); key && !IsUsed(key)) key->SetCanDrag(value);
}

// Turns the key for 0.5 s, then slides it for 0.5 s, so the marker is unlocked and the other keys
// are released after about one second.
void OpenGrimoireTaskWidget::InsertKeyInKeyhole(HUDGrimoireKey* key) {
    TryKillInsertKeySequence();
    engine::Ref<HUDGrimoireKey> keyRef(key);
    engine::Ref<OpenGrimoireTaskWidget> self(this);
    auto s = tween::NewSequence();
    // The raw pointer is only compared, never followed. Capturing the shared pointer instead would
    // make the sequence keep itself alive.
    tween::Sequence* raw = s.get();
    s->Append(tween::LocalRotate(&key->GetTransform(), {0, 0, insideZRotation}, kInsertStep));
    s->Append(ui::AnchorPosTo(key->GetRectTransform(), insidePosition, kInsertStep));
    s->AppendCallback([self, keyRef, raw] {
        auto* w = self.Get();
        if (!w || w->insertKeySequence.get() != raw) return;
        w->UnlockMatchingMarker(keyRef.Get());
        w->CanDragKeys(true);
    });
    insertKeySequence = s;
}

// Stops at the first marker that accepts the key, so one insertion adds at most one to the count.
// Without a match nothing fades and the count stays.
void OpenGrimoireTaskWidget::UnlockMatchingMarker(HUDGrimoireKey* key) {
    if (!key) return;
    for (auto& ref : markers) {
        HUDGrimoireMarker* marker = ref.Get();
        if (!marker || !marker->MatchesKey(*key)) continue;
        marker->FadeOut();
        key->FadeOut();
        ++keysInserted;
        TaskSound::Play(kBookLockSound);
        PlayHaptic(haptics::HapticType::LightImpact);
        return;
    }
}

void OpenGrimoireTaskWidget::StartOpenBook() {
    ShowBookPart(bookFrontHalf, false);
    ShowBookPart(bookBackHalf, false);
    if (auto* cover = bookWithoutLock.Get()) cover->GetGameObject().SetActive(true);
    ShowBookPart(bookUnlocked, true);
    TryKillLockOpenSequence();
    AnimateLockOpen();
}

// Ages the lock from 0 to 0.375 in 0.5 s, pauses 0.125 s, then goes on to 1 in another 0.5 s while
// the cover fades alongside. The whole sequence takes about 1.125 s.
void OpenGrimoireTaskWidget::AnimateLockOpen() {
    ui::Image* lock = lockRenderer.Get();
    if (lock) lock->GetGameObject().SetActive(true);
    TaskSound::Play(kOpenLockSound);
    engine::Ref<OpenGrimoireTaskWidget> self(this);
    // Builds a getter that reads the lock's current age when the tween asks for it and falls back
    // to the given start value if the widget or lock is gone.
    auto age = [self](float from) {
        return [self, from] {
            auto* w = self.Get();
            auto* l = w ? w->lockRenderer.Get() : nullptr;
            return l ? l->GetMaterialInstance().GetFloat("_Age", from) : from;
        };
    };
    auto setAge = [self](float v) {
        if (auto* w = self.Get()) w->SetAge(v);
    };
    auto s = tween::NewSequence();
    tween::Sequence* raw = s.get();
    auto first = tween::To<float>(age(0), setAge, kAgeFirst, kLockStep);
    first->SetEase(tween::Ease::InOutQuart);
    s->Append(first);
    auto second = tween::To<float>(age(kAgeFirst), setAge, 1, kLockStep);
    second->SetDelay(kLockDelay).SetEase(tween::Ease::InOutQuart);
    s->Append(second);
    if (auto* cover = bookWithoutLock.Get()) {
        auto fade = ui::FadeTo(cover, 0, kLockStep);
        fade->SetDelay(kLockDelay).SetEase(tween::Ease::InOutQuart);
        s->Join(fade);
    }
    s->AppendCallback([self, raw] {
        auto* w = self.Get();
        // Without this check, ending the sequence from OnDisable would start the book routine on a
        // widget that is being switched off.
        if (!w || w->openBookSequence.get() != raw) return;
        w->SetAge(1);
        w->TryKillOpenBook();
        w->bookOpening = w->StartRoutine(w->OpenBook());
    });
    openBookSequence = s;
}

engine::Routine OpenGrimoireTaskWidget::OpenBook() {
    ShowBookPart(bookUnlocked, false);
    ShowBookPart(bookOpen, true);
    // Stays 0 when there is no audio manager, source or clip, so the step then completes without a
    // real wait. A 3 s clip gives a wait of 1.5 s.
    float length = 0;
    if (AudioManager* sound = AudioManager::Instance())
        if (audio::AudioSource* source = sound->Play(kOpenBookSound, AudioType::Effect))
            if (source->clipData) length = source->clipData->length;
    co_await engine::Seconds{length / 2};
    CompletedTask();
}

void OpenGrimoireTaskWidget::TryKillOpenBook() {
    StopRoutine(bookOpening);
    bookOpening = {};
}

void OpenGrimoireTaskWidget::TryKillLockOpenSequence() { EndQuietly(openBookSequence); }

void OpenGrimoireTaskWidget::TryKillInsertKeySequence() { EndQuietly(insertKeySequence); }
