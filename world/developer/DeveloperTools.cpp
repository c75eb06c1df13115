#include "world/developer/DeveloperTools.h"

#include <memory>

#include "characters/developer/EmoteAnimationTest.h"
#include "characters/developer/EmotesTest.h"
#include "characters/developer/TestCosmeticEquip.h"
#include "core/HideInProduction.h"
#include "fishing/developer/FishingBenches.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/developer/Control.h"
#include "world/developer/LookAt.h"
#include "world/developer/MoveLight.h"
#include "world/developer/ThiefControl.h"

namespace DeveloperTools {

void Build(engine::Transform& parent) {
  using engine::GameObject;
  GameObject* root = GameObject::Create(kName, &parent);
  root->AddComponent<HideInProduction>();
  engine::Transform& t = root->GetTransform();

  GameObject* control = GameObject::Create("Control", &t);
  control->AddComponent<physics::Rigidbody>()->isKinematic = true;
  control->AddComponent<Control>();

  GameObject* thief = GameObject::Create("ThiefControl", &t);
  auto* body = thief->AddComponent<physics::Rigidbody2D>();
  body->SetBodyType(physics::BodyType2D::Kinematic);
  body->SetGravityScale(0);
  auto walk = std::make_shared<animation::AnimatorController>();
  walk->parameters.push_back({"Walk", animation::ParameterType::Bool});
  thief->AddComponent<animation::Animator>()->SetController(walk);
  GameObject::Create("Lamp", &thief->GetTransform());
  thief->AddComponent<ThiefControl>();

  GameObject::Create("LookAt", &t)->AddComponent<LookAt>();
  GameObject::Create("MoveLight", &t)->AddComponent<MoveLight>();
  GameObject::Create("EmoteAnimationTest", &t)->AddComponent<EmoteAnimationTest>();
  GameObject::Create("EmotesTest", &t)->AddComponent<EmotesTest>();
  GameObject::Create("TestCosmeticEquip", &t)->AddComponent<TestCosmeticEquip>();
  FishingBenches::Build(t);
}

}  // namespace DeveloperTools
