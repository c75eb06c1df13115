#pragma once
// Opens a screen when its menu interactable is used: the cosmetics room from the menu room's
// wardrobe, the match settings from the lobby's settings object.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MenuInteractableObject;
class UIWidget;

class MenuInteractableShowWidget : public engine::Component {
public:
    engine::Ref<MenuInteractableObject> interactableObject;
    engine::Ref<UIWidget> widgetToShow;

    // A widget is available: the kept one, or one found now.
    virtual bool TryGetWidget() = 0;
    void ShowWidget();

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // The kept widget, else the first loaded one of type T.
    template <class T>
    bool KeepOrFind();

private:
    bool hooked_ = false;
};

class MenuInteractableShowCosmetic : public MenuInteractableShowWidget {
public:
    bool TryGetWidget() override;
};

class MenuInteractableShowGameSettings : public MenuInteractableShowWidget {
public:
    bool TryGetWidget() override;
};
