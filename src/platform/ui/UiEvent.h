// A list of listeners a control calls (a button's onClick, a slider's
// onValueChanged). Listeners are removable by the id addListener returns; a
// listener may add or remove listeners while the event runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace zd {

template <typename... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener fn) {
        _listeners.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    /// True when a listener with that id was there.
    bool removeListener(int id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
            if (it->first == id) {
                _listeners.erase(it);
                return true;
            }
        return false;
    }
    void removeAllListeners() { _listeners.clear(); }
    int listenerCount() const { return int(_listeners.size()); }

    void invoke(Args... args) const {
        auto copy = _listeners; // listeners may change the list while running
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 0;
};

} // namespace zd
