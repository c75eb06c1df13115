/*
 * Offers the program one place to raise short notices, with the template paths and the default
 * duration they use.
 */
#pragma once
// Shows toasts and dialog boxes: every call instantiates a new one from its template.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Color.h"

class PopupMessage;

class PopupMessageService : public Singleton<PopupMessageService> {
public:
    // These paths are also the keys under which SceneTemplates registers the builders, so both
    // sides must go on using the same constants.
    static constexpr const char* kToastTemplate = "Prefabs/GenericUI/PopupMessage";
    static constexpr const char* kDialogBoxTemplate = "Prefabs/GenericUI/DialogBox";
    static constexpr const char* kDialogBoxWithImageTemplate = "Prefabs/GenericUI/DialogBoxWithImage";
    static constexpr float kDefaultDuration = 2.0f;

    // Returns the new toast, or null if it could not be created; the other calls drop that result.
    // The toast destroys itself, so a caller must not keep the bare pointer.
    PopupMessage* ShowMessage(const std::string& message);
    void ShowError(const std::string& message);
    void ShowConsoleMessage(const std::string& message, engine::Color messageColor);
    void ShowDialogBox(const std::string& message, engine::Color messageColor, float messageDuration, bool animate);
    void ShowDialogBoxWithImage(const std::string& message, const std::string& imagePath, engine::Color messageColor,
                                float messageDuration, bool animate);

private:
    PopupMessage* Create(const char* templatePath);
};
