/*
 * Turns popup requests from the bus into visible popups. Plain and typed events both lead to
 * ShowPopup, which checks the registry, shows the manager itself, then reuses the cached instance
 * of that type or creates one. Typed events add a callback that hands the event to the popup as
 * its payload. Subscriptions last from OnInit to OnDestroy.
 */
#include "ui/UIPopupsManager.h"

#include "core/Logger.h"
#include "platform/engine/Engine.h"

// One list serves both subscribing and unsubscribing, so the two cannot drift apart. A new typed
// event needs its line here to be heard at all.
void UIPopupsManager::ListenAll(EventManager& bus, bool add) {
    if (add)
        bus.AddListener(this, &UIPopupsManager::OnShowPopup);
    else
        bus.RemoveListener(this, &UIPopupsManager::OnShowPopup);
    Listen<PopupConfirmationEvent>(bus, add);
    Listen<ShowRewardsEvent>(bus, add);
    Listen<PopupBuySuitEvent>(bus, add);
    Listen<PopupBuyItemEvent>(bus, add);
    Listen<PopupBuyPackEvent>(bus, add);
    Listen<PopupLoginEvent>(bus, add);
    Listen<PopupFishingBuyEvent>(bus, add);
    Listen<PopupFishingSellEvent>(bus, add);
    Listen<PopupQuestsEvent>(bus, add);
    Listen<PopupFishCaughtEvent>(bus, add);
    Listen<PopupFishingWikiEvent>(bus, add);
    Listen<PopupFishingWikiItemEvent>(bus, add);
    Listen<PopupFishingLeaderboardEvent>(bus, add);
}

namespace {

struct FriendCodeCheck {
    std::function<bool()> fn;
};

}  // namespace

// The check lives in a slot of the engine, not in a global, and is returned by reference so that
// the program can assign it.
std::function<bool()>& UIPopupsManager::NeedsFriendCode(engine::Engine& engine) {
    return engine.Slot<FriendCodeCheck>().fn;
}

bool UIPopupsManager::UserNeedsFriendCode() const {
    const std::function<bool()>& check = NeedsFriendCode(GetEngine());
    return check && check();
}

void UIPopupsManager::OnInit() {
    UIWidget::OnInit();
    popupsList.clear();
    if (EventManager* bus = EventManager::Instance()) {
        ListenAll(*bus, true);
        // Must follow ListenAll: the request travels over the bus back to this manager, which
        // would miss it if not yet subscribed.
        if (UserNeedsFriendCode()) {
            ShowPopupEvent e;
            e.popupType = PopupType::FriendCodeChooser;
            bus->Trigger(e);
        }
    }
}

void UIPopupsManager::OnDestroy() {
    UIWidget::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) ListenAll(*bus, false);
}

void UIPopupsManager::OnShowPopup(const ShowPopupEvent& e) { ShowPopup(e.popupType, nullptr); }

void UIPopupsManager::ShowPopup(PopupType type, const std::function<void(UIPopup&)>& setPayload) {
    auto entry = popupData.popupsData.find(type);
    // An unknown type, an empty template key and an unregistered template are all refused before
    // Show, so a bad request does not open an empty manager.
    if (entry == popupData.popupsData.end() || entry->second.empty() || !GetEngine().HasTemplate(entry->second)) {
        Logger::Error("Missing popup key or value for {0}, not showing...", std::string(PopupTypeName(type)));
        return;
    }
    Show(false);
    auto existing = popupsList.find(type);
    if (existing != popupsList.end()) {
        // The reference is empty if the instance was destroyed meanwhile; control then falls
        // through and a new one is created.
        if (UIPopup* popup = existing->second.Get()) {
            // The payload goes in before Show, so the popup opens with its new content. One that
            // is already open takes the new payload and moves to the front.
            if (setPayload) setPayload(*popup);
            popup->Show(false);
            popup->GetTransform().SetAsLastSibling();
            return;
        }
    }
    engine::Transform* parent = popupsContainer.Get() ? popupsContainer.Get() : &GetTransform();
    engine::GameObject* instance = GetEngine().Instantiate(entry->second, parent);
    UIPopup* popup = instance ? instance->GetComponent<UIPopup>() : nullptr;
    if (!popup) {
        // A template without a UIPopup is unusable here, so its instance is removed instead of
        // being left under the container.
        if (instance) GetEngine().Destroy(instance);
        Logger::Error("Missing popup key or value for {0}, not showing...", std::string(PopupTypeName(type)));
        return;
    }
    // Init does nothing if creation has already run it; calling it here makes sure that Reset and
    // the payload find an initialised popup.
    popup->Init();
    popup->Reset();
    if (setPayload) setPayload(*popup);
    popup->Show(false);
    popup->GetTransform().SetAsLastSibling();
    // A destroyed instance is replaced; a live one is kept.
    auto& slot = popupsList[type];
    if (!slot) slot = popup;
}
