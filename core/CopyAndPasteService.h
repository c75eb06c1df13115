#pragma once
// The system clipboard (SDL's when a display is up, an in-process one otherwise).
#include <string>

#include "core/Singleton.h"

class CopyAndPasteService : public Singleton<CopyAndPasteService> {
public:
    void CopyToClipboard(const std::string& text);
    std::string PasteFromClipboard();
};
