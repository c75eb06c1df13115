/*
 * Runs the scroll search step from placing the elements to the final glide. Opening scatters the
 * elements, picks one as the target, copies its sprite to the target frame and arms the step after
 * a short delay. From then on the scroll view's change event drives everything: it measures the
 * target's distance from the centre, picks the detector loop, fades the elements and, once armed
 * and close enough, locks the view and starts the snap tween. The tween's end reports the task as
 * completed.
 */
#include "minigames/scrollsearch/FindInScollTaskWidget.h"

#include <algorithm>
#include <cmath>

#include "core/HapticsService.h"
#include "core/ImageExtensions.h"
#include "core/TimeManager.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "tasks/TaskSound.h"

namespace {

constexpr const char* kDetectorSoundRoot = "Sounds/SFX/";
// Seconds after opening during which a match is ignored, so the view's starting position cannot
// finish the step by itself.
constexpr float kArmingDelay = 0.5f;
constexpr float kSnapTime = 0.3f;
// Share of the content that generated positions use, which keeps elements away from its border.
constexpr float kSpread = 0.75f;

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

}  // namespace

// Finds its parts by object name, so renaming them in a template leaves the matching references
// empty. The scroll listener holds a Ref to the widget and checks it on each call, because the
// event may outlive the widget.
void FindInScollTaskWidget::OnSetup() {
    positionGenerator = HaltonSequence{};
    engine::Transform& root = GetTransform();
    if (auto* t = TransformExtensions::FindRecursive(&root, "ScrollView"))
        scrollView = engine::Ref<ui::ScrollRect>(t->GetGameObject().GetComponent<ui::ScrollRect>());
    if (auto* t = TransformExtensions::FindRecursive(&root, "ElementsToFind"))
        for (ui::Image* image : t->GetGameObject().GetComponentsInChildren<ui::Image>(true))
            if (&image->GetGameObject() != &t->GetGameObject()) elementImages.emplace_back(image);
    if (auto* t = TransformExtensions::FindRecursive(&root, "ElementTargetImage"))
        targetElementImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
    engine::Ref<FindInScollTaskWidget> self(this);
    if (auto* view = scrollView.Get())
        valueListener_ = view->onValueChanged.AddListener([self](engine::Vector2 v) {
            if (auto* w = self.Get()) w->OnTriggerScrollValueChange(v);
        });
    if (useSpawnPoints)
        if (auto* t = TransformExtensions::FindRecursive(&root, "SpawnPoints"))
            for (ui::RectTransform* rt : t->GetGameObject().GetComponentsInChildren<ui::RectTransform>(true))
                if (&rt->GetGameObject() != &t->GetGameObject()) spawns.emplace_back(rt);
    // Caps the count at the images found; with 8 images and a setting of 6, OnOpen uses the first
    // 6 and hides the rest.
    numberOfElements = std::min(numberOfElements, static_cast<int>(elementImages.size()));
}

void FindInScollTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    isReady = false;
    if (useSpawnPoints) {
        // Points taken in the previous opening go back to the pool before anything is placed,
        // otherwise it would run dry after a few openings.
        spawns.insert(spawns.end(), occupiedSpawns.begin(), occupiedSpawns.end());
        occupiedSpawns.clear();
    }
    positionGenerator.Reset();
    // The upper bound is exclusive, so the result is a valid index. With no elements, -1 matches
    // no index and no target is chosen.
    const int required = numberOfElements > 0 ? GetEngine().GetRandom().Range(0, numberOfElements) : -1;
    ui::ScrollRect* view = scrollView.Get();
    if (view) view->horizontal = view->vertical = true;
    isCompleted = false;
    requieredElementImage = {};
    for (size_t i = 0; i < elementImages.size(); ++i) {
        ui::Image* image = elementImages[i].Get();
        if (!image) continue;
        if (static_cast<int>(i) >= numberOfElements) {
            image->GetGameObject().SetActive(false);
            continue;
        }
        image->GetGameObject().SetActive(true);
        if (auto* rt = image->GetRectTransform()) rt->SetAnchoredPosition(GetRandomPosition());
        if (static_cast<int>(i) == required) {
            requieredElementImage = elementImages[i];
            if (auto* target = targetElementImage.Get()) target->sprite = image->sprite;
        }
    }
    if (view) {
        if (!useSpawnPoints) {
            // Needs the elements already placed, since it reads the target's position. The view
            // starts at the mirrored point: a target at (0.2, 0.7) gives a start at (0.8, 0.3).
            const engine::Vector2 p = GetRequiredElementNormalizedPos();
            view->SetNormalizedPosition({1 - p.x, 1 - p.y});
        } else if (!spawns.empty()) {
            view->SetNormalizedPosition(GetRandomPosition());
        }
    }
    engine::Ref<FindInScollTaskWidget> self(this);
    if (TimeManager* time = TimeManager::Instance()) {
        time->Stop(arming_);  // a delay of an earlier opening must not arm this one
        // Until the delay ends, scrolling already changes the loop and the fading but cannot
        // complete the step.
        arming_ = time->Delay(
            [self] {
                if (auto* w = self.Get()) w->isReady = true;
            },
            kArmingDelay);
    }
}

void FindInScollTaskWidget::OnClose() { TryKillCurrentLoopSFX(); }

void FindInScollTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    TryKillCurrentLoopSFX();
}

void FindInScollTaskWidget::OnDestroy() {
    // The tween and the listener both lead back to this widget, so they are ended with it.
    if (snap_ && snap_->IsActive()) snap_->Kill(false);
    if (auto* view = scrollView.Get()) view->onValueChanged.RemoveListener(valueListener_);
    LocalTaskWidget::OnDestroy();
    TryKillCurrentLoopSFX();
}

void FindInScollTaskWidget::OnPointerDown(ui::PointerEventData&) {
    if (isCompleted || onClickSFX.empty()) return;
    // The clip name gets a number from 1 to 4, for example SFX_MicroscopeZoom3, so the sound
    // varies between presses.
    TaskSound::Play(kDetectorSoundRoot + onClickSFX + std::to_string(GetEngine().GetRandom().Range(1, 5)));
}

engine::Vector2 FindInScollTaskWidget::GetRandomPosition() {
    if (useSpawnPoints && !spawns.empty()) {
        const int i = GetEngine().GetRandom().Range(0, static_cast<int>(spawns.size()));
        // Copied before the erase, which would leave a reference into the vector dangling. Moving
        // the point to occupiedSpawns keeps two elements from sharing it within one opening.
        engine::Ref<ui::RectTransform> point = spawns[static_cast<size_t>(i)];
        spawns.erase(spawns.begin() + i);
        occupiedSpawns.push_back(point);
        return point.Get() ? point->AnchoredPosition() : engine::Vector2{0, 0};
    }
    // Also reached when the spawn points have run out. For a content width of 1800, h.x of 0 gives
    // -675 and 1 gives 675. Without content the rectangle is empty and the result is the origin.
    positionGenerator.Increment();
    const engine::Vector3 h = positionGenerator.currentPosition;
    ui::ScrollRect* view = scrollView.Get();
    ui::RectTransform* content = view ? view->content.Get() : nullptr;
    const engine::Rect r = content ? content->GetRect() : engine::Rect{};
    return {kSpread * (h.x * r.width - r.width / 2), kSpread * (h.y * r.height - r.height / 2)};
}

void FindInScollTaskWidget::OnTriggerScrollValueChange(engine::Vector2 value) {
    if (isCompleted) return;
    // Checked before isReady, because this call also updates the detector sound and the fading.
    const bool within = CheckDistanceToRequieredElement(value);
    if (!within || !isReady) return;
    // Set before the snap starts: the tween moves the same scroll view, and its change events must
    // stop at the first line of this method.
    isCompleted = true;
    if (auto* view = scrollView.Get()) {
        // Inertia and dragging are switched off so that neither competes with the tween. The
        // tween's end restores inertia; dragging returns with the next OnOpen.
        view->inertia = false;
        view->horizontal = view->vertical = false;
    }
    SnapToRequieredElement();
}

float FindInScollTaskWidget::DistanceFromCentre(const ui::Image& element) const {
    const ui::ScrollRect* view = scrollView.Get();
    if (!view) return 0;
    // Measuring in the scroll view's local space keeps snapDistance and visionRadius independent
    // of the scale of the view's parents.
    const engine::Vector3 local = view->GetTransform().InverseTransformPoint(element.GetTransform().Position());
    return std::sqrt(local.x * local.x + local.y * local.y);
}

bool FindInScollTaskWidget::CheckDistanceToRequieredElement(engine::Vector2) {
    const ui::Image* required = requieredElementImage.Get();
    if (!required) return false;
    const float d = DistanceFromCentre(*required);
    // The bands are multiples of snapDistance. With 100, the near loop plays up to 200, the medium
    // one up to 400 and the far one beyond, while a match needs less than 100.
    if (d <= 2 * snapDistance)
        SetDetectorSFXLoop(nearLoopSFX);
    else if (d <= 4 * snapDistance)
        SetDetectorSFXLoop(mediumLoopSFX);
    else
        SetDetectorSFXLoop(farLoopSFX);
    if (hideByDistance) FadeObjectsByDistance();
    return d < snapDistance;
}

void FindInScollTaskWidget::SetDetectorSFXLoop(const std::string& name) {
    // Scroll events arrive in quick succession; without this check the loop would restart on each
    // of them.
    if (name == currentLoopSFXName) return;
    TryKillCurrentLoopSFX();
    currentLoopSFXName = name;
    currentLoop = TaskSound::PlayLooping(kDetectorSoundRoot + name);
}

void FindInScollTaskWidget::TryKillCurrentLoopSFX() {
    if (currentLoop.Get()) TaskSound::Stop(currentLoop);
    currentLoop = {};
    // Clearing the name lets the next scroll event start a loop again, even in the same band as
    // before.
    currentLoopSFXName.clear();
}

void FindInScollTaskWidget::FadeObjectsByDistance() {
    const float r = visionRadius;
    for (auto& ref : elementImages) {
        ui::Image* image = ref.Get();
        if (!image) continue;
        const float d = DistanceFromCentre(*image);
        // Fully visible up to 2r, then a linear fade to nothing at 3r. With r of 50, distance 100
        // gives 1, 125 gives 0.5 and 150 gives 0. A radius of 0 avoids the division and shows just
        // an element exactly at the centre.
        ImageExtensions::SetAlpha(*image, r > 0 ? std::clamp(1 - (d - 2 * r) / r, 0.0f, 1.0f) : (d <= 0 ? 1.0f : 0.0f));
    }
}

engine::Rect FindInScollTaskWidget::TransformBoundsTo(const ui::RectTransform* source,
                                                      const engine::Transform& target) {
    if (!source) return {};
    const auto corners = source->GetWorldCorners();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first corner seeds all four limits, since starting from 0 would stretch the box to the
    // target's origin.
    for (size_t i = 0; i < corners.size(); ++i) {
        const engine::Vector3 p = target.InverseTransformPoint(corners[i]);
        if (i == 0 || p.x < minX) minX = p.x;
        if (i == 0 || p.y < minY) minY = p.y;
        if (i == 0 || p.x > maxX) maxX = p.x;
        if (i == 0 || p.y > maxY) maxY = p.y;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

engine::Vector2 FindInScollTaskWidget::NormalizeScrollDistance(const ui::ScrollRect& scrollRect,
                                                               engine::Vector2 distance) {
    const ui::RectTransform* viewport = scrollRect.viewport.Get();
    if (!viewport) viewport = scrollRect.GetGameObject().GetComponent<ui::RectTransform>();
    if (!viewport) return {0, 0};
    const engine::Rect content = TransformBoundsTo(scrollRect.content.Get(), viewport->GetTransform());
    const engine::Rect view = viewport->GetRect();
    // The span is how far the content can travel. Where it is 0 the axis cannot scroll, and the
    // result is 0 instead of a division by zero.
    const float spanX = content.width - view.width, spanY = content.height - view.height;
    return {spanX != 0 ? distance.x / spanX : 0.0f, spanY != 0 ? distance.y / spanY : 0.0f};
}

engine::Vector2 FindInScollTaskWidget::GetRequiredElementNormalizedPos() const {
    const ui::ScrollRect* view = scrollView.Get();
    if (!view) return {0, 0};
    const ui::RectTransform* viewport = view->viewport.Get();
    if (!viewport) viewport = view->GetGameObject().GetComponent<ui::RectTransform>();
    const ui::Image* required = requieredElementImage.Get();
    if (!viewport || !required) return view->NormalizedPosition();
    // Example with 1800 units of content in a 600 unit view, a span of 1200: a target 300 to the
    // right of the centre gives an offset of -300, or -0.25 normalised, so a position of 0.5
    // becomes 0.75. The clamp keeps the result within the reach of the scroll view.
    const engine::Vector2 offset =
        Centre(viewport->GetRect()) - Centre(TransformBoundsTo(required->GetRectTransform(), viewport->GetTransform()));
    const engine::Vector2 now = view->NormalizedPosition();
    const engine::Vector2 d = NormalizeScrollDistance(*view, offset);
    return {std::clamp(now.x - d.x, 0.0f, 1.0f), std::clamp(now.y - d.y, 0.0f, 1.0f)};
}

void FindInScollTaskWidget::SnapToRequieredElement() {
    const engine::Vector2 target = GetRequiredElementNormalizedPos();
    if (!onMatchSFX.empty()) TaskSound::Play(kDetectorSoundRoot + onMatchSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
    engine::Ref<FindInScollTaskWidget> self(this);
    auto get = [self] {
        auto* w = self.Get();
        return w && w->scrollView.Get() ? w->scrollView->NormalizedPosition() : engine::Vector2{0, 0};
    };
    auto set = [self](engine::Vector2 v) {
        if (auto* w = self.Get(); w && w->scrollView.Get()) w->scrollView->SetNormalizedPosition(v);
    };
    if (snap_ && snap_->IsActive()) snap_->Kill(false);
    snap_ = tween::To<engine::Vector2>(get, set, target, kSnapTime);
    // OutBack runs a little past the target and settles back onto it.
    snap_->SetEase(tween::Ease::OutBack);
    snap_->OnComplete([self] {
        auto* w = self.Get();
        if (!w) return;
        if (auto* view = w->scrollView.Get()) {
            view->inertia = true;
            // Inertia is back on by now, so remaining velocity is cleared to keep the view resting
            // on the target.
            view->StopMovement();
        }
        TaskSound::Play(kDetectorSoundRoot + w->stepDoneSFX);
        w->CompletedTask();
    });
}
