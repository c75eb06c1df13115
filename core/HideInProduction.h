#pragma once
// Keeps its object active only in a development build or while the REST client is not in
// production; otherwise deactivates the object when created.
#include <functional>

#include "platform/engine/Component.h"

class HideInProduction : public engine::Component {
public:
    // Whether the REST client points at production; set by the REST client's owner. Unset
    // counts as production.
    static void SetIsInProdSource(engine::Engine& engine, std::function<bool()> isInProd);

protected:
    void OnCreate() override;
};
