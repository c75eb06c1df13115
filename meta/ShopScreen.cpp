#include "meta/ShopScreen.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/TimeManager.h"
#include "meta/ShopItemSections.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "meta/MetaLayout.h"

void ShopScreen::OnInit() {
    UIWidget::OnInit();
    MarkDirty();
    if (!contentRect)
        if (engine::GameObject* g = metalayout::FindObject(GetTransform(), "ShopContent"))
            contentRect = g->GetComponent<ui::RectTransform>();
    if (ui::RectTransform* strip = contentRect.Get())
        horizontalLayoutGroup = strip->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
    buttonsScrollController = GetGameObject().GetComponent<HUDSectionsScrollController>();
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get())
        if (ui::HorizontalLayoutGroup* layout = horizontalLayoutGroup.Get()) bar->SetSpacing(layout->spacing);
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &ShopScreen::OnShopDataUpdated);
        bus->AddListener(this, &ShopScreen::OnUserUpdated);
        bus->AddListener(this, &ShopScreen::OnShowRewardsUpdated);
    }
    engine::Ref<ShopScreen> self(this);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([self] {
            UserService* users = UserService::Instance();
            if (ShopScreen* s = self.Get(); s && users && users->IsLoggedIn()) s->StartOpenUserPacks();
        });
}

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
    if (!IsVisible() || !IsDirty()) return;
    MarkClean();
    RenderShop();
}

ShopSection* ShopScreen::Section(const std::string& name) const {
    for (const auto& [n, s] : sections)
        if (n == name) return s.Get();
    return nullptr;
}

std::vector<std::string> ShopScreen::StripOrder() const {
    std::vector<std::string> out;
    if (!contentRect) return out;
    engine::Transform& strip = contentRect->GetTransform();
    for (int i = 0; i < strip.ChildCount(); ++i)
        for (const auto& [n, s] : sections)
            if (s && &s->GetTransform() == strip.GetChild(i)) out.push_back(n);
    return out;
}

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

template <class T>
void ShopScreen::SetIAPSection(const char* name, const std::vector<std::string>& skus) {
    ShopService* shop = ShopService::Instance();
    std::vector<std::shared_ptr<ApiShopIap>> offers;
    for (const auto& sku : skus)
        if (auto iap = shop->GetIapBySku(sku)) offers.push_back(iap);
    auto* section = GetOrLoadSection<T>(name);
    if (!section) return;
    const bool any = !offers.empty();
    section->SetItems(std::move(offers));
    section->MarkDirty(ShopSectionFlags::Data);
    SetVisible(name, section, any);
}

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

void ShopScreen::SortSections() {
    ShopService* shop = ShopService::Instance();
    std::vector<std::string>* order = shop ? shop->GetSectionsOrder() : nullptr;
    if (!order) return;
    for (const auto& [name, section] : sections) {
        if (name.empty() || !section) continue;
        auto it = std::find(order->begin(), order->end(), name);
        size_t index = static_cast<size_t>(it - order->begin());
        if (it == order->end()) order->push_back(name);
        section->GetTransform().SetSiblingIndex(static_cast<int>(index));
    }
    if (HUDSectionsScrollController* bar = buttonsScrollController.Get()) {
        bar->SetSectionsOrder(*order);
        bar->MarkDirty(ScrollControllerFlags::Data);
    }
}

void ShopScreen::OnUserUpdated(const UserUpdatedEvent&) {
    if (ShopService* shop = ShopService::Instance()) shop->FetchShopData();
    StartOpenUserPacks();
}

void ShopScreen::StartOpenUserPacks() {
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    time->Stop(openUserPacks);
    UserService* users = UserService::Instance();
    if (!users || !users->IsLoggedIn()) return;
    engine::Ref<ShopScreen> self(this);
    // Waits while the rewards popup shows rewards, then offers the first owned pack.
    openUserPacks = time->DelayUntil(
        [] {
            UserService* u = UserService::Instance();
            auto user = u ? u->GetUser() : nullptr;
            if (!user || user->packs.empty()) return;
            ShopService* shop = ShopService::Instance();
            auto pack = shop ? shop->GetPack(user->packs.front().pack_id) : nullptr;
            if (!pack) return;
            ShowRewardsEvent e;
            e.popupType = PopupType::ShowRewards;
            ApiUserReward r;
            r.type = "pack";
            r.packId = pack->id;
            r.packSku = pack->sku;
            e.rewardsToShow = {r};
            RaiseEvent(e);
        },
        [self] {
            ShopScreen* s = self.Get();
            return !s || !s->isUserClaimingRewards;
        });
}
