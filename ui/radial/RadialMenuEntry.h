/*
 * Holds a slice's state and captured defaults, while the protected hooks, called from OnUpdate
 * according to the flags, apply them to the scene. A subclass changes the look by overriding a
 * hook, and the setters leave the visible work to the next update.
 */
#pragma once
// One slice of a radial menu: turned to its sector, grows and takes the highlight look while
// hovered, and plays a short press animation when chosen.
#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

class RadialMenu;

// Each value before Count names one pending piece of work; OnUpdate handles them in this order and
// then clears them together.
enum class RadialMenuEntryFlags { Layout = 0, Data = 1, Hover = 2, Count };

class RadialMenuEntry : public UIComponentOf<RadialMenuEntryFlags> {
public:
    void OnInit() override;

    void SetIndex(RadialMenu* menu, int entryIndex);
    virtual void SetHover(bool hover);
    void SetOnSelected(std::function<void()> callback) { onSelected = std::move(callback); }
    void SetInteractuable(bool value) { interactuable = value; }
    bool IsInteractable();
    // Runs the choice callback, then the press animation.
    virtual void TriggerOnSelected();

    int Index() const { return index; }
    bool IsHover() const { return isHover; }
    RadialMenu* Parent() const { return parent.Get(); }

    std::shared_ptr<render::Sprite> highlightBackground;
    engine::Color highlightBackgroundColor = engine::Color::White();
    engine::Ref<ui::Image> icon;
    engine::Ref<ui::Image> background;
    engine::Ref<RadialMenu> parent;
    int index = 0;
    // Stays 1 until the first OnHover measures the object's scale and sets isScaleSetup.
    float baseScale = 1.0f;
    bool isScaleSetup = false;
    bool isHover = false;
    bool interactuable = true;
    std::shared_ptr<render::Sprite> defaulIcon;
    engine::Color defaultBackgroundColor = engine::Color::White();
    std::shared_ptr<render::Sprite> defaultBackground;
    // The press animation; like hoverTween it writes the local scale of the slice.
    tween::SequencePtr selectedSequence;
    std::function<void()> onSelected;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Does nothing here; a subclass can refresh its own content when Data is marked.
    virtual void OnUpdateData() {}
    virtual void OnUpdateLayout();
    virtual void OnHover();

private:
    ui::RectTransform* SliceRect() const;
    tween::TweenPtr hoverTween;
};
