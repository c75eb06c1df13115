/*
 * Holds the settings and pointer state of a border highlight whose changes all go through
 * EnableHighlight. The pointer handlers reach it mainly by ShowActive and ShowRest, which apply
 * the inversion. The refs are filled in OnCreate and stay empty if the object lacks the component.
 */
#pragma once
// Lights a border on the image of its button: while hovered or while pressed (or the other way
// round when inverted), through the keywords and properties of the highlight shader.
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"

// PointerDownUp follows presses alone; PointerEnterExit follows hovering, but also looks at the
// pressed state on exit and at the hover state on release.
enum class HighlightMode : int32_t { PointerDownUp = 0, PointerEnterExit = 1 };

class ButtonHighlightHelper : public engine::Component,
                              public ui::IPointerEnterHandler,
                              public ui::IPointerExitHandler,
                              public ui::IPointerDownHandler,
                              public ui::IPointerUpHandler {
public:
    // EnableHighlight turns one of this pair on and the other off; the strings must match the
    // shader's own names.
    static constexpr const char* kKeywordOn = "_USEBREATHINGLIGHT_ON";
    static constexpr const char* kKeywordOff = "_USEBREATHINGLIGHT_OFF";
    static constexpr const char* kBorderThickness = "_BorderThickness";
    static constexpr const char* kBorderColor = "_BorderColor";
    static constexpr float kThickness = 2.25f;

    engine::Ref<ui::Button> m_button;
    engine::Ref<ui::Image> image;
    // The border state set on enable, taken as it is: isInvertedHighlight does not flip it.
    bool playOnAwake = false;
    HighlightMode highlightMode = HighlightMode::PointerEnterExit;
    bool isInvertedHighlight = false;
    engine::Color highlightColor = engine::Color::White();
    // When null, the image keeps the material it already has.
    std::shared_ptr<render::Material> highlightReference;
    bool isPointerDown = false;
    bool isPointerInside = false;

    void EnableHighlight(bool value);
    bool IsButtonAndInteractable() const;

    void OnPointerEnter(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) override;
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnCreate() override;
    void OnEnable() override { EnableHighlight(playOnAwake); }
    void OnDisable() override { EnableHighlight(false); }

private:
    // Without inversion, active is lit and rest is dark; with it, active is dark and rest is lit.
    void ShowActive() { EnableHighlight(!isInvertedHighlight); }
    void ShowRest() { EnableHighlight(isInvertedHighlight); }
};
