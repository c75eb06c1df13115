#pragma once
// Tells a guest that the feature needs an account; closes once a user signs in.
#include "online/UserUpdatedEvent.h"
#include "ui/UIPopup.h"

class GuestBlockerPopup : public UIPopup {
public:
    void OnInit() override;

protected:
    void OnPopupUpdate() override {}
    void OnDestroy() override;

private:
    void OnUserUpdated(const UserUpdatedEvent& e) {
        if (e.user) Hide(false);
    }
    bool listening_ = false;
};
