// What a lower layer hands back when a higher one plugs into it (a hook's answer, an
// event's subscriber, a registered mode). It belongs to whoever made it: dropping it
// removes exactly that entry and no other, so no scene can undo another's.
#pragma once

#include <functional>
#include <utility>

namespace zd {

class [[nodiscard]] Registration {
public:
    Registration() = default;
    explicit Registration(std::function<void()> undo) : _undo(std::move(undo)) {}
    Registration(Registration&& other) noexcept : _undo(std::exchange(other._undo, {})) {}
    Registration& operator=(Registration&& other) noexcept {
        if (this != &other) {
            reset();
            _undo = std::exchange(other._undo, {});
        }
        return *this;
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { reset(); }

    /// Ends the registration now (again is harmless).
    void reset() {
        if (auto undo = std::exchange(_undo, {})) undo();
    }
    bool active() const { return bool(_undo); }

private:
    std::function<void()> _undo;
};

} // namespace zd
