#pragma once
// Base of the shop's buy popups: keeps the raiser's two callbacks, the price and the expiry, and
// answers with at most one callback. Buy runs the purchase callback, cancel the cancel callback;
// closing any other way (the back key) runs neither.
#include <functional>
#include <optional>
#include <utility>

#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

template <class T>
class ShopBuyPopup : public UIPopupOf<T> {
public:
    void OnInit() override {
        UIPopupOf<T>::OnInit();
        if (!timerController)
            timerController = this->GetGameObject().template GetComponentInChildren<HUDTimerController>(true);
        if (!priceController)
            priceController = this->GetGameObject().template GetComponentInChildren<HUDShopPriceController>(true);
    }

    void SetPopup(const T& e) override {
        onCancel = e.onCancel;
        onPurchase = e.onPurchase;
        if (!e.expires.date.empty())
            if (HUDTimerController* timer = timerController.Get()) timer->SetExpiresAt(e.expires.date);
        if (e.priceData)
            if (HUDShopPriceController* price = priceController.Get()) price->priceData = e.priceData;
        request = e;
        SetBuyPopup(e);
    }

    // The buy and cancel buttons.
    void OnTriggerPurchase() { Answer(onPurchase); }
    void OnTriggerCancelPurchase() { Answer(onCancel); }

    // The request being answered; none before the first.
    const std::optional<T>& Request() const { return request; }

    engine::Ref<HUDTimerController> timerController;
    engine::Ref<HUDShopPriceController> priceController;

protected:
    virtual void SetBuyPopup(const T& e) = 0;
    // Redraws the contents; the base marks the price for redrawing.
    virtual void Render() {
        if (HUDShopPriceController* price = priceController.Get()) price->MarkDirty();
    }

    void OnOpen() override {
        UIPopupOf<T>::OnOpen();
        Render();
    }

private:
    void Answer(std::function<void()>& slot) {
        std::function<void()> fn = std::move(slot);
        onPurchase = nullptr;
        onCancel = nullptr;
        // Hidden before the callback runs, so a request the callback raises stays open.
        this->Hide(false);
        if (fn) fn();
    }

    std::function<void()> onCancel;
    std::function<void()> onPurchase;
    std::optional<T> request;
};
