/*
 * Adds a click listener on the first enable that runs Paste, which moves the clipboard service's
 * text into the input field. Without a service or a field nothing changes.
 */
#include "ui/utilities/PasteFromClipBoard.h"

#include "core/CopyAndPasteService.h"

void PasteFromClipBoard::OnEnable() {
    if (registered) return;
    // Later enables stop at this flag, so pasteButton has to be assigned before the first one.
    registered = true;
    ui::Button* button = pasteButton.Get();
    if (!button) return;
    engine::Ref<PasteFromClipBoard> self(this);
    button->onClick.AddListener([self] {
        if (PasteFromClipBoard* p = self.Get()) p->Paste();
    });
}

void PasteFromClipBoard::Paste() {
    CopyAndPasteService* clipboard = CopyAndPasteService::Instance();
    if (!clipboard) return;
    std::string text = clipboard->PasteFromClipboard();
    // The field drops what it cannot hold (control characters, beyond its limit).
    if (ui::InputField* field = inputField.Get()) field->SetText(std::move(text));
}
