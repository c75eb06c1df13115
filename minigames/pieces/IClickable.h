#pragma once
// An item of a tapping game that scores when tapped.
#include <functional>

class IClickable {
 public:
  using Callback = std::function<void(IClickable&)>;
  virtual ~IClickable() = default;
  virtual void AddOnClicked(Callback callback) = 0;
  virtual void RemoveOnClicked(Callback callback) = 0;
  virtual void OnClicked() = 0;
};
