#pragma once
// The minimap: while open, task objects refuse to open; opened from the admin map it also holds
// input like a task window.
#include "ui/UIWidget.h"

struct GameHideAllPopupsEvent;
struct InputBackEvent;
struct InputOpenAdminMapEvent;

enum class HUDMinimapFlag { Mode, Count };

class HUDMinimap : public UIWidgetOf<HUDMinimapFlag> {
public:
    void OnInit() override;
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    bool isOpenAsAdmin = false;

protected:
    void OnDestroy() override;

private:
    void OnOpenAdminMap(const InputOpenAdminMapEvent& e);
    void OnHideAllPopups(const GameHideAllPopupsEvent& e);
    void OnInputBack(const InputBackEvent& e);
};
