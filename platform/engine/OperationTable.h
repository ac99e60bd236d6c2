// A component class's named operations (button handlers, delayed calls, messages) in one table:
// each name bound to a member that takes nothing or one typed argument (a result is dropped). The
// table also answers whether a name exists, so the names scene content uses can be checked before
// anything runs.
#pragma once

#include "platform/engine/Log.h"
#include "platform/engine/OperationArgument.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// What is logged when an argument does not fit the member: "{name}" stands for the operation,
// "{object}" for the name of the component's object.
struct Misfit {
    LogLevel level = LogLevel::Error;
    std::string_view text = "{name}: the argument does not fit";
    // No argument at all reads as the parameter's empty value (0, empty text).
    bool noneIsEmpty = false;
};

class OperationTable {
public:
    struct Entry {
        std::string_view name;
        // False when the argument does not fit the member's parameter.
        bool (*call)(Component&, const OperationArgument&, bool noneIsEmpty);
        Misfit misfit;
    };

    // `base`: the table of the class this one derives from, asked for names this one lacks.
    OperationTable(std::initializer_list<Entry> entries, const OperationTable* base = nullptr);

    // Runs the named operation on `self`; false when neither this table nor a base has it.
    bool Call(Component& self, std::string_view name, const OperationArgument& argument) const;
    bool Has(std::string_view name) const;

private:
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> entries_;
    const OperationTable* base_;
};

namespace operation_detail {

template <class Member>
struct Traits;
template <class C, class R>
struct Traits<R (C::*)()> {
    using Class = C;
    using Parameter = void;
};
template <class C, class R, class P>
struct Traits<R (C::*)(P)> {
    using Class = C;
    using Parameter = std::remove_cvref_t<P>;
};

// An integer, a float (an integer also serves), a text, or an enumeration given as an integer.
template <class P>
std::optional<P> Convert(const OperationArgument& argument, bool noneIsEmpty) {
    if (noneIsEmpty && std::holds_alternative<std::monostate>(argument)) return P{};
    if constexpr (std::is_enum_v<P> || std::is_same_v<P, int>) {
        if (const int* i = std::get_if<int>(&argument)) return static_cast<P>(*i);
    } else if constexpr (std::is_same_v<P, float>) {
        if (const float* f = std::get_if<float>(&argument)) return *f;
        if (const int* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
    } else {
        static_assert(std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>,
                      "an operation takes nothing, an integer, a float, a text or an enum");
        if (const std::string* s = std::get_if<std::string>(&argument)) return P(*s);
    }
    return std::nullopt;
}

template <auto Member>
bool Invoke(Component& self, const OperationArgument& argument, bool noneIsEmpty) {
    using T = Traits<decltype(Member)>;
    auto& typed = static_cast<typename T::Class&>(self);
    if constexpr (std::is_void_v<typename T::Parameter>) {
        (typed.*Member)();
    } else {
        const auto value = Convert<typename T::Parameter>(argument, noneIsEmpty);
        if (!value) return false;
        (typed.*Member)(*value);
    }
    return true;
}

} // namespace operation_detail

// The entry that binds `name` to `Member`.
template <auto Member>
constexpr OperationTable::Entry Operation(std::string_view name, Misfit misfit = {}) {
    return {name, &operation_detail::Invoke<Member>, misfit};
}

} // namespace engine
