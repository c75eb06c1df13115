#pragma once
// Shown only when the client runs inside the maker's other game's client.
#include "ui/UIWidget.h"

class MainMenuReelmoorWidget : public UIWidget {
public:
    void OnInit() override;
};
