/*
 * Hooks a screen opener into a menu interactable's trigger list. OnCreate adds a ShowCallback,
 * which calls ShowWidget; that asks the subclass's TryGetWidget, which looks the screen up through
 * the engine's MenuInteractableScreens slot and keeps it for later uses.
 */
#include "world/MenuInteractableShowWidget.h"

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/UIWidget.h"
#include "world/MenuInteractableObject.h"

namespace {
// The callback this opener adds, recognisable for removal.
struct ShowCallback {
    // Checked at the call, because OnTriggerAction runs a copy of the list that can still hold
    // this callback after OnDestroy removed it.
    engine::Ref<MenuInteractableShowWidget> owner;
    void operator()() const {
        if (MenuInteractableShowWidget* w = owner.Get()) w->ShowWidget();
    }
};
}  // namespace

MenuInteractableScreens& MenuInteractableScreens::Of(engine::Engine& e) { return e.Slot<MenuInteractableScreens>(); }

bool MenuInteractableShowWidget::KeepOrFind(const std::function<UIWidget*()>& find) {
    // A lookup that finds nothing is tried again on the next use.
    if (!widgetToShow && find) widgetToShow = find();
    return static_cast<bool>(widgetToShow);
}

void MenuInteractableShowWidget::OnCreate() {
    interactableObject = GetGameObject().GetComponent<MenuInteractableObject>();
    if (MenuInteractableObject* o = interactableObject.Get()) {
        o->OnTrigger.push_back(ShowCallback{engine::Ref<MenuInteractableShowWidget>(this)});
        hooked_ = true;
    }
}

void MenuInteractableShowWidget::OnDestroy() {
    MenuInteractableObject* o = interactableObject.Get();
    if (!hooked_ || !o) return;
    std::erase_if(o->OnTrigger, [this](const std::function<void()>& cb) {
        // target gives null for callbacks of another type, so those stay in the list.
        const ShowCallback* s = cb.target<ShowCallback>();
        return s && (!s->owner || s->owner.Get() == this);
    });
}

void MenuInteractableShowWidget::ShowWidget() {
    if (!TryGetWidget()) return;
    if (UIWidget* w = widgetToShow.Get()) w->Show(false);
}

bool MenuInteractableShowCosmetic::TryGetWidget() {
    return KeepOrFind(MenuInteractableScreens::Of(GetEngine()).cosmeticRoom);
}

bool MenuInteractableShowGameSettings::TryGetWidget() {
    return KeepOrFind(MenuInteractableScreens::Of(GetEngine()).gameSettings);
}
