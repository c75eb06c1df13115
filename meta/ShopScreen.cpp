/*
 * Builds the shop strip out of sections and keeps it in step with shop and user data. OnUpdate
 * redraws a visible, dirty screen through RenderShop, which fills the sections, sorts them and
 * then restarts the strip's layout. GetOrLoadSection creates a section on first use and records it
 * in sections, the list that lookup and sorting walk. SetItems only stores content, so each fill
 * also marks its section dirty. Separately, StartOpenUserPacks waits until no rewards are being
 * claimed and then offers a signed-in user an owned pack; the openUserPacks handle keeps it to one
 * wait at a time.
 */
#include "meta/ShopScreen.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "meta/ShopDealSections.h"
#include "meta/ShopItemSections.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/Layout.h"

// Marks the screen dirty so that its first visible update renders it. A content rect set
// beforehand is kept; otherwise it is searched for by name, and the layout group is looked up on
// it.
void ShopScreen::OnInit() {
    UIWidget::OnInit();
    MarkDirty();
    if (!contentRect)
        if (engine::GameObject* g = layout::FindObject(GetTransform(), "ShopContent"))
            contentRect = g->GetComponent<ui::RectTransform>();
    if (ui::RectTransform* strip = contentRect.Get())
        horizontalLayoutGroup = strip->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
    buttonsScrollController = GetGameObject().GetComponent<HUDSectionsScrollController>();
    // The bar copies the strip's spacing, so this has to come after both lookups.
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get())
        if (ui::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get()) bar->SetSpacing(layout->spacing);
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &ShopScreen::OnShopDataUpdated);
        bus->AddListener(this, &ShopScreen::OnUserUpdated);
        bus->AddListener(this, &ShopScreen::OnShowRewardsUpdated);
    }
    // Login is checked when the deferred call runs, not here, and the Ref covers a screen
    // destroyed in between.
    engine::Ref<ShopScreen> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([self] {
            UserService* users = UserService::Instance();
            if (ShopScreen* s = self.Get(); s && users && users->IsLoggedIn()) s->StartOpenUserPacks();
        });
}

// The listeners and the pending wait belong to this screen, so both are released here. HasInstance
// is asked first so that teardown does not reach for a service that is already gone.
void ShopScreen::OnDestroy() {
    UIWidget::OnDestroy();
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &ShopScreen::OnShopDataUpdated);
            bus->RemoveListener(this, &ShopScreen::OnUserUpdated);
            bus->RemoveListener(this, &ShopScreen::OnShowRewardsUpdated);
        }
    if (Singleton<TimeManager>::HasInstance())
        if (TimeManager* time = TimeManager::Instance()) time->Stop(openUserPacks);
}

void ShopScreen::OnUpdate() {
    UIWidget::OnUpdate();
    // A hidden screen stays dirty, so changes made meanwhile are drawn together on the first
    // update after it is visible again.
    if (!IsVisible() || !IsDirty()) return;
    MarkClean();
    RenderShop();
}

// Gives null for an unknown name and also for a section whose Ref has lapsed.
ShopSection* ShopScreen::Section(const std::string& name) const {
    for (const auto& [n, s] : sections)
        if (n == name) return s.Get();
    return nullptr;
}

// Walks the strip's children in order and matches each to a section by its transform. Children
// that are not sections are left out, and without a strip the result is empty.
std::vector<std::string> ShopScreen::StripOrder() const {
    std::vector<std::string> out;
    if (!contentRect) return out;
    engine::Transform& strip = contentRect->GetTransform();
    for (int i = 0; i < strip.ChildCount(); ++i)
        for (const auto& [n, s] : sections)
            if (s && &s->GetTransform() == strip.GetChild(i)) out.push_back(n);
    return out;
}

// Filling comes before sorting because it may add sections to the list being sorted, and the
// layout restarts last, over the final order. SetIAPSection and SetTimedDeals rely on the shop
// check made here.
void ShopScreen::RenderShop() {
    ShopService* shop = ShopService::Instance();
    if (!shop) return;
    SetIAPSection<ShopSectionIAPItems>(CHRISTMAS_COSMETICS_SECTION, shop->GetIAPItemsSkus());
    SetIAPSection<ShopSectionIAPSuits>(SUITS_SECTION, shop->GetIAPSuitsSkus());
    SetIAPSection<ShopSectionIAPPacks>(CHEST_SECTION, shop->GetIAPPacksSkus());
    SetIAPSection<ShopSectionIAPItems>(PETS_SECTION, shop->GetIAPPetsSkus());
    SetTimedDeals();
    SortSections();
    RefreshSectionsContainer();
}

// Switches the layout group off and, in a deferred call, on again, so that it starts afresh after
// sections were added or moved.
void ShopScreen::RefreshSectionsContainer() {
    ui::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get();
    if (!layout) return;
    layout->SetEnabled(false);
    engine::Ref<ui::HorizontalLayoutGroup> l(layout);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([l] {
            if (ui::HorizontalLayoutGroup* g = l.Get()) g->SetEnabled(true);
        });
}

// Returns the section of that name or creates it from the template, under the strip or, without
// one, under the screen itself. A name belongs to the type that loaded it first: asking for an
// unrelated type gives null and creates no second section.
template <class T>
T* ShopScreen::GetOrLoadSection(const std::string& name) {
    if (ShopSection* existing = Section(name)) return dynamic_cast<T*>(existing);
    engine::GameObject* g =
        GetEngine().Instantiate(ShopSection::kTemplate, contentRect ? &contentRect->GetTransform() : &GetTransform());
    if (!g) return nullptr;
    g->SetName("Section<" + name + ">");
    T* section = g->GetComponent<T>();
    if (!section) section = g->AddComponent<T>();
    section->sectionName = name;
    if (ShopService* shop = ShopService::Instance()) {
        section->sectionConfiguration = shop->GetSectionConfiguration(name);
        section->sectionVisualOverrides = shop->GetShopVisualOverridesBySection(name);
    }
    section->MarkDirty();
    sections.emplace_back(name, section);
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get()) {
        bar->AddSection(name, section->GetRectTransform());
        bar->MarkDirty(ScrollControllerFlags::Data);
    }
    return section;
}

// A section to be shown is activated before Show is called. One to be hidden goes through Hide
// while it is visible, and is simply deactivated when it is not. The bar is told the new state in
// each case.
void ShopScreen::SetVisible(const std::string& name, ShopSection* section, bool visible) {
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get()) bar->SetSectionState(name, visible);
    if (visible) {
        section->GetGameObject().SetActive(true);
        section->Show(false);
    } else if (section->IsVisible()) {
        section->Hide(false);
    } else {
        section->GetGameObject().SetActive(false);
    }
}

// Resolves skus to offers and drops those the shop does not know: three skus with one unknown
// leave two offers. The section is loaded even when no offer is left, and is then hidden.
template <class T>
void ShopScreen::SetIAPSection(const char* name, const std::vector<std::string>& skus) {
    ShopService* shop = ShopService::Instance();
    std::vector<std::shared_ptr<ApiShopIap>> offers;
    for (const auto& sku : skus)
        if (auto iap = shop->GetIapBySku(sku)) offers.push_back(iap);
    auto* section = GetOrLoadSection<T>(name);
    if (!section) return;
    // Must be read before the move below empties the list.
    const bool any = !offers.empty();
    section->SetItems(std::move(offers));
    section->MarkDirty(ShopSectionFlags::Data);
    SetVisible(name, section, any);
}

// An empty list, unlike a null one, still loads the section and then hides it. The deals are
// copied into the section, so the source list stays whole.
void ShopScreen::SetTimedDeals() {
    auto deals = ShopService::Instance()->GetTimedDeals();
    if (!deals) return;  // not loaded yet: no section at all
    auto* section = GetOrLoadSection<ShopSectionTimedDeals>(TIMED_DEALS_SECTION);
    if (!section) return;
    const bool any = !deals->empty();
    section->SetItems(*deals);
    section->MarkDirty(ShopSectionFlags::Data);
    SetVisible(TIMED_DEALS_SECTION, section, any);
}

// Gives each section the sibling index its name has in the shop's order. A missing name is
// appended through the pointer, so the list handed out by the service grows and the bar receives
// it complete. With order {A, B}, a section C gets index 2 and the order becomes {A, B, C}.
void ShopScreen::SortSections() {
    ShopService* shop = ShopService::Instance();
    std::vector<std::string>* order = shop ? shop->GetSectionsOrder() : nullptr;
    if (!order) return;
    for (const auto& [name, section] : sections) {
        if (name.empty() || !section) continue;
        auto it = std::find(order->begin(), order->end(), name);
        // Computed before push_back, which may invalidate the iterator. For a missing name it
        // equals the old size, the position that push_back then fills.
        size_t index = static_cast<size_t>(it - order->begin());
        if (it == order->end()) order->push_back(name);
        section->GetTransform().SetSiblingIndex(static_cast<int>(index));
    }
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get()) {
        bar->SetSectionsOrder(*order);
        bar->MarkDirty(ScrollControllerFlags::Data);
    }
}

// Restarting the wait here also cancels it when the update was a sign-out.
void ShopScreen::OnUserUpdated(const UserUpdatedEvent&) {
    if (ShopService* shop = ShopService::Instance()) shop->FetchShopData();
    StartOpenUserPacks();
}

void ShopScreen::StartOpenUserPacks() {
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    // Stopped before the login check, so that a signed-out user loses the earlier wait too. A
    // repeated call replaces the wait instead of adding a second popup.
    time->Stop(openUserPacks);
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) return;
    engine::Ref<ShopScreen> self(this);
    // Waits while the rewards popup shows rewards, then offers the first owned pack.
    openUserPacks = time->DelayUntil(
        [] {
            // The user is read when the wait ends, since the packs may have changed meanwhile.
            // With quantities 0, 2 and 1 the second pack is offered, and the third is left for a
            // later run.
            UserService* u = UserService::Instance();
            auto user = u ? u->GetUser() : nullptr;
            if (!user) return;
            // A record left at quantity 0 is a pack already opened.
            const auto owned = std::find_if(user->packs.begin(), user->packs.end(),
                                            [](const ApiUserPack& p) { return p.quantity > 0; });
            if (owned == user->packs.end()) return;
            ShopService* shop = ShopService::Instance();
            auto pack = shop ? shop->GetPack(owned->pack_id) : nullptr;
            if (!pack) return;
            ShowRewardsEvent e;
            e.popupType = PopupType::ShowRewards;
            // The owned pack is presented as a reward of type "pack"; its quantity is not changed
            // here.
            ApiUserReward r;
            r.type = "pack";
            r.packId = pack->id;
            r.packSku = pack->sku;
            e.rewardsToShow = {r};
            RaiseEvent(e);
        },
        [self] {
            // True ends the wait. A lapsed screen counts as ready, so the wait cannot hang on it.
            ShopScreen* s = self.Get();
            return !s || !s->isUserClaimingRewards;
        });
}

// Collects offers as SetIAPSection does but leaves visibility alone, so an empty list does not
// hide the section.
void ShopScreen::SetThanksgivingSection() {
    ShopService* shop = ShopService::Instance();
    if (!shop) return;
    std::vector<std::shared_ptr<ApiShopIap>> offers;
    for (const auto& sku : shop->GetThanksgivingSkus())
        if (auto iap = shop->GetIapBySku(sku)) offers.push_back(iap);
    auto* section = GetOrLoadSection<ShopSectionThanksgiving>(THANKSGIVING_SECTION);
    if (!section) return;
    section->SetItems(std::move(offers));
    section->MarkDirty(ShopSectionFlags::Data);
}

// Builds four packs in code: the first two cost 0 in both currencies, the others 1000 and 2000
// coins. RenderShop loads the same section name as ShopSectionIAPPacks; whichever type is loaded
// first keeps the name, and the other request gets null and returns.
void ShopScreen::SetChestSection() {
    auto* section = GetOrLoadSection<ShopSectionPacks>(CHEST_SECTION);
    if (!section) return;
    std::vector<std::shared_ptr<ApiShopPack>> packs;
    for (auto [sku, coins] :
         {std::pair{"pack-free", 0}, {"pack-shop1", 0}, {"pack-shop2", 1000}, {"pack-shop3", 2000}}) {
        auto pack = std::make_shared<ApiShopPack>();
        pack->sku = sku;
        pack->cost_coins = coins;
        pack->cost_gems = 0;
        pack->can_purchase = true;
        ApiShopPackReward reward;
        reward.pack_id = 1;
        pack->rewards = {reward};
        packs.push_back(pack);
    }
    section->SetItems(std::move(packs));
    section->MarkDirty(ShopSectionFlags::Data);
}

void ShopScreen::SetGemsSection() {
    auto* section = GetOrLoadSection<ShopSectionGems>(GEMS_SECTION);
    if (!section) return;
    std::vector<std::shared_ptr<ApiShopIap>> offers;
    // Each tuple is sku, dollar price and gems granted: credits-pack1 costs 1.99 and gives 250
    // gems.
    for (auto [sku, dollars, gems] :
         {std::tuple{"credits-pack1", 1.99f, 250}, {"credits-pack2", 2.99f, 400}, {"credits-pack3", 3.99f, 600}}) {
        auto offer = std::make_shared<ApiShopIap>();
        offer->sku = sku;
        offer->cost_dollars = dollars;
        // ShopSectionGems passes -1 as the undiscounted price, so this value does not reach its
        // cards or popup.
        offer->undiscounted_cost_dollars = 5.0f;
        offer->can_purchase = true;
        ApiUserReward reward;
        reward.type = "gems";
        reward.quantity = gems;
        offer->rewards = {reward};
        offers.push_back(offer);
    }
    section->SetItems(std::move(offers));
    section->MarkDirty(ShopSectionFlags::Data);
}

void ShopScreen::SetGoldSection() {
    auto* section = GetOrLoadSection<ShopSectionGold>(GOLD_SECTION);
    if (!section) return;
    std::vector<std::shared_ptr<ApiShopDeal>> deals;
    // Each tuple is sku, gem price and coins granted: coins-pack1 costs 50 gems and gives 200
    // coins.
    for (auto [sku, gems, coins] : {std::tuple{"coins-pack1", 50, 200},
                                    {"coins-pack2", 200, 550},
                                    {"coins-pack3", 300, 1250},
                                    {"coins-pack4", 500, 2000}}) {
        auto deal = std::make_shared<ApiShopDeal>();
        deal->sku = sku;
        deal->cost_gems = gems;
        // This is a price, not the amount granted. It stays 0 because PriceOf prefers coins, and a
        // coin price would displace the gem price.
        deal->cost_coins = 0;
        deal->can_purchase = true;
        ApiUserReward reward;
        reward.type = "coins";
        reward.quantity = coins;
        deal->rewards = {reward};
        deals.push_back(deal);
    }
    section->SetItems(std::move(deals));
    section->MarkDirty(ShopSectionFlags::Data);
}

// Replaces the section's deals with an empty list and does not touch its visibility.
void ShopScreen::SetUserDeals() {
    auto* section = GetOrLoadSection<ShopSectionUserDeals>(USER_DEALS_SECTION);
    if (!section) return;
    section->SetItems({});
    section->MarkDirty(ShopSectionFlags::Data);
}
