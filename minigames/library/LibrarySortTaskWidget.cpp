/*
 * Deals the items over shuffled places and locks those that rest on a place of their own kind.
 * Dealing and dropping both go through CheckItemPosition, which claims a place, updates the item's
 * home and counts matches. The places hold the occupancy, and successfulSorts must agree with the
 * number of locked items, so ResetTask clears both before dealing again.
 */
#include "minigames/library/LibrarySortTaskWidget.h"

#include <limits>

#include "core/HapticsService.h"
#include "minigames/pieces/RandomKeyOrder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
engine::Vector2 LibraryAnchored(ui::RectTransform* rt) { return rt ? rt->AnchoredPosition() : engine::Vector2{}; }

template <class T>
std::vector<engine::Ref<T>> LibraryPiecesBelow(const engine::Ref<engine::Transform>& parent) {
    std::vector<engine::Ref<T>> out;
    if (auto* p = parent.Get())
        for (T* c : p->GetGameObject().GetComponentsInChildren<T>(true)) out.emplace_back(c);
    return out;
}
}  // namespace

void LibrarySortTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    items = LibraryPiecesBelow<HUDLibrarySortableItem>(itemsContainer);
    positions = LibraryPiecesBelow<HUDLibrarySortablePosition>(positionsContainer);
    engine::Ref<LibrarySortTaskWidget> self(this);
    for (auto& ref : items) {
        HUDLibrarySortableItem* item = ref.Get();
        if (!item) continue;
        item->Init();
        // The release event leads back into the same check that dealing uses.
        item->OnItemRelease.push_back([self](HUDLibrarySortableItem& released) {
            if (auto* w = self.Get()) w->CheckItemPosition(released);
        });
    }
}

void LibrarySortTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void LibrarySortTaskWidget::OnDestroy() {
    for (auto& ref : items)
        if (auto* item = ref.Get()) item->OnItemRelease.clear();
    LocalTaskWidget::OnDestroy();
}

void LibrarySortTaskWidget::ResetTask() {
    successfulSorts = 0;
    // Places still occupied from an earlier round would be passed over by NearestFreePosition, so
    // they are freed before the deal.
    for (auto& ref : positions)
        if (auto* p = ref.Get()) p->SetOcuppied(nullptr);
    AssignPositions();
}

void LibrarySortTaskWidget::AssignPositions() {
    // Shuffles a copy, leaving the order of positions unchanged. Items take places from the front,
    // so six items on nine places leave three free to move through.
    auto shuffled = positions;
    RandomKeyOrder::Sort(shuffled, GetEngine().GetRandom());
    for (size_t i = 0; i < items.size() && i < shuffled.size(); ++i) {
        HUDLibrarySortableItem* item = items[i].Get();
        HUDLibrarySortablePosition* spot = shuffled[i].Get();
        if (!item || !spot) continue;
        const engine::Vector2 at = LibraryAnchored(spot->GetRectTransform());
        if (auto* rt = item->GetRectTransform()) rt->SetAnchoredPosition(at);
        item->SetInitialPosition({at.x, at.y, 0});
        // The item now lies at distance 0 from its place, so the check claims it even with a
        // threshold of 0. An item dealt onto its own kind locks and counts at once.
        CheckItemPosition(*item);
    }
}

// Returns null when nothing free is in range. The item's own place counts as occupied, so a drop
// close to home finds no place there.
HUDLibrarySortablePosition* LibrarySortTaskWidget::NearestFreePosition(engine::Vector2 at) const {
    HUDLibrarySortablePosition* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : positions) {
        HUDLibrarySortablePosition* spot = ref.Get();
        if (!spot || spot->GetIsOccupied()) continue;
        const float d = (LibraryAnchored(spot->GetRectTransform()) - at).Magnitude();
        // The limit is inclusive: with a threshold of 80, a drop 80 units away snaps and one 81
        // away does not. On a tie the earlier place wins.
        if (d <= distanceTreshold && d < bestDistance) {
            best = spot;
            bestDistance = d;
        }
    }
    return best;
}

void LibrarySortTaskWidget::CheckItemPosition(HUDLibrarySortableItem& item) {
    HUDLibrarySortablePosition* spot = NearestFreePosition(LibraryAnchored(item.GetRectTransform()));
    if (spot) {
        // The old place is released before the new one is claimed, so an item never holds two.
        for (auto& ref : positions)
            if (auto* p = ref.Get(); p && p->GetIsOccupied() == &item) p->SetOcuppied(nullptr);
        spot->SetOcuppied(&item);
        const engine::Vector2 at = LibraryAnchored(spot->GetRectTransform());
        item.SetInitialPosition({at.x, at.y, 0});
        item.ShowVFX(true);
    }
    // A free place of another kind is still accepted as the new home, but the item stays draggable
    // and isn't counted.
    if (spot && spot->GetSortableType() == item.GetSortableType()) {
        item.SetCanDrag(false);
        ++successfulSorts;
        PlayHaptic(haptics::HapticType::LightImpact);
    } else {
        item.SetCanDrag(true);
    }
    // One call serves both outcomes: the item snaps to the place just claimed, or goes back to its
    // old home if none was found.
    item.ReturnToInitialPosition();
    CheckWinCondition();
}

void LibrarySortTaskWidget::CheckWinCondition() {
    if (successfulSorts >= static_cast<int>(items.size())) CompletedTask();
}
