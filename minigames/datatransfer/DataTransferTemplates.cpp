/*
 * Registers the template of the data transfer panel: two folders, a gauge and a button. Build
 * makes the images first, then adds the widget and gives it the two parts it drives, the fill and
 * the button.
 */
#include "minigames/datatransfer/DataTransferTemplates.h"

#include "minigames/datatransfer/DataTransferTaskWidget.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace DataTransferTemplates {

namespace {

void Build(engine::GameObject& root) {
    using namespace layout;
    using namespace taskpanel;
    auto& panel = MakeRoot(root);
    PanelText(panel, "Title", {0, 320}, {900, 60}, "minigame_title_transfer_data", 40);
    FilledRect(panel, "SourceFolder", {-330, 90}, {170, 130}, {0.85f, 0.7f, 0.3f, 1}).raycastTarget = false;
    FilledRect(panel, "TargetFolder", {330, 90}, {170, 130}, {0.85f, 0.7f, 0.3f, 1}).raycastTarget = false;
    FilledRect(panel, "TransferBack", {0, -60}, {760, 46}, {0.08f, 0.09f, 0.12f, 1}).raycastTarget = false;
    // Same place and size as TransferBack, so the dark bar shows wherever the gauge is not yet
    // filled.
    auto& fill = FilledRect(panel, "TransferFill", {0, -60}, {760, 46}, {0.3f, 0.85f, 0.45f, 1});
    fill.raycastTarget = false;
    // DrawGauge sets the fill amount only on a Filled image; with another type this bar would not
    // follow the transfer.
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.fillOrigin = ui::Image::OriginLeft;
    fill.SetFillAmount(0);
    ui::Button& button =
        PanelButton(panel, "TransferButton", {0, -230}, {300, 90}, {0.25f, 0.5f, 0.85f, 1}, "minigame_button_transfer");
    auto* w = root.AddComponent<DataTransferTaskWidget>();
    w->transferFill = engine::Ref<ui::Image>(&fill);
    w->transferButton = engine::Ref<ui::Button>(&button);
}

}  // namespace

void Register(engine::Engine& e) {
    // The check lets Register be called again without registering the same template twice.
    if (!e.HasTemplate(kDataTransfer)) e.RegisterTemplate(kDataTransfer, Build);
}

}  // namespace DataTransferTemplates
