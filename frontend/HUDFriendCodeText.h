#pragma once
// The current friend code (or the guest's chosen name) wherever it is placed.
#include <string>

#include "online/UserUpdatedEvent.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"

enum class HUDFriendCodeFlags {
    User = 0,
    Count = 1,
};

class HUDFriendCodeText : public UIComponentOf<HUDFriendCodeFlags> {
public:
    engine::Ref<ui::Text> friendCodeText;
    std::string friendCode;

    void OnInit() override;
    void UpdateView();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e);
    bool listening_ = false;
};
