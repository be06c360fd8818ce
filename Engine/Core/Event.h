#pragma once
// Multicast notification. Handlers may subscribe or unsubscribe while the event
// is being raised: a handler added during a raise is first called by the next
// raise, a handler removed during a raise is not called again.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

struct Subscription {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Add(Handler handler) {
        int id = ++_nextId;
        _handlers.push_back({id, true, std::move(handler)});
        return Subscription{id};
    }
    // Handlers stay in the order of their ids, so one is found by halving; removed ones leave a
    // hole until they are many, so a crowd of listeners coming and going costs little each.
    void Remove(Subscription& subscription) {
        const auto at = std::lower_bound(_handlers.begin(), _handlers.end(), subscription.id,
                                         [](const Entry& e, int id) { return e.id < id; });
        if (subscription.id != 0 && at != _handlers.end() && at->id == subscription.id && at->live) {
            at->live = false;
            at->handler = nullptr;
            ++_removed;
        }
        subscription.id = 0;
        Compact();
    }
    void Raise(Args... args) {
        ++_raising;
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (!_handlers[i].live) continue;
            // Copy: the handler may add handlers and reallocate the list.
            Handler handler = _handlers[i].handler;
            handler(args...);
        }
        --_raising;
        Compact();
    }
    void Clear() {
        for (auto& entry : _handlers) {
            entry.live = false;
            entry.handler = nullptr;
        }
        _removed = static_cast<int>(_handlers.size());
        Compact();
    }
    int handlerCount() const { return static_cast<int>(_handlers.size()) - _removed; }

private:
    struct Entry {
        int id;
        bool live;
        Handler handler;
    };
    void Compact() {
        if (_raising > 0 || _removed == 0) return;
        if (_removed * 2 < static_cast<int>(_handlers.size())) return;  // few holes: keep them a while
        std::erase_if(_handlers, [](const Entry& e) { return !e.live; });
        _removed = 0;
    }
    std::vector<Entry> _handlers;
    int _nextId = 0;
    int _raising = 0;
    int _removed = 0;
};

}  // namespace eng
