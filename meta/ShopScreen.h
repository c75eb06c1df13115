/*
 * Declares the screen as a dirty-flag widget. The shop data handler only sets a flag and the
 * rewards handler only stores a state, so neither builds any UI inside an event. Sections live in
 * one list of name and reference pairs, and the same names serve for lookup, visibility and strip
 * order. The fillers share that list, each working on the section it asks for by name.
 */
#pragma once
// The shop screen: one strip of sections built from the catalogue, rebuilt on every catalogue
// update; every user update refetches the catalogue and offers the user's first unopened pack.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "meta/HUDSectionsScrollController.h"
#include "meta/ShopSection.h"
#include "meta/ShopSectionFlags.h"
#include "online/ShopDataUpdatedEvent.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Routine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/DirtyFlags.h"
#include "ui/PopupRequests.h"
#include "ui/UIWidget.h"

class ShopScreen : public UIWidget, public DirtyFlags<ShopScreenFlags> {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Shop/ShopScreen";
    // These strings identify sections rather than serve as plain captions, so the spelling must
    // stay exact, including case, spaces and punctuation.
    static constexpr const char* CHRISTMAS_COSMETICS_SECTION = "Christmas cosmetics";
    static constexpr const char* SUITS_SECTION = "Suits";
    static constexpr const char* CHEST_SECTION = "Box";
    static constexpr const char* PETS_SECTION = "Pets";
    static constexpr const char* TIMED_DEALS_SECTION = "timed_deals";
    static constexpr const char* THANKSGIVING_SECTION = "Limited Time Offers: Thanksgiving!";
    static constexpr const char* GEMS_SECTION = "gem_packs";
    static constexpr const char* GOLD_SECTION = "gold_packs";
    static constexpr const char* USER_DEALS_SECTION = "user_deals";
    static constexpr const char* DAILY_DEALS_SECTION = "daily_deals";

    void OnInit() override;
    ShopSection* Section(const std::string& name) const;
    // Section names in strip order.
    std::vector<std::string> StripOrder() const;

    engine::Ref<ui::RectTransform> contentRect;
    engine::Ref<ui::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Ref<HUDSectionsScrollController> buttonsScrollController;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Grants access to the private members, so renaming or retyping one of them can also affect
    // ShopScreenProbe.
    friend struct ShopScreenProbe;

    void RenderShop();
    // Declared here without a body, as is GetOrLoadSection, so a source file that uses either with
    // a new type needs the definition in view.
    template <class T>
    void SetIAPSection(const char* name, const std::vector<std::string>& skus);
    void RefreshSectionsContainer();
    void SetTimedDeals();
    void SortSections();
    // Fillers of sections with built-in offers; the render pass does not call them.
    void SetThanksgivingSection();
    void SetChestSection();
    void SetGemsSection();
    void SetGoldSection();
    void SetUserDeals();
    template <class T>
    T* GetOrLoadSection(const std::string& name);
    void SetVisible(const std::string& name, ShopSection* section, bool visible);
    // Setting the same flag twice changes nothing, so several updates before the next pass cost a
    // single rebuild.
    void OnShopDataUpdated(const ShopDataUpdatedEvent&) { MarkDirty(ShopScreenFlags::ShopData); }
    void OnUserUpdated(const UserUpdatedEvent&);
    void OnShowRewardsUpdated(const ShowRewardsUpdatedEvent& e) { isUserClaimingRewards = e.isShowingRewards; }
    void StartOpenUserPacks();

    // A vector rather than a map, because the order of the elements carries meaning and a map
    // would sort them by name.
    std::vector<std::pair<std::string, engine::Ref<ShopSection>>> sections;
    engine::RoutineHandle openUserPacks;
    bool isUserClaimingRewards = false;
};
