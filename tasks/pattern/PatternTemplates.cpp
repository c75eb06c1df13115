/*
 * Builds the two pattern games in code and registers them with the engine as templates. Both go
 * through Build, which lays out the panel, adds the given slot and button components, and puts the
 * widget on the root last, with references to the pad, the sequence row and the light group.
 * Register then fills in what differs: coloured sprites for the icon game, letters, note sounds
 * and a success effect for the text game. The child objects and the components that search for
 * them have to be created in that order.
 */
#include "tasks/pattern/PatternTemplates.h"

#include <array>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pattern/PatternBaseTaskWidget.h"

namespace PatternTemplates {

namespace {

using namespace layout;
using namespace taskpanel;

// One colour for each symbol of the icon game, four to match the four buttons that Build creates.
constexpr std::array<render::Pixel, 4> kSymbols = {
    {{230, 70, 60, 255}, {70, 170, 240, 255}, {250, 200, 60, 255}, {120, 210, 110, 255}}};

// Makes a new sprite from an 8 x 8 texture in the symbol's colour. The index must be below the
// size of kSymbols, as it is not checked here.
std::shared_ptr<render::Sprite> Symbol(size_t i) {
    return render::Sprite::FromTexture(std::make_shared<render::Texture>(8, 8, kSymbols[i]),
                                       "Symbol" + std::to_string(i));
}

// A row of slots ("Sequence"), a row of lamps ("Lights") and a 2 x 2 pad of buttons ("Buttons").
template <class W, class Button, class Slot>
W* Build(engine::GameObject& root, const char* title) {
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, title, 40);
    auto& sequence = Centred(panel, "Sequence", {0, 200}, {700, 120});
    for (int i = 0; i < 4; ++i) {
        // Slots are 160 apart and centred on the row: x is -240, -80, 80 and 240.
        auto& slot = FilledRect(sequence, "Slot" + std::to_string(i + 1), {-240.0f + 160.0f * static_cast<float>(i), 0},
                                {110, 110}, engine::Color::White());
        // Slots only display the sequence, so they are kept out of pointer hit tests.
        slot.raycastTarget = false;
        auto* item = slot.GetGameObject().AddComponent<Slot>();
        // The choice has to be made at compile time: iconImage and patternText each exist in only
        // one of the slot types, and the branch not taken is never instantiated.
        if constexpr (std::is_same_v<Slot, HUDPatternSequenceItem>) {
            item->iconImage = engine::Ref<ui::Image>(&slot);
        } else {
            // The text slot has no picture, so its white square is darkened to let the white
            // letter stand out.
            slot.color = {0.2f, 0.22f, 0.3f, 1};
            item->patternText = engine::Ref<ui::Text>(
                Label(slot.GetGameObject().GetTransform(), "Text", {0, 0}, {110, 110}, 56, engine::Color::White(), ""));
        }
    }
    auto& lights = Centred(panel, "Lights", {0, 80}, {500, 40});
    for (int i = 0; i < 4; ++i) {
        auto& lamp = FilledRect(lights, "Light" + std::to_string(i + 1), {-120.0f + 80.0f * static_cast<float>(i), 0},
                                {36, 36}, {0.1f, 0.1f, 0.12f, 1});
        // The lit part is a child of the dark lamp, so switching it off leaves the lamp's body
        // visible. It must exist, under this exact name, before HUDLightIndicator is added,
        // because that component finds it by name in OnCreate.
        FilledRect(lamp.GetGameObject().GetTransform(), "LightOn", {0, 0}, {30, 30}, engine::Color::White())
            .raycastTarget = false;
        lamp.GetGameObject().AddComponent<HUDLightIndicator>();
    }
    // Added after the lamps because the group collects its HUDLightIndicator children in OnCreate
    // and would find none earlier.
    auto* group = lights.GetGameObject().AddComponent<HUDLightIndicatorGroup>();
    auto& pad = Centred(panel, "Buttons", {0, -170}, {460, 300});
    for (int i = 0; i < 4; ++i) {
        // Fills the pad row by row: even indices go left, odd ones right, and the first two on
        // top. Index 2 lands at (-115, -72), the lower left.
        const engine::Vector2 at{i % 2 == 0 ? -115.0f : 115.0f, i < 2 ? 72.0f : -72.0f};
        ui::Button& b = PanelButton(pad, "Button" + std::to_string(i + 1), at, {210, 130}, engine::Color::White());
        auto* piece = b.GetGameObject().AddComponent<Button>();
        if constexpr (std::is_same_v<Button, HUDPatternButton>) {
            // The icon is the button's own background image, so SetSprite changes the whole face
            // of the button.
            piece->iconImage = engine::Ref<ui::Image>(b.GetGameObject().template GetComponent<ui::Image>());
        } else {
            b.GetGameObject().template GetComponent<ui::Image>()->color = {0.3f, 0.33f, 0.42f, 1};
            piece->textButton = engine::Ref<ui::Text>(
                Label(b.GetGameObject().GetTransform(), "Text", {0, 0}, {210, 130}, 56, engine::Color::White(), ""));
        }
    }
    // The widget is added once its pieces exist, and the references below are set only after
    // AddComponent returns.
    auto* w = root.AddComponent<W>();
    w->patternButtonsContainer = engine::Ref<engine::Transform>(&pad);
    w->sequenceContainer = engine::Ref<engine::Transform>(&sequence);
    w->lightIndicatorManager = engine::Ref<HUDLightIndicatorGroup>(group);
    return w;
}

}  // namespace

// Safe to call repeatedly: a template that is already registered under its name is left in place.
void Register(engine::Engine& e) {
    if (!e.HasTemplate(kIcons))
        e.RegisterTemplate(kIcons, [](engine::GameObject& root) {
            auto* w = Build<PatternTaskWidget, HUDPatternButton, HUDPatternSequenceItem>(
                root, "minigame_title_repeat_sequence");
            // Buttons and sequence slots get separate sprites in the same order, so a given index
            // has the same colour in both lists.
            for (size_t i = 0; i < kSymbols.size(); ++i) {
                w->patternSprites.push_back(Symbol(i));
                w->patternItemsSprites.push_back(Symbol(i));
            }
        });
    if (!e.HasTemplate(kTexts))
        e.RegisterTemplate(kTexts, [](engine::GameObject& root) {
            auto* w = Build<PatternTextWidget, HUDPatternButtonText, HUDPatternSequenceItemText>(
                root, "minigame_title_repeat_notes");
            // Letters and note sounds are listed in the same order, so index 0 pairs "A" with the
            // first note.
            w->patternStrings = {"A", "B", "C", "D"};
            w->audiosForPatterns = {"Sounds/SFX/SFX_Note1", "Sounds/SFX/SFX_Note2", "Sounds/SFX/SFX_Note3",
                                    "Sounds/SFX/SFX_Note4"};
            auto& vfx = Centred(root.GetTransform(), "SuccessVFX", {0, 0}, {10, 10});
            Centred(vfx, "Sparkle", {0, 0}, {10, 10});
            w->vFXParent = engine::Ref<engine::Transform>(&vfx);
        });
}

}  // namespace PatternTemplates
