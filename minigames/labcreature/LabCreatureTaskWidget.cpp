/*
 * Runs a repair in two stages: plug in both cables, then bring the temperature and pH sliders to
 * random targets. Setup finds the pieces by name and subscribes to them; each open draws new
 * targets, locks the sliders and frees the cables. Snap events fill connectedCables, and the
 * second cable unlocks the sliders. Focus events fill matchedSliders, and the second slider
 * completes the step. Both lists also filter repeats, so one cable or slider cannot count twice in
 * a run.
 */
#include "minigames/labcreature/LabCreatureTaskWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "core/audio/AudioManager.h"
#include "minigames/pieces/ComponentBelow.h"
#include "minigames/pieces/ObjectShown.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tasks/TaskSound.h"

namespace {
// Searches the whole subtree and gives null when the name is not found, which later code handles
// by testing each reference before use.
engine::GameObject* ObjectBelow(engine::Transform& root, const char* name) {
    auto* t = TransformExtensions::FindRecursive(&root, name);
    return t ? &t->GetGameObject() : nullptr;
}
}  // namespace

// Turns a slider fraction into whole degrees. With a maximum of 100, 0.999 gives 99.9 and reads
// 99, so the top value appears only at a full slider.
std::string LabCreatureTaskWidget::TemperatureReading(float v, int maxTemperature) {
    const int degrees = static_cast<int>(v * static_cast<float>(maxTemperature));  // truncated
    return std::to_string(degrees) + "°C";
}

std::string LabCreatureTaskWidget::PHReading(float v, float maxPH) {
    // One decimal, halves to even.
    const double tenths = std::nearbyint(static_cast<double>(v) * static_cast<double>(maxPH) * 10.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
    return std::string(buffer) + "pH";
}

void LabCreatureTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    auto& root = GetTransform();
    draggeableTopCable = engine::Ref<HUDConstrainedDraggable>(ComponentBelow<HUDConstrainedDraggable>(root, "Cable_1"));
    draggeableBottomCable =
        engine::Ref<HUDConstrainedDraggable>(ComponentBelow<HUDConstrainedDraggable>(root, "Cable_2"));
    topCableDragTarget = engine::Ref<ui::RectTransform>(ComponentBelow<ui::RectTransform>(root, "Cable_1_Target"));
    bottomCableDragTarget = engine::Ref<ui::RectTransform>(ComponentBelow<ui::RectTransform>(root, "Cable_2_Target"));
    topCableElectricVFX = engine::Ref<engine::GameObject>(ObjectBelow(root, "TopElectricBoxVFX"));
    bottomCableElectricVFX = engine::Ref<engine::GameObject>(ObjectBelow(root, "BottomElectricBoxVFX"));
    topCablePlug = engine::Ref<ImageHighligter>(ComponentBelow<ImageHighligter>(root, "TopPlug"));
    bottomCablePlug = engine::Ref<ImageHighligter>(ComponentBelow<ImageHighligter>(root, "BottomPlug"));
    temperatureSlider = engine::Ref<HUDFocusableSlider>(ComponentBelow<HUDFocusableSlider>(root, "TemperatureSlider"));
    phSlider = engine::Ref<HUDFocusableSlider>(ComponentBelow<HUDFocusableSlider>(root, "PHSlider"));
    temperatureText = engine::Ref<ui::Text>(ComponentBelow<ui::Text>(root, "TemperatureText"));
    phText = engine::Ref<ui::Text>(ComponentBelow<ui::Text>(root, "PHText"));
    temperatureLedOn = engine::Ref<engine::GameObject>(ObjectBelow(root, "TemperatureLedOn"));
    phLedOn = engine::Ref<engine::GameObject>(ObjectBelow(root, "PHLedOn"));

    engine::Ref<LabCreatureTaskWidget> self(this);
    if (auto* cable = draggeableTopCable.Get()) {
        // Each cable is initialized before it gets its snap target and listener.
        cable->Initialize();
        cable->SetSnapTarget(topCableDragTarget.Get(), cableSnapDistance);
        topSnapListener_ = cable->AddOnSnapPositionReached([self](HUDDraggeableItem& c) {
            if (auto* w = self.Get()) w->OnTopCableSnapPositionReached(c);
        });
    }
    if (auto* cable = draggeableBottomCable.Get()) {
        cable->Initialize();
        cable->SetSnapTarget(bottomCableDragTarget.Get(), cableSnapDistance);
        bottomSnapListener_ = cable->AddOnSnapPositionReached([self](HUDDraggeableItem& c) {
            if (auto* w = self.Get()) w->OnBottomCableSnapPositionReached(c);
        });
    }
    if (auto* s = temperatureSlider.Get()) {
        // These lists give back no id, unlike the cable listeners, so OnDestroy cannot remove
        // single entries.
        s->onSliderValueChange.push_back([self](float v) {
            if (auto* w = self.Get()) w->OnTemperatureSliderValueChanged(v);
        });
        s->onSliderFocused.push_back([self](float v) {
            if (auto* w = self.Get()) w->OnTemperatureSliderFocused(v);
        });
    }
    if (auto* s = phSlider.Get()) {
        s->onSliderValueChange.push_back([self](float v) {
            if (auto* w = self.Get()) w->OnPHSliderValueChanged(v);
        });
        s->onSliderFocused.push_back([self](float v) {
            if (auto* w = self.Get()) w->OnPHSliderFocused(v);
        });
    }
    // A new layout size moves the cables' bounds.
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>())
        sizeListener_ = rt->AddDimensionsChangedListener([self] {
            auto* w = self.Get();
            if (!w) return;
            // A size change can arrive before the widget has been initialized, and the cable
            // references are filled only during setup, so setup is forced here first.
            if (!w->HasInitialized()) w->Init();
            w->CatchCableBounds();
        });
}

void LabCreatureTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (auto* c = draggeableTopCable.Get()) c->RemoveOnSnapPositionReached(topSnapListener_);
    if (auto* c = draggeableBottomCable.Get()) c->RemoveOnSnapPositionReached(bottomSnapListener_);
    for (auto* s : {temperatureSlider.Get(), phSlider.Get()})
        if (s) {
            // Empties the whole list, which also drops handlers that anyone else has added to
            // these sliders.
            s->onSliderValueChange.clear();
            s->onSliderFocused.clear();
        }
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>(); rt && sizeListener_ >= 0)
        rt->RemoveDimensionsChangedListener(sizeListener_);
}

void LabCreatureTaskWidget::OnShown() {
    LocalTaskWidget::OnShown();
    // The corners are in world space, so they are taken again once the widget is shown, and not
    // only when its size changes.
    CatchCableBounds();
}

void LabCreatureTaskWidget::CatchCableBounds() {
    if (auto* c = draggeableTopCable.Get()) c->CatchBoundsWorldCorners();
    if (auto* c = draggeableBottomCable.Get()) c->CatchBoundsWorldCorners();
}

void LabCreatureTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    // Cleared before the sliders are reset, because the value handlers ignore a slider that is
    // still listed as matched.
    connectedCables.clear();
    matchedSliders.clear();
    auto& random = GetEngine().GetRandom();
    const int t = random.Range(minTemperature, maxTemperature);
    const float p = random.Range(minPH, maxPH);
    for (auto* s : {temperatureSlider.Get(), phSlider.Get()}) {
        if (!s) continue;
        // The target is a fraction of the maximum, not of the range between minimum and maximum,
        // because the readings multiply by the maximum again. A temperature of 30 with a maximum
        // of 120 gives 0.25. A maximum of 0 gives a target of 0 instead of a division by zero.
        s->SetTargetValue(s == temperatureSlider.Get()
                              ? (maxTemperature != 0 ? static_cast<float>(t) / static_cast<float>(maxTemperature) : 0)
                              : (maxPH != 0 ? p / maxPH : 0));
        s->ResetFocusableSlider();
        // Both sliders stay locked until CheckCablesConnection finds two cables plugged in.
        s->EnableSlider(false);
    }
    for (auto* c : {draggeableTopCable.Get(), draggeableBottomCable.Get()})
        if (c) {
            // Plugging a cable turns its dragging off, so a new run has to turn it on again.
            c->SetCanDrag(true);
            c->ResetDraggeableItem();
        }
    SetObjectShown(topCableElectricVFX, false);
    SetObjectShown(bottomCableElectricVFX, false);
    if (auto* h = topCablePlug.Get()) h->HighlightImage(true);
    if (auto* h = bottomCablePlug.Get()) h->HighlightImage(true);
    // Written after the slider reset, so a reading set by a value change during that reset does
    // not remain on the display.
    if (auto* text = temperatureText.Get()) text->SetText("0.0°C");
    if (auto* text = phText.Get()) text->SetText("0.0pH");
    SetObjectShown(temperatureLedOn, false);
    SetObjectShown(phLedOn, false);
}

void LabCreatureTaskWidget::OnTopCableSnapPositionReached(HUDDraggeableItem& cable) {
    PlugCable(cable, topCableElectricVFX.Get(), topCablePlug.Get());
}

void LabCreatureTaskWidget::OnBottomCableSnapPositionReached(HUDDraggeableItem& cable) {
    PlugCable(cable, bottomCableElectricVFX.Get(), bottomCablePlug.Get());
}

// Common path for both cables: fixes the cable at its target, shows the sparks, ends the plug's
// highlight and records the connection.
void LabCreatureTaskWidget::PlugCable(HUDDraggeableItem& cable, engine::GameObject* sparks, ImageHighligter* plug) {
    // A cable may report its snap more than once. Without this check one cable could fill both
    // places and unlock the sliders alone.
    for (const auto& c : connectedCables)
        if (c.Get() == &cable) return;
    cable.SetCanDrag(false);
    cable.SnapToSnapPosition();
    if (sparks) sparks->SetActive(true);
    if (plug) plug->HighlightImage(false);
    OnCableConnected();
    connectedCables.emplace_back(&cable);
    // Has to follow the insertion, since the check counts the list and must see this cable.
    CheckCablesConnection();
}

void LabCreatureTaskWidget::OnCableConnected() {
    // An empty sound list also skips the haptic below, while an empty clip name skips the sound
    // alone.
    if (cableConnectedSound.empty()) return;
    // Indexing this way relies on the integer Range leaving out its upper bound: with three clips
    // the index is 0, 1 or 2.
    const auto& clip = cableConnectedSound[static_cast<size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(cableConnectedSound.size())))];
    if (!clip.empty())
        if (auto* audio = AudioManager::Instance())
            valueChangeAudioSource = engine::Ref<audio::AudioSource>(audio->Play(clip, AudioType::Effect, 1));
    PlayHaptic(haptics::HapticType::LightImpact);
}

void LabCreatureTaskWidget::CheckCablesConnection() {
    // The cables can be plugged in either order; both sliders unlock together at the second one.
    if (connectedCables.size() < 2) return;
    if (auto* s = phSlider.Get()) s->EnableSlider(true);
    if (auto* s = temperatureSlider.Get()) s->EnableSlider(true);
}

// Compares by identity, so a slider counts as matched only through its own entry in the list.
bool LabCreatureTaskWidget::IsMatched(const HUDFocusableSlider* slider) const {
    return std::any_of(matchedSliders.begin(), matchedSliders.end(),
                       [&](const engine::Ref<HUDFocusableSlider>& s) { return s.Get() == slider; });
}

void LabCreatureTaskWidget::OnTemperatureSliderValueChanged(float v) {
    // Once matched, the display keeps the reading from the match, even if the slider reports
    // further changes.
    if (IsMatched(temperatureSlider.Get())) return;
    if (auto* text = temperatureText.Get()) text->SetText(TemperatureReading(v, maxTemperature));
    OnSliderValueChanged();
}

void LabCreatureTaskWidget::OnPHSliderValueChanged(float v) {
    if (IsMatched(phSlider.Get())) return;
    if (auto* text = phText.Get()) text->SetText(PHReading(v, maxPH));
    OnSliderValueChanged();
}

void LabCreatureTaskWidget::OnSliderValueChanged() {
    // Dragging reports many values in a row. Waiting for the current clip to end keeps the sounds
    // from piling up.
    if (valueChangeSound.empty() || TaskSound::IsPlaying(valueChangeAudioSource)) return;
    if (auto* audio = AudioManager::Instance())
        valueChangeAudioSource = engine::Ref<audio::AudioSource>(audio->Play(valueChangeSound, AudioType::Effect, 1));
}

// Handles the slider reaching its target: writes the final reading, plays the step sound and
// passes on to the shared match handling. A slider that is already matched is ignored, so it
// cannot light its lamp or count again.
void LabCreatureTaskWidget::OnTemperatureSliderFocused(float v) {
    auto* s = temperatureSlider.Get();
    if (!s || IsMatched(s)) return;
    if (auto* text = temperatureText.Get()) text->SetText(TemperatureReading(v, maxTemperature));
    TaskSound::Play(kStepDoneSound);
    OnSliderMatched(*s, temperatureLedOn.Get());
}

void LabCreatureTaskWidget::OnPHSliderFocused(float v) {
    auto* s = phSlider.Get();
    if (!s || IsMatched(s)) return;
    if (auto* text = phText.Get()) text->SetText(PHReading(v, maxPH));
    TaskSound::Play(kStepDoneSound);
    // The haptic plays here only; a temperature match gives sound without it.
    PlayHaptic(haptics::HapticType::LightImpact);
    OnSliderMatched(*s, phLedOn.Get());
}

// Locks the slider at its matched value before recording it. The sliders may be matched in either
// order, and the second one completes the step.
void LabCreatureTaskWidget::OnSliderMatched(HUDFocusableSlider& slider, engine::GameObject* led) {
    slider.EnableSlider(false);
    matchedSliders.emplace_back(&slider);
    if (led) led->SetActive(true);
    // Both callers reject a slider that is already listed, so the size reaches 2 once per open and
    // needs both sliders.
    if (matchedSliders.size() == 2) CompletedTask();
}
