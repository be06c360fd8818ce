#pragma once
// The optional argument of a named method call (SendMessage, animation events).
#include <string>
#include <variant>

namespace eng {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace eng
