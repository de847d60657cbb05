#pragma once
// Operations by name: each component type lists its public operations (no
// argument, one int, one float or one text) in a table next to its class.
// Host callbacks, user-interface buttons, timed calls and the scenario runner
// reach components only through these tables.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace bg {

class Component;

using Arg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, Text };

std::string_view argKindName(ArgKind kind);

// Converts an argument to the kind an operation takes. A text converts to an
// int only when it is a whole decimal in the 32-bit range, to a float only when
// it is a whole number text. Returns nothing when it does not convert.
std::optional<Arg> convertArg(const Arg& arg, ArgKind kind);

// Strict parses shared by the host answers and the scenario runner.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
// "true"/"false" in any letter case, surrounding white space ignored.
std::optional<bool> parseBool(std::string_view text);

struct Operation {
  std::string_view name;
  ArgKind kind = ArgKind::None;
  void (*invoke)(Component& target, const Arg& arg) = nullptr;
};

using OperationTable = std::vector<Operation>;

const Operation* findOperation(const OperationTable& table, std::string_view name);

namespace detail {
template <class M>
struct MemberTraits;
template <class C>
struct MemberTraits<void (C::*)()> {
  using Class = C;
  static constexpr ArgKind kind = ArgKind::None;
};
template <class C, class A>
struct MemberTraits<void (C::*)(A)> {
  using Class = C;
  using Plain = std::remove_cvref_t<A>;
  static constexpr ArgKind kind = std::is_same_v<Plain, int>           ? ArgKind::Int
                                  : std::is_same_v<Plain, float>       ? ArgKind::Float
                                  : std::is_same_v<Plain, std::string> ? ArgKind::Text
                                                                       : ArgKind::None;
  static_assert(kind != ArgKind::None, "an operation takes nothing, an int, a float or a text");
};
}  // namespace detail

// op<&Service::CallVideo>("CallVideo"): one row of an operation table.
template <auto Member>
Operation op(std::string_view name) {
  using Traits = detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  Operation o;
  o.name = name;
  o.kind = Traits::kind;
  o.invoke = [](Component& target, const Arg& arg) {
    C& self = static_cast<C&>(target);
    if constexpr (Traits::kind == ArgKind::None) {
      (void)arg;
      (self.*Member)();
    } else {
      (self.*Member)(std::get<typename Traits::Plain>(arg));
    }
  };
  return o;
}

}  // namespace bg
