#pragma once
// The pet templates "Prefabs/Character/Pets/{name}": a follower at the root, the turned and
// animated "PetBody" with a skinned stand-in, and the "Shadow" sprite.
namespace engine {
class Engine;
}

namespace PetTemplates {

void Register(engine::Engine& engine);

}  // namespace PetTemplates
