/*
 * Turns a list of offers into a row of reusable cards and links card presses to the section's
 * purchase callbacks. Cards are kept by position: a render refills those it has, makes new ones
 * from slot templates when it runs short, and switches surplus ones off instead of destroying
 * them. The row is then measured so that the section is as wide as its content. Derived sections
 * supply the offers and the purchase steps, while the helpers here handle categories, rewards and
 * the login check.
 */
#include "meta/ShopSection.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "core/CompositeFormat.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "meta/ShopSectionCosmeticEntry.h"
#include "meta/ShopSectionEmoteEntry.h"
#include "meta/ShopSectionPetEntry.h"
#include "online/ShopService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/PopupMessageService.h"

void ShopSection::OnInit() {
    UIComponentOf<ShopSectionFlags>::OnInit();
    nameLabel = layout::FindText(GetTransform(), "SectionLabel");
    // Without this object contentRect stays null: new slots then hang directly under the section,
    // and the layout methods return early.
    if (engine::GameObject* g = layout::FindObject(GetTransform(), "SectionContent"))
        contentRect = g->GetComponent<ui::RectTransform>();
}

void ShopSection::OnUpdate() {
    UIComponentOf<ShopSectionFlags>::OnUpdate();
    if (!IsDirty()) return;
    // Cleaning before rendering keeps a flag raised during Render alive for the next update.
    MarkClean();
    Render();
}

// Sets the title only. RenderOffers calls this version by its qualified name, so an override of
// Render can use RenderOffers without calling itself.
void ShopSection::Render() {
    if (nameLabel) nameLabel->SetText(TranslateOrKey(sectionName));
}

engine::GameObject* ShopSection::NewSlot(const char* slotTemplate) {
    std::string slot = slotTemplate ? slotTemplate : ShopSectionEntry::kSlot;
    // An explicit template wins over the configuration. Integer values of 2 rows and entry_width 1
    // give "Prefabs/UI/Shop/Slots/Rows_2_Width_1_Slot".
    if (!slotTemplate && sectionConfiguration)
        slot = "Prefabs/UI/Shop/Slots/Rows_" + std::to_string(sectionConfiguration->rows) + "_Width_" +
               std::to_string(sectionConfiguration->entry_width) + "_Slot";
    engine::Engine& e = GetEngine();
    // A size or template the engine does not have falls back to the default slot, so a new
    // configuration still yields a card.
    if (!e.HasTemplate(slot)) slot = ShopSectionEntry::kSlot;
    return e.Instantiate(slot, contentRect ? &contentRect->GetTransform() : &GetTransform());
}

std::optional<VisualOverrideData> ShopSection::GetVisualOverrideDataBySku(const std::string& sku) const {
    if (!sectionVisualOverrides) return std::nullopt;
    for (const auto& o : *sectionVisualOverrides)
        if (o.sku == sku) return o.overrides;
    return std::nullopt;
}

// The group and the fitter are switched on, run by hand and switched off again later. Inputs are
// calculated before they are applied, and the fitter follows the group because it sizes the
// content from that result.
void ShopSection::RefreshLayout() {
    ui::RectTransform* content = contentRect.Get();
    auto* layout = content ? content->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>() : nullptr;
    if (!layout) return;
    auto* fitter = content->GetGameObject().GetComponent<ui::ContentSizeFitter>();
    layout->SetEnabled(true);
    layout->CalculateLayoutInputHorizontal();
    layout->CalculateLayoutInputVertical();
    layout->SetLayoutHorizontal();
    layout->SetLayoutVertical();
    if (fitter) {
        fitter->SetEnabled(true);
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
    // Must run while the group is still enabled, so that the width comes from the cards' preferred
    // width and not from the current rectangle.
    FitToRow();
    // The deferred call may come after the row is gone, so it holds references that it checks
    // instead of raw pointers.
    engine::Ref<ui::HorizontalLayoutGroup> l(layout);
    engine::Ref<ui::ContentSizeFitter> f(fitter);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([l, f] {
            if (auto* sf = f.Get()) sf->SetEnabled(false);
            if (auto* lg = l.Get()) lg->SetEnabled(false);
        });
}

void ShopSection::FitToRow() {
    ui::RectTransform* content = contentRect.Get();
    ui::RectTransform* self = GetRectTransform();
    if (!content || !self) return;
    auto* layout = content->GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
    float width = content->GetRect().width;
    // An enabled group is measured afresh. Once it has been switched off, the rectangle left by
    // the last layout is used.
    if (layout && layout->Enabled()) {
        layout->CalculateLayoutInputHorizontal();
        width = layout->PreferredWidth();
    }
    // Adds 20 to the row and keeps the height. A row of 250 gives 270 and is raised to 300, while
    // a row of 400 gives 420.
    self->SetSizeDelta({std::max(kMinWidth, width + 20), self->SizeDelta().y});
}

void ShopSection::EndRender(size_t shown, bool refreshRow) {
    // With five cards and three shown, positions 3 and 4 are hidden. This precedes the measuring
    // so that it works on the final set of cards.
    for (size_t i = shown; i < sectionsSlotsEntries.size(); ++i)
        if (ShopSectionEntry* e = sectionsSlotsEntries[i].Get()) e->GetGameObject().SetActive(false);
    if (refreshRow)
        RefreshLayout();
    else
        FitToRow();
}

// The category matters only at a position that has no card yet. A null result makes RenderOffers
// skip the offer without using up a position.
ShopSectionEntry* ShopSection::ItemEntryAt(size_t pos, const std::string& category, const std::string& objectName,
                                           const char* slotTemplate) {
    if (pos < sectionsSlotsEntries.size()) return sectionsSlotsEntries[pos].Get();
    if (category == "Cosmetic") return EntryAt<ShopSectionCosmeticEntry>(pos, objectName, slotTemplate);
    if (category == "Pet") return EntryAt<ShopSectionPetEntry>(pos, objectName, slotTemplate);
    if (category == "Dance") return EntryAt<ShopSectionEmoteEntry>(pos, objectName, slotTemplate);
    return nullptr;
}

// The index is the offer's place in the list, not the card's. If offer 0 is skipped, the first
// card carries index 1, which is what OnEntryPressed needs.
void ShopSection::Prepare(ShopSectionEntry& entry, size_t i, bool canPurchase) {
    entry.GetGameObject().SetActive(true);
    entry.SetIndex(static_cast<int>(i));
    entry.SetCanPurchase(canPurchase);
    engine::Ref<ShopSection> self(this);
    entry.SetEntryPressedCallback([self](int index) {
        if (ShopSection* s = self.Get()) s->OnEntryPressed(index);
    });
    // A reused card may still hold the colours of its previous offer. The caller's fill step runs
    // afterwards and can set new ones.
    entry.SetVisualOverrideData(std::nullopt);
}

// Only the first reward decides the item, and the empty check must come before front().
std::shared_ptr<ApiShopItem> ShopSection::ItemOf(const std::vector<ApiUserReward>& rewards, bool byId) {
    ShopService* shop = ShopService::Instance();
    if (!shop || rewards.empty()) return nullptr;
    auto item = shop->GetItemBySku(rewards.front().itemSku);
    if (!item && byId) item = shop->GetItem(rewards.front().itemId);
    return item;
}

PopupType ShopSection::PopupFor(const std::string& category) {
    if (category == "Pet") return PopupType::PetBuyConfirmation;
    if (category == "Dance") return PopupType::EmoteBuyConfirmation;
    // Any other category gets the cosmetic popup, whereas ItemEntryAt makes no card for it.
    return PopupType::CosmeticBuyConfirmation;
}

bool ShopSection::TakeDealRewards(const ApiBuyResponse& response, const std::function<void()>& clearPending) {
    if (response.rewards.empty()) return false;
    // The user is stored and the pending offer cleared before the event goes out, so its listeners
    // find both up to date.
    if (response.user)
        if (UserService* users = UserService::Instance()) users->SetUser(*response.user, true);
    clearPending();
    ShowRewardsEvent e;
    e.popupType = PopupType::ShowRewards;
    e.rewardsToShow = response.rewards;
    RaiseEvent(e);
    return true;
}

bool ShopSection::RequireLogin() const {
    UserService* users = UserService::Instance();
    // A missing user service counts as not logged in.
    if (users && users->IsLoggedIn()) return true;
    if (PopupMessageService* toasts = PopupMessageService::Instance())
        toasts->ShowMessage(TranslateOrKey("must_be_logged"));
    return false;
}

std::string ShopSection::NameAt(const char* format, size_t i) { return StringFormat(format, static_cast<int>(i)); }
