#pragma once
// A slice of the emote wheel showing one equipped emote; a slot without an emote shows no icon
// and cannot be chosen.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "ui/radial/RadialMenuEntry.h"

class EmoteMenuEntry : public RadialMenuEntry {
public:
    // No emote empties the slot.
    void SetEmoteDance(std::shared_ptr<const DataEmoteDance> emote);
    const DataEmoteDance* EmoteDance() const { return emoteDance.get(); }

protected:
    void OnUpdateData() override;

private:
    std::shared_ptr<const DataEmoteDance> emoteDance;
};
