#pragma once
// An item of a tapping game that scores when tapped.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class IClickable {
public:
    // A listener with an identity: copies of one callback are the same listener, two callbacks
    // made apart are different ones even when they wrap the same kind of function.
    class Callback {
    public:
        Callback() = default;
        Callback(std::nullptr_t) {}
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                    std::is_invocable_v<F&, IClickable&>>>
        Callback(F fn) : fn_(std::make_shared<std::function<void(IClickable&)>>(std::move(fn))) {}
        void operator()(IClickable& clicked) const {
            if (*this) (*fn_)(clicked);
        }
        explicit operator bool() const { return fn_ && *fn_; }
        bool operator==(const Callback& other) const { return fn_ == other.fn_; }

    private:
        std::shared_ptr<std::function<void(IClickable&)>> fn_;
    };
    virtual ~IClickable() = default;
    virtual void AddOnClicked(Callback callback) = 0;
    virtual void RemoveOnClicked(Callback callback) = 0;
    virtual void OnClicked() = 0;
};
