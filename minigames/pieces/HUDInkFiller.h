#pragma once
// The ink bottle: dragged by its drag piece; while it pours it tilts, draws its ink stream in,
// then drops ink every frame until it is told to stop, and it cannot be dragged again until the
// pointer has been lifted.
#include <functional>
#include <memory>

#include "minigames/pieces/ListenerList.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/drag/HUDDraggeableItem.h"

class HUDInkWell;

class HUDInkFiller : public engine::Component {
public:
    static constexpr const char* START_POUR_SFX = "Sounds/SFX/Minigames/Mansion/SFX_PourInkStart";
    static constexpr const char* POUR_INK_LOOP = "Sounds/SFX/Minigames/Mansion/SFX_PourInkLoop";
    static constexpr const char* kCompletionValue = "_CompletionValue";

    float dropAngle = 45;
    engine::Ref<engine::GameObject> startVFX;
    engine::Ref<engine::GameObject> endVFX;
    bool isPouringInk = false;
    bool isDroppingInk = false;
    bool isInitalized = false;
    bool shouldReleasePointer = false;
    bool canDrag = false;
    engine::Ref<audio::AudioSource> pourInkLoop;
    engine::RoutineHandle startPourSFX;
    engine::Ref<HUDDraggeableItem> dragComponent;
    engine::Ref<ui::Image> inkBodyRenderer;
    engine::Ref<ui::RectTransform> rectTransform;
    engine::Ref<ui::RectTransform> inkBodyRect;
    tween::TweenPtr rotateTween;
    tween::TweenPtr renderInkStream;

    int AddOnDraging(std::function<void()> l) { return onDraging_.Add(std::move(l)); }
    void RemoveOnDraging(int id) { onDraging_.Remove(id); }
    int AddOnDropInk(std::function<void()> l) { return onDropInk_.Add(std::move(l)); }
    void RemoveOnDropInk(int id) { onDropInk_.Remove(id); }

    // Once (also at creation).
    void Initialize();
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    void SetCanDrag(bool value);
    void SetShouldReleasePointer(bool value);
    void StartInkPour();
    void StopInkPour();
    void SetInkStreamHeight(const HUDInkWell& inkWell);
    void OnFillingInkWell(const HUDInkWell& inkWell) { SetInkStreamHeight(inkWell); }
    void ResetInkFiller();
    // The stream's shader value, 0 without a material.
    float CompletionValue() const;

protected:
    void OnCreate() override { Initialize(); }
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyDrag();
    void DisplayInkStream();
    void HideInkStream();
    // The stream's shader value from where it is to `end` over the stream time, then onDone.
    tween::TweenPtr TweenStream(float end, std::function<void(HUDInkFiller&)> onDone);
    void PlayPourInkSFX();
    void TryKillInkPourSFX();
    void SetCompletionValue(float v);
    void RotateTo(float z, bool thenDisplay);
    static void KillTween(tween::TweenPtr& t);
    static void SetShown(engine::Ref<engine::GameObject>& g, bool shown);
    engine::Routine PourSound();

    ListenerList<> onDraging_;
    ListenerList<> onDropInk_;
    int dragId_ = 0;
    float streamValue_ = 0;
};
