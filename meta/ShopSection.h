#pragma once
// Base of the shop's sections: a titled row of offer cards made from slots; a press opens the
// matching buy popup and the popup's buy button performs the purchase.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "meta/ShopSectionEntry.h"
#include "meta/ShopSectionFlags.h"
#include "online/ShopConfiguration.h"
#include "online/records/ApiBuyResponse.h"
#include "online/records/ApiShopItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"
#include "ui/UIComponent.h"

class ShopSection : public UIComponentOf<ShopSectionFlags> {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Shop/Section";
    static constexpr float kMinWidth = 300.0f;

    void OnInit() override;
    virtual void Render();
    virtual void OnEntryPressed(int index) = 0;
    virtual void OnPurchaseItem() = 0;
    virtual void OnCancelPurchase() = 0;
    virtual void OnSuccesItemBought(const ApiBuyResponse& response) = 0;
    virtual void OnBoughtError(const std::string& message) = 0;
    void SetSectionConfiguration(const std::optional<ShopSectionConfiguration>& v) { sectionConfiguration = v; }
    void SetVisualOverrides(const std::optional<std::vector<ShopVisualOverride>>& v) { sectionVisualOverrides = v; }
    void SetSectionName(const std::string& v) { sectionName = v; }
    const std::vector<engine::Ref<ShopSectionEntry>>& Entries() const { return sectionsSlotsEntries; }

    std::string sectionName;
    std::optional<ShopSectionConfiguration> sectionConfiguration;
    std::optional<std::vector<ShopVisualOverride>> sectionVisualOverrides;
    engine::Ref<ui::Text> nameLabel;
    engine::Ref<ui::RectTransform> contentRect;

protected:
    void OnShowing() override { MarkDirty(); }
    void OnUpdate() override;
    // The overrides of the first visual override of this section for the sku; none without one.
    std::optional<VisualOverrideData> GetVisualOverrideDataBySku(const std::string& sku) const;
    // The card at position pos: the one made earlier, else one of class T on a new slot (the
    // configured slot unless a template is given).
    template <class T>
    ShopSectionEntry* EntryAt(size_t pos, const std::string& objectName, const char* slotTemplate = nullptr) {
        if (pos < sectionsSlotsEntries.size()) return sectionsSlotsEntries[pos].Get();
        engine::GameObject* g = NewSlot(slotTemplate);
        if (!g) return nullptr;
        T* entry = g->GetComponent<T>();
        if (!entry) entry = g->AddComponent<T>();
        g->SetName(objectName);
        sectionsSlotsEntries.emplace_back(entry);
        return entry;
    }
    // As EntryAt with the card class of a catalogue item's category (cosmetic, pet or emote
    // dance); none for any other category.
    ShopSectionEntry* ItemEntryAt(size_t pos, const std::string& category, const std::string& objectName,
                                  const char* slotTemplate = nullptr);
    // What every filled card gets: shown, its offer position, buyable or not, the press callback,
    // no colours of its own yet.
    void Prepare(ShopSectionEntry& entry, size_t i, bool canPurchase);
    // The catalogue item of a first reward: by sku, else by id when byId.
    static std::shared_ptr<ApiShopItem> ItemOf(const std::vector<ApiUserReward>& rewards, bool byId);
    // The buy popup of an item's category.
    static PopupType PopupFor(const std::string& category);
    // Raises a buy request whose buy and cancel buttons call back into this section.
    template <class E>
    void RaiseBuy(E& e) {
        engine::Ref<ShopSection> self(this);
        e.onPurchase = [self] {
            if (ShopSection* s = self.Get()) s->OnPurchaseItem();
        };
        e.onCancel = [self] {
            if (ShopSection* s = self.Get()) s->OnCancelPurchase();
        };
        RaiseEvent(e);
    }
    // The common render of every member: the title, then per present offer in order the card
    // take() gives (none skips the offer), prepared, filled by fill() and marked; then the row.
    template <class Offer, class Take, class FillCard>
    void RenderOffers(const std::vector<std::shared_ptr<Offer>>& offers, bool refreshRow, Take take, FillCard fill) {
        ShopSection::Render();
        size_t shown = 0;
        for (size_t i = 0; i < offers.size(); ++i) {
            const Offer* offer = offers[i].get();
            if (!offer) continue;
            ShopSectionEntry* entry = take(*offer, i, shown);
            if (!entry) continue;
            Prepare(*entry, i, offer->can_purchase);
            fill(*offer, *entry);
            entry->MarkDirty(ShopSectionEntryFlags::Data);
            ++shown;
        }
        EndRender(shown, refreshRow);
    }
    // Currency packs: per offer with a reward a Card named by nameFormat, with the offer's sku,
    // the first reward's quantity, the price price() gives (none leaves it) and its look.
    template <class Card, class Offer, class Price>
    void RenderCurrencyOffers(const std::vector<std::shared_ptr<Offer>>& offers, const char* nameFormat, Price price) {
        RenderOffers(
            offers, false,
            [&](const Offer& offer, size_t i, size_t pos) -> ShopSectionEntry* {
                return offer.rewards.empty() ? nullptr : EntryAt<Card>(pos, NameAt(nameFormat, i));
            },
            [&](const Offer& offer, ShopSectionEntry& entry) {
                entry.SetSku(offer.sku);
                if (auto* card = dynamic_cast<Card*>(&entry)) card->SetRewardQuantity(offer.rewards.front().quantity);
                if (auto p = price(offer)) entry.SetPriceData(*p);
                entry.SetVisualOverrideData(GetVisualOverrideDataBySku(offer.sku));
            });
    }
    // A press: the offer at index becomes the pending one; none past the list.
    template <class Offer>
    static std::shared_ptr<Offer> TakePending(const std::vector<std::shared_ptr<Offer>>& offers, int index,
                                              std::shared_ptr<Offer>& pending) {
        if (index < 0 || static_cast<size_t>(index) >= offers.size()) return nullptr;
        pending = offers[static_cast<size_t>(index)];
        return pending;
    }
    // A bought deal: stores the user, clears the pending offer and shows the rewards; false
    // (nothing done) without rewards.
    static bool TakeDealRewards(const ApiBuyResponse& response, const std::function<void()>& clearPending);
    // Hides the cards from shown on and lays the row out when asked; a section as wide as its
    // cards either way.
    void EndRender(size_t shown, bool refreshRow);
    engine::GameObject* NewSlot(const char* slotTemplate);
    // A card's object name: the format (e.g. "IAP_ITEM<{0}>") with the card's position.
    static std::string NameAt(const char* format, size_t i);
    // Lays the row out once, then leaves its layout off.
    void RefreshLayout();
    // The section's width follows its row.
    void FitToRow();
    // Whether the player may buy: a guest gets the "must_be_logged" toast.
    bool RequireLogin() const;

    std::vector<engine::Ref<ShopSectionEntry>> sectionsSlotsEntries;
};
