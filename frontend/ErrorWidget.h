#pragma once
// The screen of "ErrorScene": why the client cannot start, and a button that quits (after
// opening the store page when an update is forced).
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIWidget.h"

class ErrorWidget : public UIWidget {
public:
    // The store address of the application (the package identifier is a build setting).
    static constexpr const char* kStorePage = "market://details?id=net.moltrane.client";

    engine::Ref<ui::Text> contentLabel;

    // The text for the client's state as it stands.
    static std::string ContentText();
    void OnInit() override;
    void OnTriggerClick();
};
