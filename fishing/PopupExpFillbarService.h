#pragma once
// Shows the fishing experience popup; at most one is on screen.
#include <functional>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

class PopupExpFillbar;

class PopupExpFillbarService : public Singleton<PopupExpFillbarService> {
public:
    void ShowFillBar(int currentLevel, float currentNormalizeValue, int nextLevel, float endNormalizeValue,
                     int gainedXP, std::function<void()> onFinishCallback);
    PopupExpFillbar* CurrentExpBar() const { return currentExpBar.Get(); }

    engine::Ref<PopupExpFillbar> currentExpBar;
};
