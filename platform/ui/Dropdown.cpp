/*
 * Keeps a list of options with a chosen index and builds the popup list from scratch each time it
 * opens. A click toggles between Show and Hide, and a row's button closes the list and passes its
 * index to SetValue. Each change of options or value goes through RefreshShownValue, which keeps
 * the captions in step. The open list is held by a reference that also serves as the expanded
 * state.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace ui {

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The index stays, but the caption may have been blank until now if the list was empty.
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // With three options, 7 becomes 2 and -1 becomes 0. An empty list has last = -1, which is no
    // valid upper bound for clamp, so 0 is used.
    const int clamped = last < 0 ? 0 : std::clamp(value, 0, last);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    // Listeners run last and find the value and the caption already updated. Choosing the current
    // option again reports nothing.
    if (notify && changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::RefreshShownValue() {
    // With no options the index is still 0, so the size check is what keeps this from reading past
    // the end.
    const OptionData* shown = value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) image->sprite = shown ? shown->image : nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    // The list hangs under the caption but is drawn (and hit) last of its canvas, over every
    // field laid out after the dropdown.
    auto* own = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    engine::Transform* top = canvas ? &canvas->RootCanvas()->GetTransform() : &GetTransform();
    engine::GameObject* list = engine::GameObject::Create("DropdownList", top);
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    listRect->SetPivot({0.5f, 1});
    const float width = own ? own->Size().x : 0;
    listRect->SetSizeDelta({width, itemHeight * static_cast<float>(options_.size())});
    if (top != &GetTransform()) {
        // Under the root canvas the list no longer inherits the dropdown's scale, so the ratio
        // restores it: 0.5 here under a top of 2 gives a local scale of 0.25. A zero scale on top
        // falls back to 1.
        const engine::Vector3 mine = GetTransform().LossyScale(), theirs = top->LossyScale();
        auto ratio = [](float a, float b) { return b != 0 ? a / b : 1.0f; };
        listRect->SetLocalScale({ratio(mine.x, theirs.x), ratio(mine.y, theirs.y), 1});
    }
    if (own) {
        const auto corners = own->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        // The middle of the bottom edge. The list's pivot is its top middle, so it hangs down from
        // there.
        listRect->SetPosition((corners[0] + corners[3]) * 0.5f);
    }
    // Opaque behind the rows and their gaps: nothing behind shows through or takes a click.
    auto* backdrop = list->AddComponent<Image>();
    backdrop->color = {itemColor.r * 0.6f, itemColor.g * 0.6f, itemColor.b * 0.6f, 1};
    engine::Ref<Dropdown> self(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        engine::GameObject* item = engine::GameObject::Create("Item " + std::to_string(i), &list->GetTransform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, itemHeight - 2});
        // Rows hang from the list's top edge: at a height of 56, row 2 starts 112 down and is 54
        // tall, leaving a gap of 2.
        rt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* back = item->AddComponent<Image>();
        back->color = itemColor;
        if (static_cast<int>(i) == value_)
            back->color = {itemColor.r * 1.5f, itemColor.g * 1.5f, itemColor.b * 1.5f, 1};
        auto* button = item->AddComponent<Button>();
        button->targetGraphic = back;
        const int index = static_cast<int>(i);
        // The reference lets a click do nothing once the dropdown is gone, and the index is copied
        // because the loop moves on.
        button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                // Closing first means a value listener sees the dropdown collapsed and may open it
                // again.
                d->Hide();
                d->SetValue(index);
            }
        });
        engine::GameObject* label = engine::GameObject::Create("Label", &item->GetTransform());
        auto* lr = label->AddComponent<RectTransform>();
        lr->SetAnchors({0, 0}, {1, 1});
        lr->SetSizeDelta({-16, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(options_[i].text);
        text->color = itemTextColor;
        text->fontSize = captionText ? captionText->fontSize : 26;
        text->alignment = TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        // Runs after the defaults are set, so the callback can override any of them.
        if (styleItemLabel) styleItemLabel(*text);
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (engine::GameObject* list = list_.Get()) GetEngine().Destroy(list);
    // Cleared here so that IsExpanded turns false at once, whenever the engine removes the object.
    list_ = nullptr;
}

std::vector<engine::GameObject*> Dropdown::Items() const {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* list = list_.Get())
        for (int i = 0; i < list->GetTransform().ChildCount(); ++i)
            out.push_back(&list->GetTransform().GetChild(i)->GetGameObject());
    return out;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list usually hangs under the root canvas, not under the dropdown, so it has to be closed
    // explicitly.
    Hide();
}

void Dropdown::OnDestroy() {
    Selectable::OnDestroy();
    Hide();
}

}  // namespace ui
