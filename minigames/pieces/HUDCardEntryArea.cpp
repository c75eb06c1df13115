/*
 * Handles a card slot, from the test whether a card lies over the entry to the tweened insertion
 * and its result. InsertCard compares the ids up front, but listeners hear the outcome only when
 * the sequence reaches its callback. Initialize must have found the parts first, and
 * CatchWorldCorners must run before IsInEntryZone, which uses the stored corners. A slot runs one
 * movement at a time, held in movementSequence.
 */
#include "minigames/pieces/HUDCardEntryArea.h"

#include <cmath>

#include "core/TransformExtensions.h"
#include "minigames/pieces/HUDCardEntry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kMoveTime = 0.5f;

template <class T>
engine::Ref<T> Find(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return engine::Ref<T>(t ? t->GetGameObject().GetComponent<T>() : nullptr);
}
}  // namespace

void HUDCardEntryArea::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    arrow = Find<ui::Image>(GetTransform(), "Arrow");
    led = Find<ui::Image>(GetTransform(), "Led");
    entryArea = Find<ui::RectTransform>(GetTransform(), "EntryArea");
}

ui::RectTransform* HUDCardEntryArea::GetRectTransform() const {
    return GetGameObject().GetComponent<ui::RectTransform>();
}

void HUDCardEntryArea::SetLedSprite(std::shared_ptr<render::Sprite> sprite) {
    if (ui::Image* image = led.Get()) image->sprite = std::move(sprite);
}

void HUDCardEntryArea::SetArrowSprite(std::shared_ptr<render::Sprite> sprite) {
    if (ui::Image* image = arrow.Get()) image->sprite = std::move(sprite);
}

void HUDCardEntryArea::CatchWorldCorners() {
    if (ui::RectTransform* area = entryArea.Get()) worldCorners = area->GetWorldCorners();
}

bool HUDCardEntryArea::IsInEntryZone(const HUDCardEntry* card) const {
    if (!card) return false;
    const engine::Vector3 p = card->GetTransform().Position();
    const auto& c = worldCorners;  // bottom left, top left, top right, bottom right
    // Each limit is checked against both corners of its side, edges included: for an upright area
    // from (0, 0) to (10, 4), the point (10, 4) is inside. Until the corners have been read they
    // are all zero, so only a card at the origin would pass.
    return p.x >= c[0].x && p.x <= c[3].x && p.x >= c[1].x && p.x <= c[2].x && p.y >= c[0].y && p.y >= c[3].y &&
           p.y <= c[1].y && p.y <= c[2].y;
}

void HUDCardEntryArea::ResetEntryArea() {
    isMatched = false;
    if (ui::Image* image = led.Get()) image->GetGameObject().SetActive(false);
}

void HUDCardEntryArea::KillMovement() {
    // Moving the pointer out empties the member before Kill runs the OnKill callback. Kill(false)
    // does not complete the sequence, so callbacks it has not reached are skipped and no listener
    // is told.
    tween::SequencePtr running = std::move(movementSequence);
    if (running && running->IsActive()) running->Kill(false);
}

void HUDCardEntryArea::InsertCard(HUDCardEntry* card) {
    if (!card) return;
    // The slot counts as matched from the start, even for a wrong card, whose callback clears the
    // flag once the card is back out.
    isMatched = true;
    KillMovement();
    ui::RectTransform* area = entryArea.Get();
    ui::RectTransform* cardRect = card->GetRectTransform();
    const engine::Vector3 entry = area ? area->Position() : GetTransform().Position();
    float h = 0;
    if (cardRect) {
        const auto corners = cardRect->GetWorldCorners();
        // The length of the card's left edge gives its height in world units; without a rect it
        // stays 0 and the card does not slide.
        h = std::fabs(corners[1].y - corners[0].y);
    }
    engine::Transform& t = card->GetTransform();
    t.SetPosition(entry);
    engine::Ref<HUDCardEntryArea> self(this);
    engine::Ref<HUDCardEntry> cardRef(card);
    tween::SequencePtr seq = tween::NewSequence();
    // The card moves up by its own height: with the entry at y 100 and a height of 200 it goes to
    // 300, and a wrong one then comes back down to 50, a quarter of its height below the entry.
    seq->Append(tween::Move(&t, {entry.x, entry.y + h, 0}, kMoveTime));
    const bool right = entryId == card->GetCardId();
    if (right) {
        // The callback runs after the slide, when the slot or card may be gone, so it holds
        // references and checks both again.
        seq->AppendCallback([self, cardRef] {
            HUDCardEntryArea* slot = self.Get();
            HUDCardEntry* c = cardRef.Get();
            if (!slot) return;
            if (ui::Image* image = slot->led.Get()) image->GetGameObject().SetActive(true);
            if (c) slot->onCorrectCardEntered_.Raise(*c);
            TaskSound::Play(kSuccess);
        });
    } else {
        TaskSound::Play(kFail);
        TaskSound::Play(kReject);
        seq->Append(tween::Move(&t, {entry.x, entry.y - 0.25f * h, 0}, kMoveTime));
        seq->AppendCallback([self, cardRef] {
            HUDCardEntryArea* slot = self.Get();
            HUDCardEntry* c = cardRef.Get();
            if (!slot) return;
            slot->isMatched = false;
            if (c) slot->onWrongCardOut_.Raise(*c);
        });
    }
    TaskSound::Play(kInsert);
    // This raw pointer is only compared, never followed; capturing the shared pointer would make
    // the sequence keep itself alive.
    const tween::Sequence* me = seq.get();
    seq->OnKill([self, me] {
        HUDCardEntryArea* slot = self.Get();
        if (slot && slot->movementSequence.get() == me) slot->movementSequence.reset();
    });
    movementSequence = seq;
}
