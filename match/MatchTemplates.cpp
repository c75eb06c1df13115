/*
 * Gives the engine the builders for a match's objects. Each builder is a function that receives a
 * root object and hangs components and children on it. The network manager's builder pairs each
 * networked identity with a template name, and the map, player and runner builders are registered
 * under those same names. The player has the largest tree, with separate children for its local,
 * predicted and server state. Templates of the characters, world, world map and tasks are
 * registered by their own modules, called from here.
 */
#include "match/MatchTemplates.h"

#include "characters/CharacterTemplates.h"
#include "core/assets/AssetManager.h"
#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "characters/FadeableRenderer.h"
#include "world/MoveDirectionIndicator.h"
#include "world/GameLobbyManager.h"
#include "world/SortableRenderer.h"
#include "tasks/TaskTemplates.h"
#include "world/WorldMapTemplates.h"
#include "world/WorldTemplates.h"

namespace MatchTemplates {
namespace {

constexpr const char* kFeetDisc = "Textures/Characters/FeetDisc";
// Widths of the two round marks under a player. The shadow is 0.1 wider than the colour, so it
// reaches 0.05 further out on every side.
constexpr float kColorHolderSize = 0.7f;
constexpr float kShadowSize = 0.8f;

}  // namespace

void Register(engine::Engine& engine) {
    // The players' bodies and pets.
    CharacterTemplates::Register(engine);
    if (!engine.HasTemplate(GameClient::kNetworkManagerTemplate))
        engine.RegisterTemplate(GameClient::kNetworkManagerTemplate, [](engine::GameObject& root) {
            auto* m = root.AddComponent<net::NetworkManager>();
            // These names must stay the ones registered further down, or an identity would lead to
            // a template that has no builder.
            m->SetTemplate(GameMapNetworkObject::kIdentity, kMap);
            m->SetTemplate(GamePlayerNetworkObject::kIdentity, kPlayer);
            m->SetTemplate(GameRunnerNetworkObject::kIdentity, kRunner);
        });
    if (!engine.HasTemplate(kMap))
        engine.RegisterTemplate(kMap, [](engine::GameObject& root) { root.AddComponent<GameMap>(); });
    if (!engine.HasTemplate(kPlayer))
        engine.RegisterTemplate(kPlayer, [](engine::GameObject& root) {
            auto child = [](const char* name, engine::Transform& parent) {
                return engine::GameObject::Create(name, &parent);
            };
            auto& t = root.GetTransform();
            auto* local = child("State(Local)", t);
            // The rigid body and the collider sit on this child alone. The renderers go under the
            // predicted child, so what is drawn can be placed apart from the solid body.
            local->SetLayer(physics::layer::Player);
            local->AddComponent<physics::Rigidbody>();
            local->AddComponent<physics::CapsuleCollider>()->radius = kPlayerBodyRadius;
            auto* predicted = child("State(Predicted)", t);
            child("State(Server)", t);
            predicted->AddComponent<SortableRenderer>();
            predicted->AddComponent<FadeableRenderer>();
            child("CharacterBody", predicted->GetTransform())->SetActive(false);
            auto* feet = child("Feets", predicted->GetTransform());
            // The player's colour and its shadow lie on the ground as round marks.
            auto* assets = AssetManager::Instance();
            // Without an asset manager the sprite stays null; the marks are still created and
            // sized, but show no picture.
            const auto disc = assets ? assets->GetAsset<render::Sprite>(kFeetDisc) : nullptr;
            // Builds one flat mark under the feet and returns it, so that the caller can go on to
            // tint it as the shadow does.
            auto ground = [&](const char* name, float size, float height) {
                auto* mark = child(name, feet->GetTransform());
                // The two marks get different heights, 0.02 for the colour and 0.01 for the
                // shadow, so they don't share a plane and the colour lies on top.
                mark->GetTransform().SetLocalPosition({0, height, 0});
                // A sprite stands upright by default; the quarter turn about x lays it on the
                // ground.
                mark->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
                auto* sprite = mark->AddComponent<render::SpriteRenderer>();
                if (disc) {
                    const engine::Rect& rect = disc->TextureRect();
                    // Pixels per unit are chosen so that the picture comes out exactly `size`
                    // wide: 128 pixels at size 0.8 give 160 pixels per unit, and 128 / 160 is 0.8
                    // again. The pivot in the middle centres the mark on the feet.
                    sprite->sprite =
                        render::Sprite::Create(disc->GetTexture(), rect, {0.5f, 0.5f}, rect.width / size, disc->Name());
                }
                sprite->size = {size, size};
                return mark;
            };
            ground("ColorHolder", kColorHolderSize, 0.02f);
            child("MoveDirectionHolder", feet->GetTransform())->AddComponent<MoveDirectionIndicator>();
            ground("Shadow", kShadowSize, 0.01f)->GetComponent<render::SpriteRenderer>()->color = {0, 0, 0,
                                                                                                   0.11764706f};
            // Added last, so the whole child tree exists by the time this component is created.
            root.AddComponent<GamePlayer>();
        });
    WorldTemplates::Register(engine);
    WorldMapTemplates::Register(engine);
    TaskTemplates::Register(engine);
    if (!engine.HasTemplate(kRunner))
        engine.RegisterTemplate(kRunner, [](engine::GameObject& root) {
            root.AddComponent<GameRunner>();
            // The lobby decoration of the chosen map lives with the match.
            engine::GameObject::Create("LobbyManager", &root.GetTransform())->AddComponent<GameLobbyManager>();
        });
}

}  // namespace MatchTemplates
