#pragma once
// The stand-in cosmetic models, "Prefabs/Character/{Type}/{internalName}": a skinned part bound
// to bones named like the body's (rebound on the body by the slot), coloured as the piece is
// authored; garments add further pieces that follow the first (GarmentPieces), so each reads
// as what it is: sleeves and collar, two legs, a pair of shoes. Head models carry
// "base_head/skin_head_mesh", "..._eyes" and "..._mouth".
namespace engine {
class Engine;
}

namespace CosmeticModelTemplates {

void Register(engine::Engine& engine);

}  // namespace CosmeticModelTemplates
