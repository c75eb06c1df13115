/*
 * Bundles one statistic's name and value with the text and icon widgets that display them, plus a
 * dirty flag kept next to the overrides for setup, showing and update.
 */
#pragma once
// One statistic row of the profile screen.
#include <cstdint>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

class HUDProfileStatEntry : public UIComponent {
public:
    // The {0} has to be filled in before this is a usable texture path.
    static constexpr const char* kIconPath = "Textures/StatsIcons/{0}";

    engine::Ref<ui::Text> statNameText;
    engine::Ref<ui::Text> statValueText;
    engine::Ref<ui::Image> statIcon;
    std::shared_ptr<render::Sprite> defaulSprite;
    std::string statName;
    int32_t statValue = 0;
    bool isDirty = false;

    void OnInit() override;
    void SetStat(const std::string& name, int32_t value);
    void Show(bool skipAnimation) override;
    void Render();

protected:
    void OnUpdate() override;
};
