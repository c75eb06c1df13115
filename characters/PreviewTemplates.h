#pragma once
// The item preview templates "Prefabs/UI/Previews/{kind}Preview" (a raw image and a stage with
// its camera and "ItemParent"), the dummy head, the fake character and the rarity effects.
namespace engine {
class Engine;
}

namespace PreviewTemplates {

void Register(engine::Engine& engine);

}  // namespace PreviewTemplates
