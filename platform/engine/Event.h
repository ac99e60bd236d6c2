// A class-wide or per-object multicast event, with the arguments its raiser passes (none for a
// plain notification). Handlers run in subscription order; unsubscribing removes exactly the
// handler that was subscribed (the same target and the same operation, last subscription first).
// Raising works on a snapshot, so handlers may subscribe and unsubscribe while it runs; a
// component that is gone by then is skipped.
#pragma once

#include "platform/engine/Handle.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    template <auto Method, class T>
    void Subscribe(T& target) {
        entries_.push_back(Entry{&target, &Thunk<Method, T>, AliveCheck(target), {}, 0});
    }

    // Removes the last subscription of exactly this handler on this target.
    template <auto Method, class T>
    void Unsubscribe(T& target) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == &target && it->thunk == &Thunk<Method, T>) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    // For tools and tests: a free handler, removed again by its token.
    std::uint64_t Subscribe(std::function<void(const Args&...)> handler) {
        const std::uint64_t token = ++lastToken_;
        entries_.push_back(Entry{nullptr, nullptr, {}, std::move(handler), token});
        return token;
    }
    void Unsubscribe(std::uint64_t token) {
        std::erase_if(entries_, [&](const Entry& e) { return token != 0 && e.token == token; });
    }

    void Raise(const Args&... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.alive && HandleTable::Resolve(e.alive) == nullptr) continue;
            if (e.thunk) {
                e.thunk(e.target, args...);
            } else if (e.handler) {
                e.handler(args...);
            }
        }
    }

    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        void* target;
        void (*thunk)(void*, const Args&...);
        HandleId alive;
        std::function<void(const Args&...)> handler;
        std::uint64_t token;
    };

    template <auto Method, class T>
    static void Thunk(void* target, const Args&... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    template <class T>
    static HandleId AliveCheck(T& target) {
        if constexpr (std::is_base_of_v<Handled, T>) {
            return target.Handle();
        } else {
            return {};
        }
    }

    std::vector<Entry> entries_;
    std::uint64_t lastToken_ = 0;
};

} // namespace engine
