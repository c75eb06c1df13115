#pragma once
// The bar of section buttons above the shop strip: a button per shown section in the configured
// order; a press centres its section in the view, and the button of the section under the view
// is highlighted while the strip scrolls.
#include <string>
#include <utility>
#include <vector>

#include "meta/HUDSectionButton.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UIComponent.h"

enum class ScrollControllerFlags { Data = 0, Count = 1 };

struct SectionScrollData {
    engine::Ref<ui::RectTransform> sectionRectTransform;
    engine::Ref<HUDSectionButton> sectionButton;
};

class HUDSectionsScrollController : public UIComponentOf<ScrollControllerFlags> {
public:
    static constexpr const char* BUTTON_PATH = "Prefabs/UI/Shop/SectionButton";
    static constexpr float kCenterDuration = 0.2f;
    // Section name to its data, in insertion order.
    using SectionMap = std::vector<std::pair<std::string, SectionScrollData>>;

    void OnInit() override;
    void SetSpacing(float v) { spacing = v; }
    void SetSectionsOrder(std::vector<std::string> order) { ButtonsSortPreferences = std::move(order); }
    void SetSectionState(const std::string& section, bool active);
    void AddSection(const std::string& section, ui::RectTransform* rect);
    void GoToSection(const std::string& section);
    // The shown section under the view; the last one found when none is.
    std::string GetCurrentSection();
    void SetCurrentButtonSection();

    engine::Ref<ui::ScrollRect> scroll;
    engine::Ref<ui::RectTransform> buttonsContainer;
    SectionMap SectionNameToSectionData;
    SectionMap SectionsRemovedPool;
    std::vector<std::string> ButtonsSortPreferences;
    std::string currentClosestSection;
    float spacing = 0;

protected:
    void OnUpdate() override;

private:
    void SortButtons();
    // Normalised [start, end] of a section: x and w its offset and width in the content.
    bool Geometry(const ui::RectTransform& section, float* x, float* w, float* viewport, float* content) const;
    tween::TweenPtr centring;
    bool subscribed_ = false;
};
