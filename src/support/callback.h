#pragma once

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/plugin.h"

namespace satchel {
namespace detail {

template <class Function>
struct ParametersOf;
template <class Result, class... Parameters>
struct ParametersOf<Result (*)(Parameters...)> : std::type_identity<std::tuple<Parameters...>> {};
template <class Result, class Class, class... Parameters>
struct ParametersOf<Result (Class::*)(Parameters...)> : std::type_identity<std::tuple<Class*, Parameters...>> {};
template <class Result, class Class, class... Parameters>
struct ParametersOf<Result (Class::*)(Parameters...) const>
    : std::type_identity<std::tuple<const Class*, Parameters...>> {};

template <class To, class From>
To Adapt(From value) {
    constexpr bool kIsWord = std::is_same_v<To, QZItemID> || std::is_function_v<std::remove_pointer_t<To>>;
    if constexpr (std::is_same_v<From, void*> && kIsWord) {
        return reinterpret_cast<To>(value);
    } else if constexpr (std::is_pointer_v<To> || std::is_enum_v<To>) {
        return static_cast<To>(value);
    } else {
        return value;
    }
}

template <class Result>
Result FailureResult() {
    if constexpr (std::is_same_v<Result, HostError>) {
        return "Out of memory";
    } else if constexpr (std::is_same_v<Result, ActivateResult>) {
        return ActivateResult::MissingService;
    } else {
        return Result();
    }
}

template <auto Function, bool MayRaise>
class Thunk {
public:
    template <class Result, class... Arguments>
    using Pointer = Result (*)(Arguments...);

    template <class Result, class... Arguments>
    constexpr operator Pointer<Result, Arguments...>() const {
        return &Enter<Result, Arguments...>;
    }

private:
    using Parameters = typename ParametersOf<decltype(Function)>::type;

    template <class Result, class... Arguments>
    static Result Enter(Arguments... arguments) {
        try {
            return Call<Result>(std::tuple{arguments...}, std::make_index_sequence<std::tuple_size_v<Parameters>>{});
        } catch (const std::exception&) {
            if constexpr (MayRaise) throw;
            return FailureResult<Result>();
        }
    }

    template <class Result, class Arguments, std::size_t... Index>
    static Result Call([[maybe_unused]] const Arguments& arguments, std::index_sequence<Index...>) {
        const auto call = [&] {
            return std::invoke(Function, Adapt<std::tuple_element_t<Index, Parameters>>(std::get<Index>(arguments))...);
        };
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return Result();
        } else {
            return call();
        }
    }
};

template <auto Member, class Parameters = typename ParametersOf<decltype(Member)>::type>
struct OnSecondArgument;

template <auto Member, class Object, class... Rest>
struct OnSecondArgument<Member, std::tuple<Object, Rest...>> {
    static auto Call(const void* /*sender*/, Object object, Rest... rest) { return (object->*Member)(rest...); }
};

inline void DoNothing() {}

}  // namespace detail

/// Converts to whatever function pointer the host asks for, so that `Function` can be written with its true types:
///
///  - a `void*` arrives as the pointer or the `QZItemID` that `Function` takes, and an integer as its enumeration;
///  - a member function is called on the first argument;
///  - trailing arguments that `Function` does not take are dropped, and if it returns nothing the host gets 0;
///  - an exception becomes a failure: an error text, `MissingService`, or else 0.
template <auto Function>
inline constexpr detail::Thunk<Function, false> Callback;

/// A `Callback` for the events that name their window, panel or control first: `Member` is called on the second
/// argument, the user data, with those that follow.
template <auto Member>
inline constexpr detail::Thunk<&detail::OnSecondArgument<Member>::Call, false> EventCallback;

/// A `Callback` that lets the out-of-memory exception reach the host.
template <auto Function>
inline constexpr detail::Thunk<Function, true> RaisingCallback;

/// Fills a slot that has nothing to do and answers 0.
inline constexpr auto kEmptyCallback = Callback<detail::DoNothing>;

}  // namespace satchel
