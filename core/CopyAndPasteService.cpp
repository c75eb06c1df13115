/*
 * Copying goes through the shared string helper, while pasting asks the clipboard of this
 * service's own engine.
 */
#include "core/CopyAndPasteService.h"

#include "core/StringExtensions.h"
#include "platform/clipboard/Clipboard.h"

void CopyAndPasteService::CopyToClipboard(const std::string& text) { StringExtensions::ToClipboard(text); }

std::string CopyAndPasteService::PasteFromClipboard() { return clipboard::GetText(GetEngine()); }
