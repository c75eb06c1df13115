/*
 * Carries a won pack from display to opened contents. Render finds the pack, a tap sends the open
 * request, and the reply stores the user, hands the rewards to onSuccess and starts the animation.
 * After packOpeningDuration the panel closes through OnSkip. The isOpeningPack flag spans request
 * and animation, and each ending clears it.
 */
#include "meta/HUDPackReward.h"

#include "core/Logger.h"
#include "core/CompositeFormat.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "ui/Layout.h"
#include "meta/ShopPicture.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessageService.h"

void HUDPackReward::OnInit() {
    HUDReward::OnInit();
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "ChestContainer"))
        openingPack = g->GetComponent<HUDShopOpeningPack>();
    packImage = layout::FindImage(GetTransform(), "ChestButton");
    // The click handler and the backend callbacks may run after the panel is gone, so they capture
    // this reference and test it first.
    engine::Ref<HUDPackReward> self(this);
    if ((packButton = layout::FindButton(GetTransform(), "ChestButton")))
        packButton->onClick.AddListener([self] {
            if (HUDPackReward* p = self.Get()) p->OpenPack();
        });
}

void HUDPackReward::Render() {
    ShopService* shop = ShopService::Instance();
    packToOpen = shop ? shop->GetPack(packId) : nullptr;
    // The id has priority; the sku is tried only when the id finds nothing, as with the initial id
    // of -1 if no pack has it.
    if (!packToOpen && shop) packToOpen = shop->GetPackBySku(packSku);
    if (!packToOpen) {
        isOpeningPack = false;
        OnSkip();
        return;
    }
    DataService* data = DataService::Instance();
    if (auto pack = data ? data->GetPackBySku(packToOpen->sku) : nullptr)
        shoppicture::Show(packImage.Get(), StringFormat("Textures/Shop/Packs/{0}", pack->internalName));
    if (HUDShopOpeningPack* pack = openingPack.Get()) pack->Show(false);
}

void HUDPackReward::OpenPack() {
    // Drops repeated taps while a request or animation is running, so one pack is not requested
    // twice.
    if (isOpeningPack) return;
    if (!packToOpen) {
        if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowError("Pack not found");
        isOpeningPack = false;
        OnSkip();
        return;
    }
    ApiService* api = ApiService::Instance();
    if (!api) return;
    // Set before the call, so even a reply delivered at once finds the flag up and can clear it.
    isOpeningPack = true;
    engine::Ref<HUDPackReward> self(this);
    api->OpenPack(
        packToOpen->id,
        [self](const ApiOpenPackResponse& response) {
            HUDPackReward* p = self.Get();
            if (!p) return;
            // With nothing to reveal, the panel ends at once, without updating the user or calling
            // onSuccess.
            if (response.rewards.empty()) {
                p->isOpeningPack = false;
                p->OnSkip();
                return;
            }
            if (response.user)
                if (UserService* users = UserService::Instance()) users->SetUser(*response.user, true);
            // Called before the closing delay starts, so the contents are handed over before
            // OnSkip moves on from this panel.
            if (p->onSuccess) p->onSuccess(response.rewards);
            if (HUDShopOpeningPack* pack = p->openingPack.Get()) pack->AnimateOpening(p->packOpeningDuration);
            // Without a time manager there is nothing to wait on, so the panel closes immediately
            // instead of staying stuck in the opening state.
            if (TimeManager* time = TimeManager::Instance())
                time->Delay(
                    [self] {
                        if (HUDPackReward* q = self.Get()) q->ClosePack();
                    },
                    p->packOpeningDuration);
            else
                p->ClosePack();
        },
        [self](const ApiError& error) {
            Logger::Error("{0}", error.Message());
            if (PopupMessageService* toasts = PopupMessageService::Instance())
                toasts->ShowError("There was an error trying to open pack");
            if (HUDPackReward* p = self.Get()) {
                p->isOpeningPack = false;
                p->OnSkip();
            }
        });
}

void HUDPackReward::ClosePack() {
    isOpeningPack = false;
    OnSkip();
}
