/*
 * Turns each request into a fresh toast object: Create loads the template and initialises its
 * widget, then the public method passes text, duration and colour to SetMessage, which starts the
 * animation. The service keeps no list of what it has shown; each toast ends itself.
 */
#include "ui/PopupMessageService.h"

#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupMessage.h"

namespace {
// SetMessage compares against exactly this value and then leaves the label's colour alone.
constexpr engine::Color kTemplateColor{0, 0, 0, 0};
}

// Returns null when the manager, the template, the instance or its PopupMessage is lacking, so
// callers test the result before use.
PopupMessage* PopupMessageService::Create(const char* templatePath) {
    AssetManager* assets = AssetManager::Instance();
    if (!assets) return nullptr;
    auto prefab = assets->GetAsset<PrefabAsset>(templatePath);
    if (!prefab) return nullptr;
    engine::GameObject* g = prefab->Instantiate(nullptr);
    if (!g) return nullptr;
    PopupMessage* m = g->GetComponentInChildren<PopupMessage>(true);
    // Init comes before the widget is handed out, hence before SetMessage.
    if (m) m->Init();
    return m;
}

PopupMessage* PopupMessageService::ShowMessage(const std::string& message) {
    PopupMessage* m = Create(kToastTemplate);
    if (m) m->SetMessage("message", message, kDefaultDuration, kTemplateColor, true);
    return m;
}

// The "error" type is stored on the toast, but SetMessage animates it just like "message".
void PopupMessageService::ShowError(const std::string& message) {
    if (PopupMessage* m = Create(kToastTemplate))
        m->SetMessage("error", message, kDefaultDuration, kTemplateColor, true);
}

void PopupMessageService::ShowConsoleMessage(const std::string& message, engine::Color messageColor) {
    if (PopupMessage* m = Create(kToastTemplate))
        m->SetMessage("console", message, kDefaultDuration, messageColor, true);
}

void PopupMessageService::ShowDialogBox(const std::string& message, engine::Color messageColor, float messageDuration,
                                        bool animate) {
    if (PopupMessage* m = Create(kDialogBoxTemplate))
        m->SetMessage("message", message, messageDuration, messageColor, animate);
}

void PopupMessageService::ShowDialogBoxWithImage(const std::string& message, const std::string& imagePath,
                                                 engine::Color messageColor, float messageDuration, bool animate) {
    if (PopupMessage* m = Create(kDialogBoxWithImageTemplate)) {
        m->SetMessage("message", message, messageDuration, messageColor, animate);
        m->SetImage(imagePath);
    }
}
