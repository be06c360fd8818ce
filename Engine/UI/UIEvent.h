#pragma once
// Widget events with listener lists (a button's onClick, a slider's onValueChanged).
#include <functional>
#include <utility>

#include "Engine/Core/Event.h"

namespace eng {

template <class... Args>
class UIEvent {
public:
    Subscription AddListener(std::function<void(Args...)> listener) {
        return _event.Add(std::move(listener));
    }
    void RemoveListener(Subscription& subscription) { _event.Remove(subscription); }
    void RemoveAllListeners() { _event.Clear(); }
    // Calls every listener in the order they were added.
    void Invoke(Args... args) { _event.Raise(args...); }
    int listenerCount() const { return _event.handlerCount(); }

private:
    Event<Args...> _event;
};

class ButtonClickedEvent : public UIEvent<> {};
class SliderEvent : public UIEvent<float> {};

}  // namespace eng
