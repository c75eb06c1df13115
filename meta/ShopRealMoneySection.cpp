/*
 * Starts a product purchase after checking login first and the purchase service second, then
 * passes the answer to the two virtual handlers.
 */
#include "meta/ShopRealMoneySection.h"

#include "core/Logger.h"
#include "core/localization/LocalizationService.h"
#include "online/IapService.h"
#include "online/UserService.h"
#include "platform/engine/Ref.h"
#include "ui/PopupMessageService.h"

bool ShopRealMoneySection::Purchase(const std::string& sku) {
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) {
        if (PopupMessageService* toasts = PopupMessageService::Instance())
            toasts->ShowMessage(TranslateOrKey("must_be_logged"));
        return false;
    }
    // A purchaserSource that is set decides alone: when it returns null there is no fallback to
    // IapService.
    IapPurchaser* purchaser = purchaserSource ? purchaserSource() : IapService::Instance();
    if (!purchaser) {
        Logger::Error("IAPs not currently available on this device");
        return false;
    }
    // The answer is dropped if the section is gone by then.
    engine::Ref<ShopRealMoneySection> self(this);
    purchaser->PurchaseProduct(
        sku,
        [self](const ApiBuyResponse& answer) {
            if (ShopRealMoneySection* s = self.Get()) s->OnPurchaseSucceeded(answer);
        },
        [self](const std::string& message) {
            if (ShopRealMoneySection* s = self.Get()) s->OnPurchaseFailed(message);
        });
    // True means only that the request was handed over; the outcome comes through the callbacks.
    return true;
}

void ShopRealMoneySection::OnPurchaseFailed(const std::string& message) {
    Logger::Warning("Purchase not completed: {0}", message);
}
