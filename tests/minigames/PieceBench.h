#pragma once
// A task bench whose widget is a plain task widget built by the test: how the pieces of the
// mini-games are tried on their own, with real pointer input.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tests/support/TaskBench.h"

namespace piecebench {

inline constexpr const char* kName = "PieceBenchTaskWidget";

class PieceBench {
public:
    using Builder = std::function<void(ui::RectTransform& panel)>;
    std::unique_ptr<taskbench::TaskBench> bench;
    LocalTaskWidget* widget = nullptr;

    explicit PieceBench(Builder build) {
        bench = std::make_unique<taskbench::TaskBench>([build](engine::Engine& e) {
            e.RegisterTemplate(std::string("Prefabs/Tasks/") + kName, [build](engine::GameObject& root) {
                auto& panel = taskpanel::MakeRoot(root);
                build(panel);
                root.AddComponent<LocalTaskWidget>();
            });
        });
        widget = bench->Open<LocalTaskWidget>(kName);
        bench->Step();
    }
    taskbench::TaskBench& operator*() { return *bench; }
    taskbench::TaskBench* operator->() { return bench.get(); }
};

// A distinct sprite per name, to tell looks apart.
inline std::shared_ptr<render::Sprite> NamedSprite(const std::string& name) {
    return render::Sprite::Create(std::make_shared<render::Texture>(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 100.0f, name);
}

inline int Count(const std::vector<haptics::HapticType>& played, haptics::HapticType type) {
    int n = 0;
    for (auto h : played) n += h == type;
    return n;
}

}  // namespace piecebench
