// Lets GoogleTest show the kit's strings as text rather than as pointers.
#pragma once

#include "kit/core/sstring.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace SOUI {
inline void PrintTo(const SStringW& s, std::ostream* os) {
    *os << ::testing::PrintToString(std::wstring(s.c_str(), s.GetLength()));
}
} // namespace SOUI
