/*
 * Keeps a bar of section buttons in step with a horizontal strip. Shown sections sit in one list
 * and hidden ones in a pool, and SetSectionState moves entries between them, so a button is reused
 * rather than built again. A dirty update sorts the buttons and refreshes the highlight; scrolling
 * and centring refresh only the highlight. AddSection and SetSectionState do not mark the
 * controller dirty, so a caller that wants the order applied must do so.
 */
#include "meta/HUDSectionsScrollController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

using Map = HUDSectionsScrollController::SectionMap;

// Searches in list order and returns end() for an unknown name; a later push_back or erase can
// invalidate the result.
Map::iterator Find(Map& map, const std::string& name) {
    return std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == name; });
}

}  // namespace

void HUDSectionsScrollController::OnInit() {
    UIComponentOf<ScrollControllerFlags>::OnInit();
    MarkClean();
    MarkDirty(ScrollControllerFlags::Data);
    engine::Ref<HUDSectionsScrollController> self(this);
    // subscribed_ keeps a repeated OnInit from adding a second listener.
    if (ui::ScrollRect* s = scroll.Get(); s && !subscribed_) {
        s->onValueChanged.AddListener([self](engine::Vector2) {
            if (HUDSectionsScrollController* c = self.Get()) c->SetCurrentButtonSection();
        });
        subscribed_ = true;
    }
}

void HUDSectionsScrollController::OnUpdate() {
    if (!IsDirty()) return;
    SortButtons();
    SetCurrentButtonSection();
    MarkClean();
}

void HUDSectionsScrollController::AddSection(const std::string& section, ui::RectTransform* rect) {
    if (Find(SectionNameToSectionData, section) != SectionNameToSectionData.end()) return;
    ui::RectTransform* parent = buttonsContainer.Get();
    engine::GameObject* g = GetEngine().Instantiate(BUTTON_PATH, parent ? &parent->GetTransform() : &GetTransform());
    HUDSectionButton* button = g ? g->GetComponent<HUDSectionButton>() : nullptr;
    if (!button) return;
    button->Init();
    g->SetName("Button<" + section + ">");
    // The size is read before the push, so buttons pop in one after another: 0, 0.5 and 1.0
    // seconds for the first three.
    button->SetInitialDelayAnimation(0.5f * static_cast<float>(SectionNameToSectionData.size()));
    engine::Ref<HUDSectionsScrollController> self(this);
    button->onSectionClicked = [self, section] {
        if (HUDSectionsScrollController* c = self.Get()) c->GoToSection(section);
    };
    button->SetSectionName(section);
    button->MarkDirty(HUDSectionButtonFlags::Data);
    SectionNameToSectionData.push_back({section, {rect, button}});
}

void HUDSectionsScrollController::SetSectionState(const std::string& section, bool active) {
    auto shown = Find(SectionNameToSectionData, section);
    if (shown != SectionNameToSectionData.end()) {
        HUDSectionButton* button = shown->second.sectionButton.Get();
        if (!button) return;
        if (active) {
            button->Show(false);
            return;
        }
        button->Hide(false);
        SectionsRemovedPool.push_back(*shown);
        SectionNameToSectionData.erase(shown);
        return;
    }
    auto removed = Find(SectionsRemovedPool, section);
    if (removed == SectionsRemovedPool.end() || !active || !removed->second.sectionButton.Get()) return;
    // The copy is needed because erase invalidates the iterator; the entry rejoins at the end of
    // the shown list.
    auto entry = *removed;
    SectionsRemovedPool.erase(removed);
    SectionNameToSectionData.push_back(entry);
    if (HUDSectionButton* button = entry.second.sectionButton.Get()) button->Show(false);
}

void HUDSectionsScrollController::SortButtons() {
    if (ButtonsSortPreferences.empty()) return;
    for (const auto& [name, data] : SectionNameToSectionData) {
        HUDSectionButton* button = data.sectionButton.Get();
        if (name.empty() || !button) continue;
        auto it = std::find(ButtonsSortPreferences.begin(), ButtonsSortPreferences.end(), name);
        // With the order A, B, C, section B asks for index 1 and an unlisted one for 3, past the
        // listed ones.
        button->GetTransform().SetSiblingIndex(static_cast<int>(it - ButtonsSortPreferences.begin()));
    }
}

void HUDSectionsScrollController::SetCurrentButtonSection() {
    const std::string current = GetCurrentSection();
    for (const auto& [name, data] : SectionNameToSectionData) {
        HUDSectionButton* button = data.sectionButton.Get();
        if (name.empty() || !button) continue;
        button->SetIsSelected(name == current);
        // The others are marked too, so that the old choice loses its highlight.
        button->MarkDirty(HUDSectionButtonFlags::Data);
    }
}

// Goes through world space, so the section need not be a direct child of the content. The out
// values are written only on success, and callers must not use them after false.
bool HUDSectionsScrollController::Geometry(const ui::RectTransform& section, float* x, float* w, float* viewport,
                                           float* content) const {
    ui::ScrollRect* s = scroll.Get();
    ui::RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c) return false;
    ui::RectTransform* view = s->viewport.Get();
    if (!view) view = s->GetGameObject().GetComponent<ui::RectTransform>();
    if (!view) return false;
    // The section's left edge in the content's space, from the content's left edge.
    const engine::Rect rect = section.GetRect();
    // Local points count from the pivot: in a content 2000 wide with a centred pivot, rect.x is
    // -1000, so a left edge at -400 becomes 600.
    const engine::Vector3 left =
        c->GetTransform().InverseTransformPoint(section.GetTransform().TransformPoint({rect.x, 0, 0}));
    *x = left.x - c->GetRect().x;
    *w = rect.width;
    *viewport = view->GetRect().width;
    *content = c->GetRect().width;
    return true;
}

void HUDSectionsScrollController::GoToSection(const std::string& section) {
    auto it = Find(SectionNameToSectionData, section);
    if (it == SectionNameToSectionData.end() || !it->second.sectionRectTransform.Get()) return;
    ui::ScrollRect* s = scroll.Get();
    float x = 0, w = 0, v = 0, c = 0;
    if (!s || !Geometry(*it->second.sectionRectTransform, &x, &w, &v, &c)) return;
    // Positions 0 to 1 cover c - v of travel. With x 600, w 400, v 1000 and c 3000 the target is
    // (800 - 500) / 2000 = 0.15; a first section at x 0 gives -0.15 and is clamped to 0.
    const float target = c - v > 0 ? std::clamp((x + w / 2 - v / 2) / (c - v), 0.0f, 1.0f) : 0.0f;
    if (centring && centring->IsActive()) centring->Kill(false);
    engine::Ref<ui::ScrollRect> view(s);
    engine::Ref<HUDSectionsScrollController> self(this);
    centring = tween::To<float>([view] { return view.Get() ? view->HorizontalNormalizedPosition() : 0.0f; },
                                [view](float p) {
                                    if (ui::ScrollRect* r = view.Get()) r->SetHorizontalNormalizedPosition(p);
                                },
                                target, kCenterDuration);
    centring->OnUpdate([self] {
        if (HUDSectionsScrollController* c2 = self.Get()) c2->SetCurrentButtonSection();
    });
}

std::string HUDSectionsScrollController::GetCurrentSection() {
    if (SectionNameToSectionData.empty()) return {};
    ui::ScrollRect* s = scroll.Get();
    const float p = s ? s->HorizontalNormalizedPosition() : 0.0f;
    // At either end, the shown section placed first or last in the strip (the map keeps creation
    // order, which the configured order may have changed).
    if (p <= 0.001f || p >= 0.999f) {
        // The range test below can miss the end sections: at p 0 the middle of the view is already
        // v / 2 into the content, beyond a narrow first section.
        const bool first = p <= 0.001f;
        const std::string* best = nullptr;
        int bestIndex = 0;
        for (const auto& [name, data] : SectionNameToSectionData) {
            ui::RectTransform* rect = data.sectionRectTransform.Get();
            const int index = rect ? rect->GetTransform().GetSiblingIndex() : 0;
            if (!best || (first ? index < bestIndex : index > bestIndex)) {
                best = &name;
                bestIndex = index;
            }
        }
        // An empty list has returned earlier, so best is set here.
        return currentClosestSection = *best;
    }
    for (const auto& [name, data] : SectionNameToSectionData) {
        float x = 0, w = 0, v = 0, c = 0;
        if (!data.sectionRectTransform.Get() || !Geometry(*data.sectionRectTransform, &x, &w, &v, &c) || c - v <= 0)
            continue;
        // Half the spacing on both sides closes the gaps between neighbours. With x 600, w 400,
        // spacing 40, v 1000 and c 3000 the section owns 0.04 to 0.26.
        const float start = (x - spacing / 2 - v / 2) / (c - v);
        const float end = (x + w + spacing / 2 - v / 2) / (c - v);
        if (start <= p && p <= end) return currentClosestSection = name;
    }
    return currentClosestSection;
}
