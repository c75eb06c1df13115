/*
 * Drives the look of one slice through dirty flags: SetIndex and SetHover record state and raise a
 * flag, and the next OnUpdate turns that into a rotation, a scale tween or a background change.
 * OnInit captures the default background look. The first OnHover measures the resting scale, which
 * later hovers and the press animation build on. A completed press animation drops the hover
 * through the same flag path.
 */
#include "ui/radial/RadialMenuEntry.h"

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "ui/radial/RadialLayoutGroup.h"
#include "ui/radial/RadialMenu.h"

namespace {
constexpr float kHoverGrowth = 0.05f;
constexpr float kPressShrink = 0.1f;
constexpr float kAnimationSeconds = 0.2f;
}  // namespace

void RadialMenuEntry::OnInit() {
    UIComponentOf::OnInit();
    background = GetGameObject().GetComponentInChildren<ui::Image>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "Icon"); t && t != &GetTransform())
        icon = t->GetGameObject().GetComponent<ui::Image>();
    if (ui::Image* i = icon.Get()) defaulIcon = i->sprite;
    if (ui::Image* b = background.Get()) {
        defaultBackground = b->sprite;
        defaultBackgroundColor = b->GetColor();
    }
}

ui::RectTransform* RadialMenuEntry::SliceRect() const { return ui::GetRectTransform(*this); }

void RadialMenuEntry::SetIndex(RadialMenu* menu, int entryIndex) {
    parent = engine::Ref<RadialMenu>(menu);
    index = entryIndex;
    MarkDirty(RadialMenuEntryFlags::Layout);
}

void RadialMenuEntry::SetHover(bool hover) {
    isHover = hover;
    MarkDirty(RadialMenuEntryFlags::Hover);
}

// Not a pure query: once the resting scale has been measured, each call also snaps the slice to
// it. A slice without a rect reports false.
bool RadialMenuEntry::IsInteractable() {
    ui::RectTransform* rt = SliceRect();
    if (!rt) return false;
    if (isScaleSetup) rt->SetLocalScale(engine::Vector3::One() * baseScale);
    return interactuable;
}

void RadialMenuEntry::TriggerOnSelected() {
    if (onSelected) {
        auto callback = onSelected;  // the callback may replace it
        callback();
    }
    // The callback may have destroyed this slice, so nothing below runs unless it is still alive.
    if (!IsAlive()) return;
    if (selectedSequence) selectedSequence->Kill(false);
    // The tween callbacks run later, so they hold a Ref that yields null once the slice is gone.
    engine::Ref<RadialMenuEntry> self(this);
    auto shrink = tween::LocalScale(&GetTransform(), baseScale - kPressShrink, kAnimationSeconds);
    shrink->SetEase(tween::Ease::OutCubic);
    auto seq = tween::NewSequence();
    // With a base scale of 1 the slice shrinks to 0.9 in 0.2 s and returns to 1 in another 0.2 s.
    seq->Append(shrink).Append(tween::LocalScale(&GetTransform(), baseScale, kAnimationSeconds));
    seq->SetTarget(&GetTransform());
    seq->SetAliveCheck([self] { return self.Get() != nullptr; });
    seq->OnComplete([self] {
        if (RadialMenuEntry* e = self.Get()) {
            e->selectedSequence.reset();
            e->SetHover(false);
        }
    });
    selectedSequence = seq;
}

void RadialMenuEntry::OnEnable() {
    if (isScaleSetup)
        if (ui::RectTransform* rt = SliceRect()) rt->SetLocalScale(engine::Vector3::One() * baseScale);
    if (ui::Image* b = background.Get()) b->sprite = defaultBackground;
    MarkDirty();
}

void RadialMenuEntry::OnDisable() {
    if (isScaleSetup) return;
    if (selectedSequence) selectedSequence->Kill(false);
    selectedSequence.reset();
    if (ui::RectTransform* rt = SliceRect()) rt->SetLocalScale(engine::Vector3::One() * baseScale);
}

void RadialMenuEntry::OnDestroy() {
    UIComponentOf::OnDestroy();
    if (hoverTween) hoverTween->Kill(false);
    if (selectedSequence) selectedSequence->Kill(false);
}

void RadialMenuEntry::OnUpdate() {
    UIComponentOf::OnUpdate();
    if (!IsDirty()) return;
    if (IsDirty(RadialMenuEntryFlags::Layout)) OnUpdateLayout();
    if (IsDirty(RadialMenuEntryFlags::Data)) OnUpdateData();
    if (IsDirty(RadialMenuEntryFlags::Hover)) OnHover();
    MarkClean();
}

void RadialMenuEntry::OnUpdateLayout() {
    RadialMenu* menu = parent.Get();
    // Without a menu or children the angle stays as it was; OnUpdate clears the flag regardless,
    // so Layout must be marked again to retry.
    if (!menu) return;
    const int children = menu->GetTransform().ChildCount();
    if (children <= 0) return;
    const RadialLayoutGroup* layout = menu->LayoutGroup();
    const float start = layout ? layout->startAngle : 0.0f;
    // The sector width comes from the menu's child count, not from its list of entries. With 8
    // children, a start angle of 0 and index 2 this gives 45 * 2 - 45 = 45 degrees.
    const float angle = start + (360.0f / static_cast<float>(children)) * static_cast<float>(index) - 45.0f;
    GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, angle));
    // The opposite local turn cancels the slice's own, keeping the icon upright.
    if (ui::Image* i = icon.Get()) i->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -angle));
}

void RadialMenuEntry::OnHover() {
    float target = baseScale;
    if (!isScaleSetup) {
        // Must be read before the first hover tween changes the scale, or the growth would become
        // part of the resting size.
        baseScale = GetTransform().LocalScale().x;
        target = baseScale;
        isScaleSetup = true;
    }
    if (hoverTween) hoverTween->Kill(false);
    if (isHover) {
        hoverTween = tween::LocalScale(&GetTransform(), target + kHoverGrowth, kAnimationSeconds);
        if (ui::Image* b = background.Get()) {
            b->sprite = highlightBackground;
            b->SetColor(highlightBackgroundColor);
        }
    } else {
        auto t = tween::LocalScale(&GetTransform(), target, kAnimationSeconds);
        t->SetEase(tween::Ease::OutCubic);
        hoverTween = t;
        if (ui::Image* b = background.Get()) b->SetColor(defaultBackgroundColor);
    }
}
