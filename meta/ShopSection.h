#pragma once
// Base of the shop's sections: a titled row of offer cards made from slots; a press opens the
// matching buy popup and the popup's buy button performs the purchase.
#include <optional>
#include <string>
#include <vector>

#include "meta/ShopSectionEntry.h"
#include "meta/ShopSectionFlags.h"
#include "online/ShopConfiguration.h"
#include "online/records/ApiBuyResponse.h"
#include "online/records/ApiShopItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
    const std::vector<engine::Ref<ShopSectionEntry>>& Entries() const { return sectionsSlotsEntries; }

    std::string sectionName;
    std::optional<ShopSectionConfiguration> sectionConfiguration;
    std::optional<std::vector<ShopVisualOverride>> sectionVisualOverrides;
    engine::Ref<ui::Text> sectionTitle;
    engine::Ref<ui::RectTransform> contentRect;

protected:
    void OnShowing() override { MarkDirty(); }
    void OnUpdate() override;
    // The overrides of the first visual override of this section for the sku; none without one.
    std::optional<VisualOverrideData> GetVisualOverrideDataBySku(const std::string& sku) const;
    // The i-th card, made from a new slot when there are fewer (the configured slot unless a
    // template is given), holding an entry of class T.
    template <class T = ShopSectionEntry>
    T* EntryAt(size_t i, const std::string& objectName, const char* slotTemplate = nullptr) {
        if (i < sectionsSlotsEntries.size()) return dynamic_cast<T*>(sectionsSlotsEntries[i].Get());
        engine::GameObject* g = NewSlot(slotTemplate);
        if (!g) return nullptr;
        T* entry = g->GetComponent<T>();
        if (!entry) entry = g->AddComponent<T>();
        g->SetName(objectName);
        sectionsSlotsEntries.emplace_back(entry);
        return entry;
    }
    engine::GameObject* NewSlot(const char* slotTemplate);
    // Lays the row out once, then leaves its layout off.
    void RefreshLayout();
    // Cards past the offer count are hidden.
    void HideEntriesFrom(size_t count);
    // Whether the player may buy: a guest gets the "must_be_logged" toast.
    bool RequireLogin() const;

    std::vector<engine::Ref<ShopSectionEntry>> sectionsSlotsEntries;
};
