#pragma once
// One step of a repair chain: Init finds and prepares its pieces, ResetSubTask puts them back to
// their start, DisableSubTask makes them unusable, EnableSubTask usable; it raises
// OnSubTaskCompleted when done.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class HUDSabotageSubTask : public engine::Component {
public:
    uint8_t id = 0;  // position in the chain
    std::function<void()> OnSubTaskCompleted;

    virtual void Init() = 0;
    virtual void EnableSubTask() = 0;
    virtual void DisableSubTask() = 0;
    virtual void ResetSubTask() = 0;
    void SubTaskCompleted() {
        if (OnSubTaskCompleted) OnSubTaskCompleted();
    }
};

// The usable and not-usable looks of the repair pieces' outline copy.
namespace SabotageOutline {
inline constexpr float kThickness = 2.25f;
void Set(render::Material* material, bool usable, engine::Color color);
}  // namespace SabotageOutline
