#pragma once
// Test equipment: walks the UI a screen shows and lists what a player would find wrong with its
// layout: two reachable controls overlapping, a control partly off screen or under the header,
// a text that does not fit its rect, a shown notification badge or a control over a text it is
// not part of.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace testsupport {

struct LayoutCheckOptions {
    int width = 1920;
    int height = 1080;
    // The bar drawn above the screens; controls outside it must not reach under it.
    std::string headerName = "Header";
    // Slack in UI units before a text counts as not fitting.
    float textSlack = 2;
};

// One line per fault, naming the objects by their paths. A control counts when it is active,
// interactable and the topmost UI element at its centre (so controls behind a popup's backdrop
// are left out); a text counts when it is active, visible and not empty. The rows of an open
// drop-down list lie over the fields below it by design: they are checked against the screen only.
std::vector<std::string> CheckLayout(engine::Engine& e, const LayoutCheckOptions& options = {});

// Joined for a test message.
std::string Describe(const std::vector<std::string>& faults);

}  // namespace testsupport
