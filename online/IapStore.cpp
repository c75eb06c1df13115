/*
 * Gives each purchase failure reason a fixed name, which IapService puts in its log lines and
 * error messages.
 */
#include "online/IapStore.h"

const char* IapPurchaseFailureReasonName(IapPurchaseFailureReason reason) {
    switch (reason) {
        case IapPurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case IapPurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case IapPurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case IapPurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case IapPurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case IapPurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case IapPurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        // Shares the return below with values outside the enumeration. With no default case,
        // compilers can warn when a newly added reason is not handled.
        case IapPurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}
