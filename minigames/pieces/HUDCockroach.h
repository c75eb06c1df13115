#pragma once
// A cockroach of the swatting game: crawls from its anchor point to its resting place whenever
// it is put in play; a press only marks it, and the hit is judged when the swat lands.
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/Sequence.h"
#include "tasks/click/HUDClickableElement.h"

class HUDCockroach : public HUDClickableElement {
public:
    float movementDuration = 0.5f;
    float rotationDuration = 0.5f;
    bool isClicked = false;
    engine::Vector2 targetPosition{};
    engine::Quaternion targetRotation = engine::Quaternion::Identity();
    tween::SequencePtr movementSequence;

    void SetRequieredClicks(int value) override;
    // Counts the hit only when pressed since the last check, clickable now and under the pointer.
    void CheckClick() override;
    void ResetClickable() override;
    void OnClicksSet();
    void MoveToPosition();
    bool IsMouseInHitbox() const;
    void TryKillMovement();

    void OnPointerDown(ui::PointerEventData& e) override { isClicked = true; }
    void OnPointerUp(ui::PointerEventData&) override {}

protected:
    void OnInit() override;
    void OnDisable() override;

private:
    void RefreshOutline();
};
