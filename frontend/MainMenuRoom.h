#pragma once
// The walkable room behind the main menu: floor, walls, the objects the avatar can use, the
// characters standing by them, and the avatar, built from the room document.
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/DataCosmeticGender.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Result.h"
#include "platform/engine/Vector2.h"

struct MainMenuRoomLayout {
    static constexpr const char* kPath = "MenuRoom/MainMenuRoom";
    enum class Opens { Nothing, Cosmetics, GameSettings };
    struct Box {
        engine::Vector2 at;
        engine::Vector2 size;
    };
    struct Object {
        std::string id;
        Opens opens = Opens::Nothing;
        Box box;
        engine::Color color = engine::Color::White();
        std::string message;
        bool wardrobe = false;  // dressed as the wardrobe picture
    };
    struct Npc {
        std::string id;
        std::string object;
        engine::Vector2 at;  // beside its object
        DataCosmeticGender gender = DataCosmeticGender::Male;
        std::vector<int32_t> outfit;
        std::string sound;
    };
    Box floor;
    engine::Color floorColor = engine::Color::Gray();
    std::vector<Box> walls;
    engine::Vector2 avatar;
    std::vector<Object> objects;
    std::vector<Npc> npcs;

    // Refuses the document with the path of its first fault.
    static engine::Result<MainMenuRoomLayout> Parse(const std::string& text);
};

namespace MainMenuRoom {
inline constexpr const char* kAvatarTemplate = "Prefabs/MainMenu/MenuLocalPlayer";
void Register(engine::Engine& e);
// Builds the room of the document into the current scene; a refused document is logged and
// leaves the menu without a room.
void Build(engine::Engine& e);
void Build(const MainMenuRoomLayout& layout, engine::Engine& e);
}  // namespace MainMenuRoom
