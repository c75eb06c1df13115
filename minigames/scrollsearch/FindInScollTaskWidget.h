#pragma once
// Scroll search: drag a microscope-like view over scattered elements until the one shown in
// the target frame comes within snapDistance of the view's centre; a detector loop tells how
// near it is. The view then glides onto it and the step completes.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/pieces/HaltonSequence.h"

class FindInScollTaskWidget : public LocalTaskWidget, public ui::IPointerDownHandler {
public:
    int numberOfElements = 0;
    float snapDistance = 100;
    bool useSpawnPoints = false;
    bool hideByDistance = false;
    float visionRadius = 50;
    engine::Ref<ui::ScrollRect> scrollView;
    HaltonSequence positionGenerator;
    std::vector<engine::Ref<ui::Image>> elementImages;
    std::vector<engine::Ref<ui::RectTransform>> spawns;
    std::vector<engine::Ref<ui::RectTransform>> occupiedSpawns;
    engine::Ref<ui::Image> requieredElementImage;
    engine::Ref<ui::Image> targetElementImage;
    bool isCompleted = false, isReady = false;
    std::string nearLoopSFX = "SFX_DetectorNearLoop";
    std::string mediumLoopSFX = "SFX_DetectorMediumLoop";
    std::string farLoopSFX = "SFX_DetectorFarLoop";
    std::string onClickSFX = "SFX_MicroscopeZoom";
    std::string onMatchSFX;
    std::string stepDoneSFX = "SFX_MinigameStepDone";
    std::string currentLoopSFXName;
    engine::Ref<audio::AudioSource> currentLoop;

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnTriggerScrollValueChange(engine::Vector2 value);

    engine::Vector2 GetRandomPosition();
    engine::Vector2 GetRequiredElementNormalizedPos() const;
    bool CheckDistanceToRequieredElement(engine::Vector2 value);
    void SetDetectorSFXLoop(const std::string& name);
    void FadeObjectsByDistance();
    static engine::Rect TransformBoundsTo(const ui::RectTransform* source, const engine::Transform& target);
    static engine::Vector2 NormalizeScrollDistance(const ui::ScrollRect& scrollRect, engine::Vector2 distance);
    void SnapToRequieredElement();
    void TryKillCurrentLoopSFX();
    // Distance of an element from the view's centre, in the scroll view's local units.
    float DistanceFromCentre(const ui::Image& element) const;

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle arming_;
    tween::TweenPtr snap_;
    int valueListener_ = -1;
};
