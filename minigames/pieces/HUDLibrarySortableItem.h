/*
 * Models a library sorting game as items to drag and shelf places that hold them. Both sides carry
 * a LibrarySortableType and expose their RectTransform, so a caller can compare kinds and
 * positions before it seats an item. The seating is stored on the place alone: an item has no link
 * back to its place, only the position it can return to. Callers learn of a release through
 * OnItemRelease and then update the place with SetOcuppied.
 */
#pragma once
// A book, poison bottle or plant of the library: dragged onto a shelf place of its kind while
// draggable (then outlined), told to its owner on each release.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// Book is the default on both classes, so an item or place whose type was left unset counts as a
// book.
enum class LibrarySortableType { Book = 0, Poison = 1, Vegetation = 2 };

class HUDLibrarySortableItem : public engine::Component,
                               public ui::IPointerDownHandler,
                               public ui::IDragHandler,
                               public ui::IPointerUpHandler {
public:
    bool canDrag = false;
    // Zero until SetInitialPosition stores a value; storing it does not move the item.
    engine::Vector3 initialPosition{};
    engine::Ref<ui::RectTransform> rectTransform;
    LibrarySortableType type = LibrarySortableType::Book;
    engine::Ref<ui::Image> image;
    std::shared_ptr<render::Material> highlightReference;
    engine::Color highlightColor = engine::Color::White();
    engine::Ref<engine::GameObject> placeVFX;
    std::string DROP_SFX = "Sounds/SFX/Minigames/Mansion/";
    // Plain functions without ids: std::function has no equality between two functions, so a
    // single listener cannot be looked up and removed later.
    std::vector<std::function<void(HUDLibrarySortableItem&)>> OnItemRelease;

    void Init();
    void SetCanDrag(bool value);
    void SetHighlight(bool value);
    void SetInitialPosition(engine::Vector3 position) { initialPosition = position; }
    void ReturnToInitialPosition();
    LibrarySortableType GetSortableType() const { return type; }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }
    // Hidden, then shown again when show (a show restarts it).
    void ShowVFX(bool show);

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void ScaleTo(float scale);
    tween::TweenPtr scale_;
};

// A shelf place that takes items of one kind.
class HUDLibrarySortablePosition : public engine::Component {
public:
    engine::Ref<ui::RectTransform> rectTransform;
    LibrarySortableType type = LibrarySortableType::Book;
    engine::Ref<HUDLibrarySortableItem> occupiedBy;

    LibrarySortableType GetSortableType() const { return type; }
    // Returns the occupant itself, not a bool; null means the place is free.
    HUDLibrarySortableItem* GetIsOccupied() const { return occupiedBy.Get(); }
    // Overwrites the previous occupant without comparing kinds, so the caller has to check both
    // first. Passing null frees the place.
    void SetOcuppied(HUDLibrarySortableItem* value) { occupiedBy = engine::Ref<HUDLibrarySortableItem>(value); }
    ui::RectTransform* GetRectTransform() const { return rectTransform.Get(); }

protected:
    void OnCreate() override {
        rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    }
};
