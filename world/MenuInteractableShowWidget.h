#pragma once
// Opens a screen when its menu interactable is used: the cosmetics room from the menu room's
// wardrobe, the match settings from the lobby's settings object.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Engine;
}
class MenuInteractableObject;
class UIWidget;

// How the screens the menu interactables open are found. The subsystems that own those screens
// set them when they register their templates; an empty one finds nothing.
struct MenuInteractableScreens {
    std::function<UIWidget*()> cosmeticRoom;
    std::function<UIWidget*()> gameSettings;

    static MenuInteractableScreens& Of(engine::Engine& e);
};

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

    // The kept widget, else the one `find` gives now.
    bool KeepOrFind(const std::function<UIWidget*()>& find);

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
