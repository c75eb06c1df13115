#pragma once
// Bacteria merging: drag each bacterium onto its twin; near the twin it snaps and previews the
// merged form, and a release merges the pair. A first merge of a pair may go wrong and
// separate again. Half as many good merges as bacteria complete the step.
#include <cstdint>
#include <vector>

#include "minigames/bacteria/HUDBacterium.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"

class BacteriumMergeTaskWidget : public LocalTaskWidget {
public:
    static constexpr const char* kMergedSound = "Sounds/UI/UISFX_MinigameStepDone";

    float minimumDistanceToSnap = 0;
    float badMergedChance = 0;
    engine::Ref<engine::Transform> trunk;
    engine::Ref<ui::RectTransform> spawnVolume;
    std::vector<engine::Ref<HUDBacterium>> shapes;
    std::vector<engine::Ref<ui::RectTransform>> positions;
    engine::Ref<HUDBacterium> currentMovingShape, currentTarget;
    bool isShapeMoving = false;
    uint8_t completedMerges = 0;

    void ResetTask();
    void RandomizeInitialPositions();
    void CheckShapePosition();
    void SnapShapeToHole();
    void OnShapeDragging(HUDBacterium* shape);
    void OnShapeRelease();
    void UnMergeShapes();
    void SetShapesDraggable();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnShown() override;
    void OnUpdate() override;
    void OnClose() override;

private:
    void Unbind();
    // The show hook may come before the opening (no show animation): the places are then dealt
    // at the end of the opening, after the reset.
    bool isOpen_ = false, shownBeforeOpen_ = false;
    struct Binding {
        engine::Ref<HUDBacterium> shape;
        int begin = 0, release = 0;
    };
    std::vector<Binding> bindings_;
};
