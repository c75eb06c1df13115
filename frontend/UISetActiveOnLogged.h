#pragma once
// An element shown only to a signed-in user.
#include "online/UserUpdatedEvent.h"
#include "ui/UIComponent.h"

class UISetActiveOnLogged : public UIComponent {
public:
    void OnInit() override;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent&) { Refresh(); }
    bool listening_ = false;
};
