/*
 * Builds a desk with three inkwells and a draggable bottle, and wires them to the task widget
 * through references. Each well gets a mask, a moving ink level and a start area above it; the
 * bottle carries its stream and splash as children, so they travel with it. Distances are in each
 * parent's own space, so the sizes of well, stream and start area depend on one another.
 */
#include "minigames/ink/InkTemplates.h"

#include <memory>
#include <string>

#include "minigames/ink/FillInkTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/ui/RectMask2D.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace InkTemplates {

namespace {
constexpr int kWells = 3;
constexpr engine::Color kInk{0.12f, 0.1f, 0.45f, 1};
}  // namespace

void Register(engine::Engine& e) {
    if (e.HasTemplate(kFillInk)) return;
    e.RegisterTemplate(kFillInk, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_fill_ink", 36);
        auto& desk = FilledRect(panel, "Desk", {0, -20}, {1040, 620}, {0.3f, 0.2f, 0.13f, 1});
        auto& deskT = desk.GetGameObject().GetTransform();
        auto* w = root.AddComponent<FillInkTaskWidget>();
        for (int i = 0; i < kWells; ++i) {
            const std::string n = std::to_string(i);
            // Spacing of 300 from -300 puts the wells at x = -300, 0 and 300. Changing kWells
            // alone would leave the row off centre.
            auto& glass = FilledRect(deskT, "InkWell" + n, {-300.0f + 300.0f * static_cast<float>(i), -150}, {140, 120},
                                     {0.7f, 0.75f, 0.8f, 0.5f});
            auto& glassT = glass.GetGameObject().GetTransform();
            // Clips the ink level to the glass, which hides the part of the level that is still
            // below it.
            glass.GetGameObject().AddComponent<ui::RectMask2D>();
            auto& column = Centred(glassT, "InkColumn", {0, 0}, {120, 100});
            // Starts at the empty position. At -100 the level spans -150 to -50, and the glass
            // ends at -60, so a strip of 10 shows. At 0 it spans -50 to 50 and covers the column
            // exactly.
            auto& level = FilledRect(glassT, "InkLevel", {0, -100}, {120, 100}, kInk);
            level.raycastTarget = false;
            // Where the bottle pours into this well: above it.
            auto& start = Centred(glassT, "StartArea" + n, {0, 190}, {160, 120});
            auto* well = glass.GetGameObject().AddComponent<HUDInkWell>();
            well->inkFiller = engine::Ref<ui::RectTransform>(level.GetGameObject().GetComponent<ui::RectTransform>());
            well->startFillArea = engine::Ref<ui::RectTransform>(&start);
            well->fillArea = engine::Ref<ui::RectTransform>(&column);
            well->fillSpeed = 50;
            // These two must agree with the level's size and start position above: the travel of
            // 100 equals the column's height.
            well->emptyYPos = -100;
            well->filledYPos = 0;
            w->inkWells.emplace_back(well);
        }
        auto& bottle = FilledRect(deskT, "InkBottle", {420, 160}, {90, 130}, {0.15f, 0.12f, 0.35f, 1});
        auto& bottleT = bottle.GetGameObject().GetTransform();
        FilledRect(bottleT, "Label", {0, -10}, {70, 40}, {0.9f, 0.85f, 0.7f, 1}).raycastTarget = false;
        auto& stream = Centred(bottleT, "InkVFX", {0, 0}, {14, 190});
        // A pivot at the top centre makes the stream hang down from the bottle's middle, so a
        // change of height moves its lower end only. At 190 it ends where the splash sits.
        stream.SetPivot({0.5f, 1});
        auto& body = FilledRect(stream, "InkBody", {0, 0}, {14, 190}, kInk);
        body.raycastTarget = false;
        auto* bodyRt = body.GetGameObject().GetComponent<ui::RectTransform>();
        // Full stretch anchors with a zero size delta make the ink take the stream's size,
        // replacing the fixed size given above, so resizing the stream is enough.
        bodyRt->SetAnchors({0, 0}, {1, 1});
        bodyRt->SetSizeDelta({0, 0});
        auto streamMaterial = std::make_shared<render::Material>();
        streamMaterial->SetName("Materials/InkStream");
        body.SetMaterial(streamMaterial);
        // Stream and splash start hidden, as no pour is running when the widget is built.
        stream.GetGameObject().SetActive(false);
        auto& splash = FilledRect(bottleT, "InkSplash", {0, -190}, {60, 16}, kInk);
        splash.raycastTarget = false;
        splash.GetGameObject().SetActive(false);
        auto* drag = bottle.GetGameObject().AddComponent<HUDDraggeableItem>();
        drag->animateGrab = true;
        auto* filler = bottle.GetGameObject().AddComponent<HUDInkFiller>();
        filler->startVFX = engine::Ref<engine::GameObject>(&stream.GetGameObject());
        filler->endVFX = engine::Ref<engine::GameObject>(&splash.GetGameObject());
        w->inkFiller = engine::Ref<HUDInkFiller>(filler);
    });
}

}  // namespace InkTemplates
