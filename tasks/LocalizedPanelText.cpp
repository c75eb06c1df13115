/*
 * Keeps a text component showing the translation of a key. Set stores the key and arguments, and
 * Refresh translates, writes and sizes the text; enabling the component or a language change
 * noticed in OnUpdate leads back to Refresh. Each new text is fitted starting from fontSize, not
 * from the last reduced size, so a shorter text can grow again.
 */
#include "tasks/LocalizedPanelText.h"

#include <algorithm>
#include <span>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Tolerance for rounding in the measured size: a text 200.4 wide still fits a width of 200.
constexpr float kSlack = 0.5f;

bool Fits(const ui::Text& text, engine::Vector2 size) {
    return text.RenderedWidth() <= size.x + kSlack && text.RenderedHeight() <= size.y + kSlack;
}
}  // namespace

void LocalizedPanelText::Set(std::string key, std::vector<TranslationArg> args) {
    key_ = std::move(key);
    args_ = std::move(args);
    Refresh();
}

void LocalizedPanelText::Show(ui::Text& text, std::string key, std::vector<TranslationArg> args) {
    auto* localized = text.GetGameObject().GetComponent<LocalizedPanelText>();
    if (!localized) {
        localized = text.GetGameObject().AddComponent<LocalizedPanelText>();
        // Taken only when the component is new. Later the text may carry a reduced size, and
        // reading it back would shrink the text further with each call.
        localized->fontSize = text.fontSize;
    }
    localized->Set(std::move(key), std::move(args));
}

void LocalizedPanelText::Refresh() {
    auto* text = GetGameObject().GetComponent<ui::Text>();
    if (!text) return;
    if (key_.empty()) {
        fitted_.clear();
        text->SetText("");
        return;
    }
    auto* service = LocalizationService::Instance();
    language_ = service ? service->currentLanguageCode : std::string();
    std::string value = service ? service->TranslateWith(key_, std::span<const TranslationArg>(args_)) : key_;
    // A line set again every frame (a countdown) is laid out again only when it changes.
    if (value == fitted_ && value == text->GetText()) return;
    text->SetText(value);
    text->fontSize = FittingSize(*text, fontSize);
    fitted_ = std::move(value);
}

int LocalizedPanelText::FittingSize(ui::Text& text, int from) {
    auto* rect = text.GetGameObject().GetComponent<ui::RectTransform>();
    if (!rect) return from;
    const engine::Vector2 size = rect->Size();
    // From 32 the loop measures 32 down to 17 and otherwise settles on 16 without measuring it.
    // The lower bound of 1 matters for a start of 1, whose half rounds down to 0.
    const int smallest = std::max(1, from / 2);
    int chosen = from;
    for (; chosen > smallest; --chosen) {
        text.fontSize = chosen;
        if (Fits(text, size)) break;
    }
    text.fontSize = chosen;
    return chosen;
}

void LocalizedPanelText::OnEnable() { Refresh(); }

void LocalizedPanelText::OnUpdate() {
    auto* service = LocalizationService::Instance();
    if (service && service->currentLanguageCode != language_) Refresh();
}
