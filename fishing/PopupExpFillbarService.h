#pragma once
// Shows the fishing experience bar popup.
#include <cstdint>

#include "core/Singleton.h"

class PopupExpFillbarService : public Singleton<PopupExpFillbarService> {
public:
    // Shows the bar going from one experience value to another.
    void Show(int32_t fromExperience, int32_t toExperience);
    bool IsShowing() const { return isShowing_; }
    int32_t FromExperience() const { return from_; }
    int32_t ToExperience() const { return to_; }
    void Hide() { isShowing_ = false; }

private:
    bool isShowing_ = false;
    int32_t from_ = 0;
    int32_t to_ = 0;
};
