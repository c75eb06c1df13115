#pragma once
// A pie menu opened in the middle of the screen and worked by one finger or the mouse: the
// direction of the touch or pointer from the centre highlights a slice, and lifting the finger or
// a click (its release) chooses it; lifting or releasing in the dead zone around the centre
// closes the menu without a choice. A click outside the menu's circle and Escape close it too.
#include <cstdint>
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

    // Distance from the centre, in screen pixels, beyond which a click is outside the menu.
    float OuterRadius() const;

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
    void EvaluateMouse();
    // The screen point that the centre of the menu sits on.
    engine::Vector2 ScreenCentre() const;
    void SelectEntry();
    void SetHighlight(int entryIndex);
    void Direction(engine::Vector2 screen);

    // A mouse press seen while shown: only its release chooses, not the click that opened it.
    bool mousePressed_ = false;
    int64_t shownInFrame_ = -1;
};
