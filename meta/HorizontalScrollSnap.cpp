/*
 * Lays pages side by side, one view width apart, and moves the content so that the current page
 * lines up with the view. Swipes, GoToScreen and UpdateLayout clamp the page and meet in SetPage,
 * which moves the content and reports a change. Adding or removing a page does not place the
 * others, so UpdateLayout must follow.
 */
#include "meta/HorizontalScrollSnap.h"

#include <algorithm>

#include "platform/ui/UITweens.h"

float HorizontalScrollSnap::PageWidth() const {
    auto* rt = GetGameObject().GetComponent<ui::RectTransform>();
    return rt ? rt->GetRect().width : 0.0f;
}

void HorizontalScrollSnap::AddChild(engine::GameObject* page) {
    ui::RectTransform* c = content.Get();
    if (!page || !c) return;
    page->GetTransform().SetParent(&c->GetTransform(), false);
    page->GetTransform().SetAsLastSibling();
}

engine::GameObject* HorizontalScrollSnap::RemoveChild(int index) {
    ui::RectTransform* c = content.Get();
    if (!c || index < 0 || index >= c->GetTransform().ChildCount()) return nullptr;
    engine::GameObject* page = &c->GetTransform().GetChild(index)->GetGameObject();
    // Detached, not destroyed: the caller now has to deal with the page.
    page->GetTransform().SetParent(nullptr, false);
    return page;
}

std::vector<engine::GameObject*> HorizontalScrollSnap::ChildObjects() const {
    std::vector<engine::GameObject*> out;
    if (ui::RectTransform* c = content.Get())
        for (int i = 0; i < c->GetTransform().ChildCount(); ++i)
            out.push_back(&c->GetTransform().GetChild(i)->GetGameObject());
    return out;
}

void HorizontalScrollSnap::UpdateLayout() {
    const float w = PageWidth();
    const auto pages = ChildObjects();
    for (size_t i = 0; i < pages.size(); ++i)
        if (auto* rt = pages[i]->GetComponent<ui::RectTransform>()) {
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            // With a width of 800 and a pivot of 0.5, page 2 sits at 2000, so a page as wide as
            // the view starts at 1600; SetPage shifts the content by -1600 to match.
            rt->SetAnchoredPosition({w * (static_cast<float>(i) + rt->Pivot().x), 0});
        }
    // The cast comes before the subtraction, so no pages give -1 and then 0, not a wrapped
    // unsigned value.
    const int last = std::max(0, static_cast<int>(pages.size()) - 1);
    SetPage(std::clamp(currentPage, 0, last), false);
}

void HorizontalScrollSnap::GoToScreen(int page) {
    const int last = std::max(0, static_cast<int>(ChildObjects().size()) - 1);
    SetPage(std::clamp(page, 0, last), true);
}

void HorizontalScrollSnap::SetPage(int page, bool animate) {
    const bool changed = page != currentPage;
    currentPage = page;
    if (ui::RectTransform* c = content.Get()) {
        // A snap still running would go on pulling the content away from the new target.
        if (snap && snap->IsActive()) snap->Kill(false);
        const engine::Vector2 target{-PageWidth() * static_cast<float>(page), c->AnchoredPosition().y};
        if (animate)
            snap = ui::AnchorPosTo(c, target, kSnapDuration);
        else
            c->SetAnchoredPosition(target);
    }
    if (changed) onPageChanged.Invoke(page);
}

void HorizontalScrollSnap::OnEndDrag(ui::PointerEventData& e) {
    const float moved = e.position.x - dragStart;
    // A swipe left asks for the next page; on the last page the clamp keeps it, and no change is
    // reported.
    if (moved <= -kSwipeThreshold)
        GoToScreen(currentPage + 1);
    else if (moved >= kSwipeThreshold)
        GoToScreen(currentPage - 1);
}
