/*
 * Looks up a button's icon and cooldown label by name and swaps which of the two is active,
 * tolerating a null for either.
 */
#include "hud/HUDCooldownFace.h"

#include <string>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"

namespace {
// Null when no descendant has that name; the Show methods accept such a null, so callers need not
// check.
template <class T>
T* FindOn(engine::Transform& root, const char* name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
}  // namespace

ui::Image* HUDCooldownFace::FindIcon(engine::Transform& root) { return FindOn<ui::Image>(root, "ButtonIcon"); }
ui::Text* HUDCooldownFace::FindLabel(engine::Transform& root) { return FindOn<ui::Text>(root, "CooldownLabel"); }

void HUDCooldownFace::ShowIcon(ui::Image* icon, ui::Text* label) {
    if (icon) icon->GetGameObject().SetActive(true);
    if (label) label->GetGameObject().SetActive(false);
}

void HUDCooldownFace::ShowCount(ui::Image* icon, ui::Text* label, int seconds) {
    if (icon) icon->GetGameObject().SetActive(false);
    if (!label) return;
    label->GetGameObject().SetActive(true);
    label->SetText(std::to_string(seconds));
}
