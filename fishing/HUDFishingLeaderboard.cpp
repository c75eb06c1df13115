/*
 * Keeps a list of row objects in step with the latest ranking and folds that list open or shut. An
 * update event replaces the stored players and calls Render, which reuses, creates or hides rows.
 * The display button flips one flag, from which the arrow, the scale and the fade all take their
 * direction. The popup button sends the same stored players out in an event.
 */
#include "fishing/HUDFishingLeaderboard.h"

#include "core/EventManager.h"
#include "core/TransformExtensions.h"
#include "fishing/HUDLeaderboardEntry.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/PopupRequests.h"
#include "ui/tweens/CanvasGroupFader.h"
#include "ui/tweens/ScaleAnimation.h"

void HUDFishingLeaderboard::OnInit() {
    UIComponent::OnInit();
    if (auto* c = TransformExtensions::FindRecursive(&GetTransform(), "LeaderboardContainer")) {
        container_ = c;
        containerScale_ = c->GetGameObject().GetComponent<ScaleAnimation>();
        containerFader_ = c->GetGameObject().GetComponent<CanvasGroupFader>();
    }
    if (auto* b = TransformExtensions::FindRecursive(&GetTransform(), "LeaderboardPopupButton"))
        if (auto* button = b->GetGameObject().GetComponent<ui::Button>()) {
            // The button may outlive this component, so the listener goes through a Ref and does
            // nothing once it is gone.
            engine::Ref<HUDFishingLeaderboard> self(this);
            button->onClick.AddListener([self] {
                if (auto* s = self.Get()) s->OpenLeaderboardPopup();
            });
        }
    if (auto* a = TransformExtensions::FindRecursive(&GetTransform(), "DisplayLeaderboardArrow")) arrow_ = a;
    if (auto* b = TransformExtensions::FindRecursive(&GetTransform(), "DisplayLeaderboardButton"))
        if (auto* button = b->GetGameObject().GetComponent<ui::Button>()) {
            engine::Ref<HUDFishingLeaderboard> self(this);
            button->onClick.AddListener([self] {
                if (auto* s = self.Get()) s->OnDisplayLeaderboardButton();
            });
        }
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &HUDFishingLeaderboard::OnLeaderboardUpdated);
    Render();
    // displayLeaderboard starts as false, so this call flips it to true and the list opens, with
    // its animation, at the start.
    OnDisplayLeaderboardButton();
}

void HUDFishingLeaderboard::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &HUDFishingLeaderboard::OnLeaderboardUpdated);
}

void HUDFishingLeaderboard::OnUpdate() {
    UIComponent::OnUpdate();
    auto* runner = GameRunner::Current();
    // The visibility check keeps Hide from being called again on each update once the list is
    // hidden.
    if (runner && runner->Mode() != GameMode::Fishing && IsVisible()) Hide(true);
}

void HUDFishingLeaderboard::OnLeaderboardUpdated(const FishingLeaderboardUpdatedEvent& e) {
    players = e.players;
    Render();
}

// Row i shows player i, and rows are kept for reuse. If the ranking shrinks from five players to
// three, rows 0 to 2 are refilled and rows 3 and 4 are hidden; a fourth player later brings row 3
// back.
void HUDFishingLeaderboard::Render() {
    engine::Transform* container = container_.Get();
    auto* engine = engine::Engine::CurrentOrNull();
    for (size_t i = 0; i < players.size(); ++i) {
        if (i >= entries.size()) {
            HUDLeaderboardEntry* made =
                engine && container ? engine->Instantiate<HUDLeaderboardEntry>(kEntryTemplate, container) : nullptr;
            // Nothing is added on failure, so the next Render tries the same index again. Leaving
            // early skips no hiding, as there are fewer rows than players here.
            if (!made) return;
            entries.emplace_back(made);
        }
        HUDLeaderboardEntry* row = entries[i].Get();
        // A destroyed row keeps its slot, so the later rows still match their players.
        if (!row) continue;
        row->SetLeaderboardPosition(int(i) + 1);
        row->SetLeaderboardPlayer(players[i]);
        if (!row->IsVisible()) row->Show(false);
        row->Render();
    }
    for (size_t i = players.size(); i < entries.size(); ++i)
        if (auto* row = entries[i].Get()) row->Hide(true);
}

void HUDFishingLeaderboard::OnDisplayLeaderboardButton() {
    displayLeaderboard = !displayLeaderboard;
    if (auto* a = arrow_.Get()) a->SetLocalEulerAngles({0, 0, displayLeaderboard ? 90.0f : -90.0f});
    AnimateLeaderboardContainer();
}

// Only y goes to zero, so the list folds vertically while it fades. Both ends are set on each
// press because the direction changes; a press in mid-animation gives the full open or closed
// value as the start, not the current one.
void HUDFishingLeaderboard::AnimateLeaderboardContainer() {
    const engine::Vector3 open{1, 1, 1}, closed{1, 0, 1};
    if (auto* scale = containerScale_.Get()) {
        scale->SetFrom(displayLeaderboard ? closed : open);
        scale->SetTo(displayLeaderboard ? open : closed);
        scale->StartTween(false);
    }
    if (auto* fader = containerFader_.Get()) {
        fader->SetFrom(displayLeaderboard ? 0.0f : 1.0f);
        fader->SetTo(displayLeaderboard ? 1.0f : 0.0f);
        fader->StartTween(false);
    }
}

void HUDFishingLeaderboard::OpenLeaderboardPopup() {
    PopupFishingLeaderboardEvent e;
    e.popupType = PopupType::FishingLeaderboard;
    // The event carries its own copy of the ranking as it stands at the click.
    e.players = players;
    RaiseEvent(e);
}
