/*
 * Declares three kinds of step behind the HUDSabotageSubTask interface, a head-specific variant of
 * the drag step, and the clickable piece used by the candle step. Containers, targets and effects
 * are assigned from outside before Init, which fills the lists and cached components. Counters and
 * flags then change with enabling, resetting and player input. The hold step has no completion
 * path of its own and reaches the widget through OnHeld.
 */
#pragma once
// The steps of the ritual repair: drag the heads onto the altar, light every candle, then hold
// the stirring stick (its press and release are the repair's held and released reports).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/drag/HUDDraggeableItem.h"
#include "tasks/sabotage/HUDSabotageSubTask.h"

class HUDDragObjectsToPositionSubtask : public HUDSabotageSubTask {
public:
    engine::Ref<engine::Transform> objectsContainer;
    engine::Ref<ui::RectTransform> targetPosition;
    // Largest accepted distance between the positions of item and target, limit included.
    float dragTreshold = 30;
    // Compared with the size of draggeables to detect the end of the step; ResetSubTask sets it
    // back to 0.
    int draggedCount = 0;
    std::vector<engine::Ref<HUDDraggeableItem>> draggeables;

    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;
    void OnItemRelease(HUDDraggeableItem& item);
    virtual void ItemDraggedSuccessful(HUDDraggeableItem& item);

private:
    // Each entry pairs an item with the id its AddOnRelease returned, since RemoveOnRelease needs
    // that id on the same item.
    std::vector<std::pair<engine::Ref<HUDDraggeableItem>, int>> subscriptions_;
};

class HUDRitualHeadDragSubTask : public HUDDragObjectsToPositionSubtask {
public:
    static constexpr const char* DROP_SFX = "Sounds/SFX/Minigames/Mansion/SFX_RitualDropItem";
    engine::Ref<engine::GameObject> vfxObject;

    void ResetSubTask() override;
    void ItemDraggedSuccessful(HUDDraggeableItem& item) override;
};

class HUDOneClickTask : public engine::Component, public ui::IPointerClickHandler {
public:
    bool canTrigger = false;
    engine::Ref<engine::GameObject> clickVFX;
    engine::Ref<ui::Image> image;
    engine::Color highlightColor = engine::Color::White();
    std::string clickSFX;
    // Holds one listener; the candle step sets it on enable and clears it on disable.
    std::function<void(HUDOneClickTask&)> OnClicked;

    void Init();
    void OnTriggerClick();
    void SetCanTrigger(bool value);
    void SetHighlight(bool value);
    void ResetClickable();
    void OnPointerClick(ui::PointerEventData&) override { OnTriggerClick(); }
};

class HUDLightCandlesSabotageSubtask : public HUDSabotageSubTask {
public:
    engine::Ref<engine::Transform> candlesContainer;
    int candlesLighted = 0;
    std::vector<engine::Ref<HUDOneClickTask>> candles;

    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;
    void OnCandleLighted(HUDOneClickTask& candle);
};

class HUDHoldToSabotageSubtask : public HUDSabotageSubTask,
                                 public ui::IPointerDownHandler,
                                 public ui::IPointerUpHandler {
public:
    bool canTrigger = false;
    // True between an accepted press and its release; OnUpdate turns the stick only while it is
    // set.
    bool hold = false;
    // The pivot that rotates. Its first child is taken as the stick, so the order of its children
    // matters.
    engine::Ref<ui::RectTransform> stickParent;
    engine::Ref<ui::RectTransform> stickTransform;
    engine::Vector2 initialStickPosition;
    float rotateMagnitude = 10;  // degrees per second
    engine::Ref<ui::Image> image;
    engine::Color highlightColor = engine::Color::White();
    std::string holdSFX = "Sounds/SFX/Minigames/Mansion/SFX_RitualStirLoop";
    // While this is set, a further press starts no second loop.
    engine::Ref<audio::AudioSource> loopSource;
    // Listeners receive true on press and false on release. Enabling and disabling leave the list
    // untouched, so subscribing once at setup is enough.
    std::vector<std::function<void(bool)>> OnHeld;

    void Init() override;
    void EnableSubTask() override;
    void DisableSubTask() override;
    void ResetSubTask() override;
    void SetCanTrigger(bool value);
    void SetHighlight(bool value);
    void TryKillLoopAudio();
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnUpdate() override;
    // Stops the loop when the component is switched off mid-hold, when no pointer release may
    // arrive to do it.
    void OnDisable() override { TryKillLoopAudio(); }
    void OnDestroy() override { TryKillLoopAudio(); }

private:
    void Upright();
    void Raise(bool held);
};
