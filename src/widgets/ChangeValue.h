#pragma once

#include <utility>

// Sets member to value and tells whether that changed it, so that a setter
// repaints and reports a change only when there is one.
template <typename T, typename U> [[nodiscard]] bool changeValue(T &member, U &&value)
{
    if (member == value)
        return false;
    member = std::forward<U>(value);
    return true;
}
