/*
 * Turns fishing updates into the HUD's credits text, level label and experience bar.
 * OnFishingUpdated compares each update with the last recorded level and experience, then either
 * sets the bar at once or stores a gain that runs after GAIN_DELAY, or sooner when a claimed quest
 * gives experience. RunGain starts the bar's sequence and the popup and, on a new level, an effect
 * and the unlock messages, which wait for the popup to finish. There is one pending gain, one bar
 * sequence and one message chain at a time. Delayed callbacks go through a Ref, since the HUD may
 * be gone by then.
 */
#include "fishing/HUDFishingData.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <string>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/data/DataFishingItem.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingMath.h"
#include "fishing/PopupExpFillbarService.h"
#include "match/GamePlayer.h"
#include "match/LocalPlayerView.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/PopupMessageService.h"

namespace {

// Without a localization service the key itself is shown.
std::string Translated(const char* key) {
    auto* loc = LocalizationService::Instance();
    return loc ? loc->Translate(key) : std::string(key);
}

}  // namespace

// The threshold is floor(level^2.857143 / 0.65): 1 for level 1, 11 for level 2, 35 for level 3 and
// 80 for level 4. The clamp comes before the cast, because casting a float outside int's range is
// undefined.
int HUDFishingData::GetExperienceValueByLevel(int level) {
    const float v = std::floor(std::pow(float(level), 2.857143f) / 0.65f);
    // Beyond the last level an int holds (a server's experience near 2^31).
    return int(std::clamp(v, 0.0f, 2.0e9f));
}

float HUDFishingData::LevelFill(int level, int experience) {
    const int from = GetExperienceValueByLevel(level);
    const int to = GetExperienceValueByLevel(level + 1);
    // The subtraction is done in 64 bits so that extreme experience values can't overflow. Level 2
    // runs from 11 to 35, so experience 23 gives 12 / 24 = 0.5; at level 3, experience 36 gives 1
    // / 45, which is raised to 0.03 below. When both thresholds are capped at the same value, the
    // division is skipped.
    const int64_t diff = int64_t{experience} - from;
    float t = to > from ? std::clamp(float(diff) / float(int64_t{to} - from), 0.0f, 1.0f) : 0.0f;
    // A started level always shows a sliver.
    if (diff > 0) t = std::max(0.03f, t);
    return t;
}

// Returns pairs of message text and texture path, rods before backpacks, for items whose required
// level equals this one exactly. Level 2 has one fixed message and returns before the item data is
// read; missing data gives an empty list.
HUDFishingData::UnlockMessages HUDFishingData::GetUnlockMessages(int level) {
    UnlockMessages out;
    if (level < 2) return out;
    if (level == 2) {
        out.emplace_back(Translated("fishing_level_two_message"), "Textures/Fishing/Rod/TapWoodenRod");
        return out;
    }
    auto* data = DataService::Instance();
    const auto* items = data ? data->GetFishingItems() : nullptr;
    if (!items) return out;
    struct Kind {
        DataFishingType type;
        const char* folder;
        const char* key;
    };
    const Kind kinds[] = {{DataFishingType::Rod, "Rod", "fishing_rod_unlocked_message"},
                          {DataFishingType::Backpack, "Backpack", "fishing_basket_unlocked_message"}};
    for (const Kind& k : kinds)
        for (const auto& item : *items)
            if (item && item->type == k.type && item->buyRequiredLevel == level)
                out.emplace_back(Translated(k.key),
                                 StringFormat("Textures/Fishing/{0}/{1}", k.folder, item->internalName));
    return out;
}

void HUDFishingData::OnInit() {
    UIComponent::OnInit();
    auto find = [this](const char* name) { return TransformExtensions::FindRecursive(&GetTransform(), name); };
    if (auto* t = find("CreditsLabel")) creditsLabel_ = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("LevelLabel")) levelLabel_ = t->GetGameObject().GetComponent<ui::Text>();
    if (auto* t = find("ProgressFill")) {
        levelProgressFill_ = t->GetGameObject().GetComponent<ui::RectTransform>();
        // The full width is the parent's width less 2; without a parent RectTransform the default
        // of 188 stays.
        if (auto* parent = t->Parent())
            if (auto* prt = parent->GetGameObject().GetComponent<ui::RectTransform>())
                levelProgressWidth = prt->SizeDelta().x - 2;
    }
    // Updates up to this moment set the bar without animation, so the first loaded values don't
    // look like a gain.
    playableAt = FishingMath::GameNow() + PLAYABLE_DELAY;
    if (auto* c = creditsLabel_.Get()) c->SetText("0");
    if (auto* bar = levelProgressFill_.Get()) bar->SetSizeDelta({0, bar->SizeDelta().y});
    SetLevelLabel(1);
    auto* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) {
        currentFishingPlayerLevel = 1;
        currentFishingPlayerExperience = 0;
    }
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDFishingData::OnUserUpdated);
        events->AddListener(this, &HUDFishingData::OnFishingUpdated);
        events->AddListener(this, &HUDFishingData::OnQuestUpdated);
    }
}

// The sequence and both routines are stopped along with the listeners. HasInstance is asked before
// Instance because the services may already be gone at teardown.
void HUDFishingData::OnDestroy() {
    if (barFillSequence) barFillSequence->Kill();
    barFillSequence.reset();
    if (Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) {
            events->RemoveListener(this, &HUDFishingData::OnUserUpdated);
            events->RemoveListener(this, &HUDFishingData::OnFishingUpdated);
            events->RemoveListener(this, &HUDFishingData::OnQuestUpdated);
        }
    if (Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) {
            time->Stop(dialogMessagesCoroutine);
            time->Stop(playerExperienceProgressCoroutine);
        }
    UIComponent::OnDestroy();
}

// Hides the HUD on each update while the runner is in another mode. Without a runner, visibility
// is left as it is.
void HUDFishingData::OnUpdate() {
    UIComponent::OnUpdate();
    auto* runner = GameRunner::Current();
    if (runner && runner->Mode() != GameMode::Fishing) Hide(true);
}

void HUDFishingData::Show(bool skipAnimation) {
    UIComponent::Show(skipAnimation);
    // The mode is checked right away, so showing the HUD outside Fishing hides it again without
    // waiting for the next update.
    OnUpdate();
}

// Reads the bar's real width, so during a running sequence this gives the point reached and not
// the target.
float HUDFishingData::ShownFill() const {
    auto* fill = levelProgressFill_.Get();
    return fill && levelProgressWidth > 0 ? fill->SizeDelta().x / levelProgressWidth : 0.0f;
}

// The live player state comes first; the level of the last event, 1 at the start, stands in while
// there is no local player.
int HUDFishingData::LocalLevel() const {
    const LocalPlayerView local = LocalPlayerView::Current();
    return local ? local.Fishing().fishingLevel : eventLevel_;
}

void HUDFishingData::SetLevelLabel(int level) {
    if (auto* label = levelLabel_.Get()) label->SetText(StringFormat("Lv {0}", level));
}

// A login restarts the quiet period, so the account's values are set at once and not played as a
// gain.
void HUDFishingData::OnUserUpdated(const UserUpdatedEvent&) {
    auto* users = UserService::Instance();
    if (users && users->IsLoggedIn()) playableAt = FishingMath::GameNow() + PLAYABLE_DELAY;
}

void HUDFishingData::OnFishingUpdated(const LocalPlayerFishingUpdatedEvent& e) {
    if (auto* c = creditsLabel_.Get()) c->SetText(std::to_string(e.fishingCredits));
    eventLevel_ = e.fishingLevel;
    const int L = e.fishingLevel;
    const int X = e.fishingExperience;
    // Credits and eventLevel_ are already stored here, so an update that changes only the credits
    // still shows.
    if (X == currentFishingPlayerExperience) return;
    if (L != currentFishingPlayerLevel) {
        currentLevelMinExperience = GetExperienceValueByLevel(L);
        nextLevelMinExperience = GetExperienceValueByLevel(L + 1);
    }
    const int64_t diff = int64_t{X} - currentLevelMinExperience;
    const int64_t span = int64_t{nextLevelMinExperience} - currentLevelMinExperience;
    float t = span > 0 ? std::clamp(float(diff) / float(span), 0.0f, 1.0f) : 0.0f;
    if (diff > 0) t = std::max(0.03f, t);
    lastNormalizeValue = ShownFill();
    const bool animate =
        FishingMath::GameNow() > playableAt && currentFishingPlayerLevel >= 0 && currentFishingPlayerExperience >= 0;
    if (animate && X > currentFishingPlayerExperience) {
        // The old level, fill and amount are copied into the action because the fields are
        // overwritten below, before the delay ends.
        const int fromLevel = currentFishingPlayerLevel;
        const float fromFill = lastNormalizeValue;
        const int gained = X - currentFishingPlayerExperience;
        engine::Ref<HUDFishingData> self(this);
        OnExperienceChangeWithDelay(
            [self, fromLevel, fromFill, L, t, gained] {
                if (auto* s = self.Get()) s->RunGain(fromLevel, fromFill, L, t, gained);
            },
            GAIN_DELAY);
    } else {
        // A loss of experience, an update in the quiet period or the first value after the -1
        // start goes straight to the target.
        PlayBarProgressFill(t, L, 0, true);
    }
    currentFishingPlayerLevel = L;
    currentFishingPlayerExperience = X;
}

// Handle and action are cleared together; OnQuestUpdated needs both to be set before it treats a
// gain as waiting.
void HUDFishingData::CancelPendingGain() {
    if (auto* time = TimeManager::Instance()) time->Stop(playerExperienceProgressCoroutine);
    playerExperienceProgressCoroutine = {};
    currentExperienceProgressAction = nullptr;
}

void HUDFishingData::OnExperienceChangeWithDelay(std::function<void()> action, float delay) {
    CancelPendingGain();
    currentExperienceProgressAction = std::move(action);
    auto* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<HUDFishingData> self(this);
    playerExperienceProgressCoroutine = time->Delay(
        [self] {
            auto* s = self.Get();
            if (!s) return;
            // The action is taken out and both fields are cleared before it runs, so
            // HasPendingGain is already false and anything the action stores is not wiped
            // afterwards.
            auto run = std::move(s->currentExperienceProgressAction);
            s->currentExperienceProgressAction = nullptr;
            s->playerExperienceProgressCoroutine = {};
            if (run) run();
        },
        delay);
}

// Runs the waiting gain early when the claimed quest has a fishingExperience reward; other quests
// leave the delay alone.
void HUDFishingData::OnQuestUpdated(const LocalPlayerQuestUpdatedEvent& e) {
    if (!e.hasClaimed) return;
    auto* live = LiveService::Instance();
    if (!live || !live->GetQuests()) return;
    bool gives = false;
    for (const auto& q : *live->GetQuests())
        if (q.id == e.questId)
            for (const auto& r : q.rewards)
                if (r.type == "fishingExperience") gives = true;
    if (!gives) return;
    auto* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<HUDFishingData> self(this);
    // The pending gain is looked for inside the deferred call, so one stored between the claim and
    // that call is found too.
    time->Defer([self] {
        auto* s = self.Get();
        if (!s || !s->playerExperienceProgressCoroutine || !s->currentExperienceProgressAction) return;
        // The action must be moved out before CancelPendingGain, which empties the field; in the
        // other order run would be empty and calling it would throw.
        auto run = std::move(s->currentExperienceProgressAction);
        s->CancelPendingGain();
        run();
    });
}

void HUDFishingData::RunGain(int fromLevel, float fromFill, int toLevel, float toFill, int gained) {
    if (!GameRunner::Current()) return;
    // PlayBarProgressFill times its full fills from this value, so it is set back to the fill seen
    // when the gain was stored.
    lastNormalizeValue = fromFill;
    PlayBarProgressFill(toFill, fromLevel, toLevel - fromLevel, false);
    auto* popups = PopupExpFillbarService::Instance();
    // Without a new level the popup gets fromLevel for both ends and no finish callback, and there
    // is no effect.
    if (toLevel <= fromLevel) {
        if (popups) popups->ShowFillBar(fromLevel, fromFill, fromLevel, toFill, gained, nullptr);
        return;
    }
    // Only the level reached is looked up, and onFinish stays empty when it unlocks nothing.
    UnlockMessages messages = GetUnlockMessages(toLevel);
    std::function<void()> onFinish;
    if (!messages.empty()) {
        engine::Ref<HUDFishingData> self(this);
        auto shared = std::make_shared<UnlockMessages>(std::move(messages));
        onFinish = [self, shared] {
            if (auto* s = self.Get()) s->ShowUnlockedMessages(*shared);
        };
    }
    if (popups) popups->ShowFillBar(fromLevel, fromFill, toLevel, toFill, gained, std::move(onFinish));
    auto* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    engine::Transform* at = local ? local->statePredicted.Get() : nullptr;
    auto* assets = AssetManager::Instance();
    auto prefab = at && assets ? assets->GetAsset<PrefabAsset>(kLevelUpEffect) : nullptr;
    // A missing player, asset service or prefab costs only the effect; the bar has already been
    // started.
    if (engine::GameObject* fx = prefab ? prefab->Instantiate(at) : nullptr)
        if (auto* e = engine::Engine::CurrentOrNull()) e->Destroy(fx, 4.0f);
}

void HUDFishingData::PlayBarProgressFill(float normalizeValue, int currentLevel, int levelCount, bool skipAnimation) {
    // The old sequence is killed first, or two tweens would write the same width.
    if (barFillSequence) barFillSequence->Kill();
    barFillSequence.reset();
    ui::RectTransform* bar = levelProgressFill_.Get();
    if (skipAnimation || !bar) {
        if (bar) bar->SetSizeDelta({levelProgressWidth * normalizeValue, bar->SizeDelta().y});
        SetLevelLabel(LocalLevel());
        return;
    }
    const float height = bar->SizeDelta().y;
    engine::Ref<HUDFishingData> self(this);
    engine::Ref<ui::RectTransform> fill(bar);
    auto s = tween::NewSequence();
    s->AppendInterval(0.5f);
    // The floor of 0.1 keeps a fill from a nearly full bar from being instant; it still takes
    // 0.115 s.
    const float perLevel = std::max(0.1f, 1 - lastNormalizeValue) * 1.15f;
    for (int i = 1; i <= levelCount; ++i) {
        const int level = currentLevel + i;
        s->Append(ui::SizeDeltaTo(bar, {levelProgressWidth, height}, perLevel)
                      ->SetEase(tween::Ease::OutQuad)
                      .shared_from_this());
        // Once full, the bar drops to zero as the label moves on, so the next tween starts from an
        // empty bar.
        s->AppendCallback([self, fill, height, level] {
            if (auto* f = fill.Get()) f->SetSizeDelta({0, height});
            if (auto* h = self.Get()) h->SetLevelLabel(level);
        });
    }
    const float width = levelProgressWidth * normalizeValue;
    s->Append(ui::SizeDeltaTo(bar, {width, height}, 1.5f)->SetEase(tween::Ease::OutCubic).shared_from_this());
    s->AppendCallback([self, fill, width, height] {
        if (auto* f = fill.Get()) f->SetSizeDelta({width, height});
        // The level is read anew here, since it may have changed while the sequence ran.
        if (auto* h = self.Get()) h->SetLevelLabel(h->LocalLevel());
    });
    barFillSequence = s;
}

// Shows the messages 7.5 s apart: two of them appear at 0 and 7.5 s, and a last call at 15 s finds
// the queue empty and ends the chain. A chain still running from before is stopped first.
void HUDFishingData::ShowUnlockedMessages(UnlockMessages messages) {
    auto* time = TimeManager::Instance();
    if (!time) return;
    time->Stop(dialogMessagesCoroutine);
    auto queue = std::make_shared<UnlockMessages>(std::move(messages));
    engine::Ref<HUDFishingData> self(this);
    auto step = std::make_shared<std::function<void()>>();
    // The function holds only a weak pointer to itself; a shared one would form a cycle and never
    // be freed.
    std::weak_ptr<std::function<void()>> weak = step;
    *step = [self, queue, weak] {
        auto* s = self.Get();
        if (!s || queue->empty()) return;
        // The pair is copied before pop_front, so both strings outlive the removed element.
        auto [message, image] = queue->front();
        queue->pop_front();
        if (auto* popups = PopupMessageService::Instance())
            popups->ShowDialogBoxWithImage(message, image, {0, 0, 0, 0}, 7.0f, false);
        // Each pending delay holds the routine; the last one lets it go.
        if (auto f = weak.lock())
            if (auto* time = TimeManager::Instance()) s->dialogMessagesCoroutine = time->Delay([f] { (*f)(); }, 7.5f);
    };
    (*step)();
}
