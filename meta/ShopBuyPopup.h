#pragma once
// Base of the shop's buy popups: keeps the request and answers it exactly once. Confirm runs its
// purchase callback; cancel, the back key or any other close runs its cancel callback.
#include <functional>
#include <optional>
#include <utility>

#include "ui/UIPopup.h"

template <class T>
class ShopBuyPopup : public UIPopupOf<T> {
public:
    void SetPopup(const T& e) override {
        request = e;
        answered = false;
    }
    // Wired to the two buttons.
    void OnConfirmButton() { Answer(&T::onPurchase); }
    void OnCancelButton() { Answer(&T::onCancel); }

    // The request being answered; none before the first.
    const std::optional<T>& Request() const { return request; }

protected:
    void OnClose() override {
        UIPopupOf<T>::OnClose();
        if (!answered && request) Run(&T::onCancel);
    }

private:
    void Answer(std::function<void()> T::*callback) {
        if (answered || !request) return;
        std::function<void()> fn = Take(callback);
        // Closed before the callback runs, so a new request it raises is not closed with it.
        this->Hide(false);
        if (fn) fn();
    }
    void Run(std::function<void()> T::*callback) {
        if (std::function<void()> fn = Take(callback)) fn();
    }
    std::function<void()> Take(std::function<void()> T::*callback) {
        answered = true;
        std::function<void()> fn = std::move((*request).*callback);
        request->onPurchase = nullptr;
        request->onCancel = nullptr;
        return fn;
    }

    std::optional<T> request;
    bool answered = true;
};
