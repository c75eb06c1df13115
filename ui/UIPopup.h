#pragma once
// Base of the modal windows shown by the popup manager. While shown it listens to the back key.
#include "core/input/InputEvents.h"
#include "ui/UIWidget.h"

class UIPopup : public UIWidget {
public:
    void Show(bool skipAnimation) override;
    void Hide(bool skipAnimation) override;

    // The back key closes the popup.
    bool canHideWithBack = true;

protected:
    virtual void OnOpen();
    virtual void OnClose();
    // Every frame, after the widget's per-frame work.
    virtual void OnPopupUpdate() = 0;
    virtual void OnInputBack(const InputBackEvent& e);

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleInputBack(const InputBackEvent& e) { OnInputBack(e); }
};

// A popup that receives a typed payload before every show through the manager.
template <class T>
class UIPopupOf : public UIPopup {
public:
    virtual void SetPopup(const T& popupData) = 0;

protected:
    void OnPopupUpdate() override {}
};
