// Calls that go up the layers without the lower layer knowing who answers.
// A Hook is a question a lower layer asks: the newest live answer replies, else the
// fallback it was declared with. An Event is a subscriber list raised in order of
// subscription. Answers and subscriptions are Registrations owned by whoever made them,
// and the hook or event may outlive them or be outlived by them.
#pragma once

#include "platform/core/Registration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zd {

namespace detail {
template <typename Fn> struct Entries {
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    std::vector<Entry> list;
    uint64_t next = 1;

    static Registration add(const std::shared_ptr<Entries>& self, Fn fn) {
        const uint64_t id = self->next++;
        self->list.push_back({id, std::move(fn)});
        std::weak_ptr<Entries> weak = self;
        return Registration([weak, id] {
            if (auto s = weak.lock()) std::erase_if(s->list, [id](const Entry& e) { return e.id == id; });
        });
    }
};
} // namespace detail

template <typename Sig> class Hook;

template <typename R, typename... A> class Hook<R(A...)> {
public:
    using Fn = std::function<R(A...)>;
    explicit Hook(Fn fallback) : _fallback(std::move(fallback)) {}

    /// Answers the hook until the registration goes; the newest answer wins.
    Registration answer(Fn fn) { return detail::Entries<Fn>::add(_entries, std::move(fn)); }
    bool answered() const { return !_entries->list.empty(); }

    R operator()(A... args) const {
        // Copied out first: an answer may drop its own registration while it runs.
        Fn fn = _entries->list.empty() ? _fallback : _entries->list.back().fn;
        return fn(std::forward<A>(args)...);
    }

private:
    std::shared_ptr<detail::Entries<Fn>> _entries = std::make_shared<detail::Entries<Fn>>();
    Fn _fallback;
};

template <typename... A> class Event {
public:
    using Fn = std::function<void(A...)>;

    Registration subscribe(Fn fn) { return detail::Entries<Fn>::add(_entries, std::move(fn)); }
    std::size_t subscribers() const { return _entries->list.size(); }

    void raise(A... args) const {
        // A snapshot, so subscribers may come and go while it is raised.
        auto snapshot = _entries->list;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    std::shared_ptr<detail::Entries<Fn>> _entries = std::make_shared<detail::Entries<Fn>>();
};

} // namespace zd
