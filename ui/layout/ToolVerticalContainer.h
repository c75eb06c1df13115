#pragma once
// Sizes a container to the sum of its listed children's heights.
#include "ui/layout/ToolHorizontalContainer.h"

class ToolVerticalContainer : public ToolHorizontalContainer {
public:
    void Execute() override;
};
