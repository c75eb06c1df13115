/*
 * Draws one reward cell from dirty flags. The owner sets the reward and index, marks Data and one
 * state flag, and the next OnUpdate runs Render first and the state's look after it, then clears
 * the flags. The state methods switch the cell's parts on or off and start or stop the tweens held
 * by the entry: the pulse, the shake and the claim sequence. A click only disables the button and
 * calls the owner's action; the owner starts the claim look through OnEntryClicked.
 */
#include "meta/DailyRewardEntry.h"

#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void DailyRewardEntry::OnInit() {
    UIComponentOf<DailyRewardFlags>::OnInit();
    // Starts with no flags, so nothing is drawn until the owner marks some.
    MarkClean();
    engine::Transform& t = GetTransform();
    button = GetGameObject().GetComponent<ui::Button>();
    entryImage = layout::FindImage(t, "EntryImage");
    itemRarityImage = layout::FindImage(t, "ColorTag");
    checkMark = layout::FindImage(t, "CheckMark");
    lockedObject = layout::FindObject(t, "LockedBackground");
    if (lockedObject) tomorrowLabel = layout::FindObject(lockedObject->GetTransform(), "TomorrowLabel");
    canClaimVFX = layout::FindObject(t, "ClaimVFX");
    if (canClaimVFX) canClaimVFX->SetActive(false);
    dayLabel = layout::FindText(t, "DayLabel");
    quantityLabel = layout::FindText(t, "QuantityLabel");
    // The listener holds a Ref, not this, so a click after the entry is destroyed does nothing.
    engine::Ref<DailyRewardEntry> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (DailyRewardEntry* e = self.Get()) e->OnTriggerClaimReward();
        });
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(this, &DailyRewardEntry::OnLanguageChanged);
}

void DailyRewardEntry::OnDestroy() {
    StopAnimations();
    UIComponentOf<DailyRewardFlags>::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance())
            bus->RemoveListener(this, &DailyRewardEntry::OnLanguageChanged);
}

void DailyRewardEntry::OnEnable() {
    UIComponentOf<DailyRewardFlags>::OnEnable();
    // OnDisable killed the pulse, so an unlocked entry starts it again, after 0.375 s with the
    // default beat.
    if (currentState == DailyRewardFlags::Unlocked) CanClaimAnimation(scalingBeatSpeed * 0.5f);
}

void DailyRewardEntry::OnDisable() {
    UIComponentOf<DailyRewardFlags>::OnDisable();
    StopAnimations();
}

void DailyRewardEntry::OnUpdate() {
    UIComponentOf<DailyRewardFlags>::OnUpdate();
    if (!IsDirty()) return;
    // Data comes before the states because Render resets parts that they set, such as the quantity
    // label.
    if (IsDirty(DailyRewardFlags::Data)) Render();
    if (IsDirty(DailyRewardFlags::Locked)) LockEntry();
    // The reward has come due on screen: the shake plays first and the pulse waits shakeDuration
    // for it to end.
    if (IsDirty(DailyRewardFlags::Unlocked)) {
        UnlockEntry();
        UnlockedAnimation(0);
        CanClaimAnimation(shakeDuration);
    }
    // Already due when drawn, so it pulses without a shake.
    if (IsDirty(DailyRewardFlags::ReadyToClaim)) {
        UnlockEntry();
        CanClaimAnimation(scalingBeatSpeed * 0.5f);
    }
    if (IsDirty(DailyRewardFlags::Claimed)) ClaimedEntry();
    if (IsDirty(DailyRewardFlags::NextToClaim)) NextToClaimEntry();
    MarkClean();
}

void DailyRewardEntry::WriteDay() {
    if (!dayLabel) return;
    // The translation may hold the number's place itself ("Day {0}"); otherwise it goes after it.
    std::string day = TranslateOrKey(DAY_KEY);
    // The index counts from 0, so index 2 reads "DAY 3" for both "Day {0}" and "Day". The 3 in
    // replace is the length of "{0}".
    const std::string n = std::to_string(index + 1);
    if (auto at = day.find("{0}"); at != std::string::npos)
        day.replace(at, 3, n);
    else
        day += " " + n;
    std::transform(day.begin(), day.end(), day.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    dayLabel->SetText(day);
}

void DailyRewardEntry::Render() {
    WriteDay();
    if (quantityLabel) quantityLabel->GetGameObject().SetActive(false);
    // Set before RenderItemImage, as the fallback picture switches the outline off again.
    SetItemImageOutline(true);
    RenderItemImage();
    RenderItemBackground();
}

void DailyRewardEntry::SetSprite(std::string path) {
    spritePath = std::move(path);
    if (shoppicture::Show(entryImage.Get(), spritePath)) entryImage->color = engine::Color::White();
}

void DailyRewardEntry::RenderItemImage() {
    SetSprite("Textures/Cosmetic/None");
    SetItemImageOutline(false);
}

void DailyRewardEntry::RenderItemBackground() {
    DataService* data = DataService::Instance();
    if (itemRarityImage && data) itemRarityImage->color = data->GetColorByRarity(Rarity());
}

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

void DailyRewardEntry::LockEntry() {
    SetActive(lockedObject, true);
    if (checkMark) checkMark->GetGameObject().SetActive(false);
    SetActive(tomorrowLabel, false);
    if (itemRarityImage) itemRarityImage->GetGameObject().SetActive(true);
    SetActive(canClaimVFX, false);
    if (button) button->interactable = false;
    StopAnimations();
    // A killed pulse leaves the scale anywhere between minScaleValue and maxScaleValue, so it is
    // put back to rest.
    GetTransform().SetLocalScale(startScale);
}

void DailyRewardEntry::UnlockEntry() {
    SetActive(lockedObject, false);
    if (checkMark) checkMark->GetGameObject().SetActive(false);
    SetActive(tomorrowLabel, false);
    if (itemRarityImage) itemRarityImage->GetGameObject().SetActive(false);
    DisplayCanClaimVFX();
    if (button) button->interactable = true;
}

void DailyRewardEntry::ClaimedEntry() {
    SetActive(lockedObject, false);
    SetActive(tomorrowLabel, false);
    if (checkMark) checkMark->GetGameObject().SetActive(true);
    if (itemRarityImage) itemRarityImage->GetGameObject().SetActive(false);
    SetActive(canClaimVFX, false);
    if (button) button->interactable = false;
    StopAnimations();
    GetTransform().SetLocalScale(startScale);
}

void DailyRewardEntry::NextToClaimEntry() {
    // The locked look hides the "tomorrow" label, so the label must be shown afterwards.
    LockEntry();
    SetActive(tomorrowLabel, true);
}

void DailyRewardEntry::StopAnimations() {
    for (auto* t : {&scaleAnimation, &shakeAnimation, &claimAnimation}) {
        if (*t && (*t)->IsActive()) (*t)->Kill();
        t->reset();
    }
}

void DailyRewardEntry::CanClaimAnimation(float delay) {
    if (scaleAnimation && scaleAnimation->IsActive()) scaleAnimation->Kill();
    // Sets the low end of the pulse; the yoyo then swings between 0.975 and 1.025 without end,
    // 0.75 s each way by default.
    GetTransform().SetLocalScale({minScaleValue, minScaleValue, minScaleValue});
    auto t = tween::LocalScale(&GetTransform(), maxScaleValue, scalingBeatSpeed);
    t->SetEase(tween::Ease::InOutSine);
    t->SetLoops(-1, tween::LoopType::Yoyo);
    t->SetDelay(delay);
    scaleAnimation = t;
}

void DailyRewardEntry::UnlockedAnimation(float delay) {
    if (shakeAnimation && shakeAnimation->IsActive()) shakeAnimation->Kill();
    // A killed shake can leave the cell tilted, and the next one would start from that tilt.
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    auto t = tween::PunchRotation(&GetTransform(), toShake, shakeDuration, vibrato, elasticity);
    t->SetDelay(delay);
    shakeAnimation = t;
}

void DailyRewardEntry::AnimatieClaim() {
    StopAnimations();
    if (!checkMark) return;
    checkMark->GetGameObject().SetActive(true);
    engine::Ref<ui::Image> mark = checkMark;
    // With the defaults the cell takes 0.375 s to return to rest; then the mark jumps to scale 3
    // and alpha 0, and shrinks to 1 in 0.3 s while the joined fade takes 0.2 s. The callback must
    // precede the pop, which would otherwise start from the mark's old scale.
    auto seq = tween::NewSequence();
    auto back = tween::LocalScale(&GetTransform(), startScale, scalingBeatSpeed * 0.5f);
    back->SetEase(tween::Ease::InOutSine);
    seq->Append(back);
    seq->AppendCallback([mark] {
        if (ui::Image* m = mark.Get()) {
            m->GetTransform().SetLocalScale({3, 3, 3});
            m->color.a = 0;
        }
    });
    auto pop = tween::LocalScale(&checkMark->GetTransform(), 1.0f, 0.3f);
    pop->SetEase(tween::Ease::OutBack);
    seq->Append(pop);
    auto fade = tween::ToOf<float>(
        checkMark.Get(), [](ui::Image& m) { return m.color.a; }, [](ui::Image& m, float a) { m.color.a = a; }, 1.0f,
        0.2f);
    seq->Join(fade);
    claimAnimation = seq;
}

void DailyRewardEntry::OnTriggerClaimReward() {
    // Blocks a second click until a state look or the failed-claim path enables the button again.
    if (button) button->interactable = false;
    if (onEntryClicked) onEntryClicked();
}
