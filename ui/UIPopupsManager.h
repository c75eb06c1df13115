#pragma once
// The one popup manager of a scene: opens the popup of each request raised on the bus, creating
// its instance from the registry's template on first use and reusing it afterwards.
#include <functional>
#include <map>

#include "core/EventManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "ui/PopupDataAsset.h"
#include "ui/PopupEvents.h"
#include "ui/PopupRequests.h"
#include "ui/UIPopup.h"
#include "ui/UIWidget.h"

class UIPopupsManager : public UIWidget {
public:
    // Editor references: the registry, and the parent of every popup instance (the manager's
    // own object when empty).
    PopupDataAsset popupData;
    engine::Ref<engine::Transform> popupsContainer;
    std::map<PopupType, engine::Ref<UIPopup>> popupsList;

    // Whether the signed-in user still has to choose a friend code: the manager then opens the
    // chooser as it starts. Set by the program; unset, no chooser opens.
    static std::function<bool()>& NeedsFriendCode(engine::Engine& engine);

    void OnInit() override;

    void OnShowPopup(const ShowPopupEvent& e);
    template <class E>
    void OnShowTypedPopup(const E& e) {
        ShowPopup(e.popupType, [&e](UIPopup& p) {
            if (auto* typed = dynamic_cast<UIPopupOf<E>*>(&p)) typed->SetPopup(e);
        });
    }

protected:
    void OnDestroy() override;

private:
    void ShowPopup(PopupType type, const std::function<void(UIPopup&)>& setPayload);
    template <class E>
    void Listen(EventManager& bus, bool add) {
        if (add)
            bus.AddListener(this, &UIPopupsManager::OnShowTypedPopup<E>);
        else
            bus.RemoveListener(this, &UIPopupsManager::OnShowTypedPopup<E>);
    }
    void ListenAll(EventManager& bus, bool add);
    bool UserNeedsFriendCode() const;
};
