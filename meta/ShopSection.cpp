#include "meta/ShopSection.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "meta/MetaLayout.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/PopupMessageService.h"

void ShopSection::OnInit() {
    UIComponentOf<ShopSectionFlags>::OnInit();
    sectionTitle = metalayout::FindText(GetTransform(), "SectionTitle");
    if (engine::GameObject* g = metalayout::FindObject(GetTransform(), "SectionContent"))
        contentRect = g->GetComponent<ui::RectTransform>();
}

void ShopSection::OnUpdate() {
    UIComponentOf<ShopSectionFlags>::OnUpdate();
    if (!IsDirty()) return;
    MarkClean();
    Render();
}

void ShopSection::Render() {
    if (sectionTitle) sectionTitle->SetText(TranslateOrKey(sectionName));
}

engine::GameObject* ShopSection::NewSlot(const char* slotTemplate) {
    std::string slot = slotTemplate ? slotTemplate : ShopSectionEntry::kSlot;
    if (!slotTemplate && sectionConfiguration)
        slot = "Prefabs/UI/Shop/Slots/Rows_" + std::to_string(sectionConfiguration->rows) + "_Width_" +
               std::to_string(sectionConfiguration->entry_width) + "_Slot";
    engine::Engine& e = GetEngine();
    if (!e.HasTemplate(slot)) slot = ShopSectionEntry::kSlot;
    return e.Instantiate(slot, contentRect ? &contentRect->GetTransform() : &GetTransform());
}

std::optional<VisualOverrideData> ShopSection::GetVisualOverrideDataBySku(const std::string& sku) const {
    if (!sectionVisualOverrides) return std::nullopt;
    for (const auto& o : *sectionVisualOverrides)
        if (o.sku == sku) return o.overrides;
    return std::nullopt;
}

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
    // The section is as wide as its row of cards.
    if (ui::RectTransform* self = GetRectTransform())
        self->SetSizeDelta({std::max(kMinWidth, content->GetRect().width + 20), self->SizeDelta().y});
    engine::Ref<ui::HorizontalLayoutGroup> l(layout);
    engine::Ref<ui::ContentSizeFitter> f(fitter);
    if (TimeManager* time = TimeManager::Instance())
        time->Defer([l, f] {
            if (auto* sf = f.Get()) sf->SetEnabled(false);
            if (auto* lg = l.Get()) lg->SetEnabled(false);
        });
}

void ShopSection::HideEntriesFrom(size_t count) {
    for (size_t i = count; i < sectionsSlotsEntries.size(); ++i)
        if (ShopSectionEntry* e = sectionsSlotsEntries[i].Get()) e->GetGameObject().SetActive(false);
}

bool ShopSection::RequireLogin() const {
    UserService* users = UserService::Instance();
    if (users && users->IsLoggedIn()) return true;
    if (PopupMessageService* toasts = PopupMessageService::Instance()) toasts->ShowMessage(TranslateOrKey("must_be_logged"));
    return false;
}
