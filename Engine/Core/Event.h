#pragma once
// Multicast notification. Handlers may subscribe or unsubscribe while the event
// is being raised: a handler added during a raise is first called by the next
// raise, a handler removed during a raise is not called again.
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
        _handlers.push_back({id, std::move(handler)});
        return Subscription{id};
    }
    void Remove(Subscription& subscription) {
        for (auto& entry : _handlers) {
            if (entry.id == subscription.id && entry.id != 0) {
                entry.id = 0;
                ++_removed;
            }
        }
        subscription.id = 0;
        Compact();
    }
    void Raise(Args... args) {
        ++_raising;
        const size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (_handlers[i].id == 0) continue;
            // Copy: the handler may add handlers and reallocate the list.
            Handler handler = _handlers[i].handler;
            handler(args...);
        }
        --_raising;
        Compact();
    }
    void Clear() {
        for (auto& entry : _handlers)
            entry.id = 0;
        _removed = static_cast<int>(_handlers.size());
        Compact();
    }
    int handlerCount() const { return static_cast<int>(_handlers.size()) - _removed; }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    void Compact() {
        if (_raising > 0 || _removed == 0) return;
        std::erase_if(_handlers, [](const Entry& e) { return e.id == 0; });
        _removed = 0;
    }
    std::vector<Entry> _handlers;
    int _nextId = 0;
    int _raising = 0;
    int _removed = 0;
};

}  // namespace eng
