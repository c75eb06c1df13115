#pragma once
// A pie menu opened in the middle of the screen and worked by one finger: the direction of the
// touch from the centre highlights a slice and lifting the finger chooses it; lifting it in the
// dead zone around the centre closes the menu without a choice.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIComponent.h"

class RadialLayoutGroup;
class RadialMenuEntry;

class RadialMenu : public UIComponent {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;
    // What a chosen slice does: closes the menu.
    virtual void OnSelectEntry();

    // The slice under a direction from the centre among `count` slices, -1 inside the dead zone
    // of radius `deadZone` (or when there is no slice or the direction is not a number).
    // `angle` receives the pointer angle brought into 0..360 when one is computed.
    static int EntryIndexFor(engine::Vector2 direction, int count, float deadZone, float* angle = nullptr);

    int CurrentEntryIndex() const { return currentEntryIndex; }
    RadialLayoutGroup* LayoutGroup() const { return layoutGroup.Get(); }
    const std::vector<engine::Ref<RadialMenuEntry>>& Entries() const { return entries; }

    engine::Ref<RadialLayoutGroup> layoutGroup;
    std::vector<engine::Ref<RadialMenuEntry>> entries;
    engine::Ref<ui::RectTransform> rectParent;
    engine::Ref<ui::Canvas> canvasParent;
    int currentEntryIndex = -1;
    int previousEntryIndex = -1;
    float currentAngle = 0.0f;
    engine::Vector2 initialMousePosition;
    engine::Vector2 currentMouseDirection;

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocusLost() override;

private:
    void Center();
    void EvaluatePointer();
    void SelectEntry();
    void SetHighlight(int entryIndex);
};
