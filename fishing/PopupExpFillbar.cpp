/*
 * Plays an experience gain as tween sequences and removes the popup at the end. OnInit looks up
 * the parts by name; SetAndShow puts them in their starting state and starts two independent
 * sequences, one for the gained amount and one for the bar. The bar sequence calls OnLevelReached
 * at each full bar and Finish at its end, which hides the popup and runs the callback. Parts may
 * be missing, so their pointers are checked before use and the matching animation is left out.
 */
#include "fishing/PopupExpFillbar.h"

#include <algorithm>
#include <string>

#include "core/CompositeFormat.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace {

template <class T>
T* FindPart(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* FindPath(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

// Without a localization service the English text is used.
std::string LevelText(int level) {
    auto* loc = LocalizationService::Instance();
    return loc ? loc->Translate("level", level) : StringFormat("Level {0}", level);
}

void Kill(tween::SequencePtr& s) {
    if (s) s->Kill();
    s.reset();
}

}  // namespace

void PopupExpFillbar::OnInit() {
    UIWidget::OnInit();
    engine::Transform& root = GetTransform();
    bannerLevelText = FindPart<ui::Text>(root, "Level");
    if (engine::Transform* s = root.FindBreadthFirst("Slider")) {
        sliderRect = s->GetGameObject().GetComponent<ui::RectTransform>();
        slider = s->GetGameObject().GetComponent<ui::Slider>();
        // Remembered before SetAndShow moves the slider, so shifts start from this place instead
        // of adding up.
        if (auto* rt = sliderRect.Get()) sliderInitPosition = rt->AnchoredPosition();
    }
    fakeFilledBar = FindPart<ui::Image>(root, "FakeFilledBar");
    handleVFX = FindPart<ui::Image>(root, "Handle");
    levelBannerGroup = FindPart<ui::CanvasGroup>(root, "LevelUpBanner");
    gainedXPText = FindPart<ui::Text>(root, "GainedXP");
    gainedXPTextTransform = FindPart<ui::RectTransform>(root, "GainedXP");
    sliderBackground = FindPath(root, "Content/Slider/Background");
    sliderLevelBackground = FindPath(root, "Content/Slider/BackgroundLevel");
    if (auto* g = sliderLevelBackground.Get()) sliderLevelText = g->GetComponentInChildren<ui::Text>(true);
}

void PopupExpFillbar::OnDestroy() {
    // The tweens were given plain pointers to the parts, so they must not run on once the popup is
    // gone.
    Kill(barFillSequence);
    Kill(newLevelReachSequence);
    Kill(gainedXPSequence);
    UIWidget::OnDestroy();
}

void PopupExpFillbar::OnUpdate() { UIWidget::OnUpdate(); }

void PopupExpFillbar::Hide(bool skipAnimation) {
    // Read before the base call, which may change it. A popup that wasn't visible isn't destroyed
    // here, and hiding_ keeps a second Hide from scheduling another destruction.
    const bool wasVisible = IsVisible();
    UIWidget::Hide(skipAnimation);
    if (!wasVisible || hiding_) return;
    hiding_ = true;
    // Gone once hidden: at once, or when the hide animation has run.
    engine::Ref<PopupExpFillbar> self(this);
    auto destroy = [self] {
        if (auto* p = self.Get()) engine::Destroy(&p->GetGameObject());
    };
    if (GetGameObject().ActiveSelf())
        runningAnimations.push_back(tween::DelayedCall(0.3f, destroy, false));
    else
        destroy();
}

void PopupExpFillbar::SetGlow(engine::Color c) {
    if (auto* h = handleVFX.Get()) h->color = c;
}

void PopupExpFillbar::SetAndShow(int currentLevel, float currentNormalizeValue, int nextLevel, float endNormalizeValue,
                                 int gainedXP) {
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(currentNormalizeValue);
    if (auto* f = fakeFilledBar.Get()) f->GetGameObject().SetActive(false);
    if (auto* t = bannerLevelText.Get()) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorShadow);
        t->SetText(LevelText(currentLevel));
    }
    if (auto* t = sliderLevelText.Get()) t->SetText(StringFormat("Lv {0}", currentLevel));
    SetGlow(HANDLE_VFX_COLOR_FADED);
    // Two layouts: a level gain shows the banner and leaves the slider in its place; any other
    // gain hides the banner, moves the slider by 86 in y and shows the short level text.
    const bool rises = nextLevel > currentLevel;
    if (auto* g = levelBannerGroup.Get()) g->alpha = rises ? 1.0f : 0.0f;
    if (auto* g = sliderBackground.Get()) g->SetActive(rises);
    if (auto* g = sliderLevelBackground.Get()) g->SetActive(!rises);
    if (auto* rt = sliderRect.Get())
        rt->SetAnchoredPosition(rises ? sliderInitPosition : sliderInitPosition + engine::Vector2{0, 86});
    PlayGainedXPAnimation(gainedXP);
    PlayBarFillAnimation(currentLevel, currentNormalizeValue, nextLevel, endNormalizeValue);
}

void PopupExpFillbar::PlayGainedXPAnimation(int gainedXP) {
    Kill(gainedXPSequence);
    ui::Text* text = gainedXPText.Get();
    ui::RectTransform* rt = gainedXPTextTransform.Get();
    if (!text || !rt) return;
    text->SetText(StringFormat("+ {0} XP", gainedXP));
    const engine::Vector2 place = rt->AnchoredPosition();
    // Starts 30 to the left and transparent. From 0.4 s to 1.65 s it slides in and appears, rests
    // until 2 s, then drifts 8 past its place and fades out by 2.5 s.
    rt->SetAnchoredPosition(place - engine::Vector2{30, 0});
    engine::Color c = text->color;
    c.a = 0;
    text->color = c;
    auto s = tween::NewSequence();
    s->Insert(0.4f, ui::FadeTo(text, 1, 1.25f)->SetEase(tween::Ease::OutQuint).shared_from_this());
    s->Insert(0.4f, ui::AnchorPosXTo(rt, place.x, 1.25f)->SetEase(tween::Ease::OutQuint).shared_from_this());
    s->Insert(2.0f, ui::FadeTo(text, 0, 0.5f)->SetEase(tween::Ease::InQuint).shared_from_this());
    s->Insert(2.0f, ui::AnchorPosXTo(rt, place.x + 8, 0.5f)->SetEase(tween::Ease::InQuint).shared_from_this());
    gainedXPSequence = s;
}

void PopupExpFillbar::PlayBarFillAnimation(int currentLevel, float from, int nextLevel, float to) {
    Kill(barFillSequence);
    ui::Slider* bar = slider.Get();
    auto s = tween::NewSequence();
    s->AppendInterval(0.5f);
    if (ui::Image* glow = handleVFX.Get())
        s->Insert(0.12f, ui::ColorTo(glow, HANDLE_VFX_COLOR, 0.35f)->SetEase(tween::Ease::OutCubic).shared_from_this());
    engine::Ref<PopupExpFillbar> self(this);
    if (bar) {
        // The time follows the part of the first bar still to fill and is reused for each further
        // level: from = 0.4 gives 0.6 * 1.15 = 0.69 s. The floor of 0.1 gives a nearly full bar at
        // least 0.115 s.
        const float perLevel = std::max(0.1f, 1 - from) * BASE_FILL_DURATION;
        // One full fill per gained level: from 3 to 5 it runs for 4 and 5, emptying the bar and
        // announcing the level after each. Without a level gain just the last fill plays.
        for (int level = currentLevel + 1; level <= nextLevel; ++level) {
            s->Append(ui::SliderValueTo(bar, 1, perLevel)->SetEase(tween::Ease::OutQuad).shared_from_this());
            s->AppendCallback([self, level] {
                if (auto* p = self.Get()) {
                    if (auto* b = p->slider.Get()) b->SetValueWithoutNotify(0);
                    p->OnLevelReached(level);
                }
            });
        }
        auto fill = ui::SliderValueTo(bar, to, BASE_END_FILL_DURATION);
        fill->SetEase(tween::Ease::OutCubic);
        // Keeps the handle's glow off until the bar reaches 0.08.
        fill->OnUpdate([self] {
            if (auto* p = self.Get())
                if (auto* b = p->slider.Get())
                    p->SetGlow(b->Value() < 0.08f ? HANDLE_VFX_COLOR_FADED : HANDLE_VFX_COLOR);
        });
        s->Append(fill);
    }
    if (ui::Image* glow = handleVFX.Get())
        s->Append(ui::ColorTo(glow, HANDLE_VFX_COLOR_FADED, 0.25f)->SetEase(tween::Ease::OutCubic).shared_from_this());
    s->AppendInterval(0.75f);
    // Appended outside the bar check, so a popup without a slider still finishes and calls back.
    s->AppendCallback([self] {
        if (auto* p = self.Get()) p->Finish();
    });
    barFillSequence = s;
}

void PopupExpFillbar::Finish() {
    Hide(false);
    // Moved to a local and cleared before the call, so it runs at most once even if the callback
    // leads back here or sets a new one.
    auto callback = std::move(onFinishCallback);
    onFinishCallback = nullptr;
    if (callback) callback();
}

void PopupExpFillbar::OnLevelReached(int level) {
    // A level can fill in 0.69 s while this effect lasts 1.3 s, so a running one is brought to its
    // end first; otherwise the new scales would start from a halfway value.
    if (newLevelReachSequence) {
        newLevelReachSequence->Complete();
        Kill(newLevelReachSequence);
    }
    ui::Image* flash = fakeFilledBar.Get();
    // An earlier run leaves the flash enlarged, transparent and inactive, so all three are put
    // back.
    if (flash) {
        flash->GetTransform().SetLocalScale({1, 1, 1});
        engine::Color c = flash->color;
        c.a = 1;
        flash->color = c;
        flash->GetGameObject().SetActive(true);
    }
    for (auto& p : levelUpParticles)
        if (auto* g = p.Get()) g->SetActive(true);
    auto s = tween::NewSequence();
    if (ui::CanvasGroup* banner = levelBannerGroup.Get()) {
        engine::Transform* bt = &banner->GetTransform();
        s->Append(tween::LocalScale(bt, 1.2f, 0.35f));
        s->Append(ui::FadeTo(banner, 1, 0.11f)->SetEase(tween::Ease::InOutSine).shared_from_this());
        s->Insert(1.0f, tween::LocalScale(bt, 1.0f, 0.3f));
    }
    if (flash) {
        engine::Ref<ui::Image> f(flash);
        s->Insert(0, tween::LocalScale(&flash->GetTransform(), engine::Vector3{1.5f, 2.5f, 1}, 0.75f));
        s->Insert(0, ui::FadeTo(flash, 0, 0.75f));
        s->InsertCallback(0.75f, [f] {
            if (auto* i = f.Get()) i->GetGameObject().SetActive(false);
        });
    }
    if (ui::Text* text = bannerLevelText.Get()) {
        engine::Transform* tt = &text->GetTransform();
        engine::Ref<ui::Text> t(text);
        s->Insert(0.35f, tween::LocalScale(tt, 1.25f, 0.2f));
        // The number changes at 0.65 s while the text is at its largest, between growing (0.35 to
        // 0.55 s) and shrinking (1 to 1.3 s).
        s->InsertCallback(0.65f, [t, level] {
            if (auto* x = t.Get()) x->SetText(LevelText(level));
        });
        s->Insert(1.0f, tween::LocalScale(tt, 1.0f, 0.3f));
    }
    newLevelReachSequence = s;
    if (Singleton<AudioManager>::HasInstance())
        if (auto* audio = AudioManager::Instance()) audio->Play("Sounds/SFX/SFX_FishingLevelUp", AudioType::Effect);
    PlayHaptic(haptics::HapticType::MediumImpact);
}
