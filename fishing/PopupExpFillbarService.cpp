#include "fishing/PopupExpFillbarService.h"

void PopupExpFillbarService::Show(int32_t fromExperience, int32_t toExperience) {
    from_ = fromExperience;
    to_ = toExperience;
    isShowing_ = true;
}
