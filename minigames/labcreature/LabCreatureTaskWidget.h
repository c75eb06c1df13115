/*
 * Declares the widget that joins two cables and two sliders into one task step. Its handlers come
 * in pairs, one per cable and one per slider, while the shared private steps take the cable, plug,
 * sparks, slider or LED as an argument. Progress is kept in two lists of references, one for
 * cables and one for sliders.
 */
#pragma once
// Two phases: plug both cables into their sockets, then set the temperature and pH sliders on
// their random targets; both sliders matched completes the step.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"
#include "tasks/drag/HUDDraggeableItem.h"
#include "tasks/pieces/ImageHighligter.h"
#include "tasks/sliders/HUDFocusableSlider.h"

class LabCreatureTaskWidget : public LocalTaskWidget {
public:
    // The degree sign is not ASCII, so saving this file in another encoding would change the text.
    static constexpr const char* TEMPERATURE_FORMAT = "{0}°C";
    static constexpr const char* PH_FORMAT = "{0}pH";

    float minPH = 1, maxPH = 9.9f;
    int minTemperature = 10, maxTemperature = 100;
    // The template raises this to 40; 10 holds only for a widget built without it.
    float cableSnapDistance = 10;
    std::string valueChangeSound;
    std::vector<std::string> cableConnectedSound;
    // The template fills in none of the references from here on, so they start empty and must be
    // set before use.
    engine::Ref<HUDConstrainedDraggable> draggeableTopCable, draggeableBottomCable;
    engine::Ref<ui::RectTransform> topCableDragTarget, bottomCableDragTarget;
    engine::Ref<engine::GameObject> topCableElectricVFX, bottomCableElectricVFX;
    engine::Ref<ImageHighligter> topCablePlug, bottomCablePlug;
    engine::Ref<HUDFocusableSlider> temperatureSlider, phSlider;
    engine::Ref<ui::Text> temperatureText, phText;
    engine::Ref<engine::GameObject> temperatureLedOn, phLedOn;
    engine::Ref<audio::AudioSource> valueChangeAudioSource;
    std::vector<engine::Ref<HUDDraggeableItem>> connectedCables;
    std::vector<engine::Ref<HUDFocusableSlider>> matchedSliders;

    void OnTopCableSnapPositionReached(HUDDraggeableItem& cable);
    void OnBottomCableSnapPositionReached(HUDDraggeableItem& cable);
    void OnTemperatureSliderValueChanged(float v);
    void OnPHSliderValueChanged(float v);
    void OnTemperatureSliderFocused(float v);
    void OnPHSliderFocused(float v);

    // Both readings are static and get the limit as an argument, so they cannot depend on widget
    // state and the caller has to pass the matching maximum.
    static std::string TemperatureReading(float v, int maxTemperature);
    static std::string PHReading(float v, float maxPH);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnShown() override;
    void OnDestroy() override;

private:
    void CatchCableBounds();
    void PlugCable(HUDDraggeableItem& cable, engine::GameObject* sparks, ImageHighligter* plug);
    void OnCableConnected();
    void CheckCablesConnection();
    void OnSliderValueChanged();
    void OnSliderMatched(HUDFocusableSlider& slider, engine::GameObject* led);
    bool IsMatched(const HUDFocusableSlider* slider) const;
    int topSnapListener_ = 0, bottomSnapListener_ = 0, sizeListener_ = -1;
};
