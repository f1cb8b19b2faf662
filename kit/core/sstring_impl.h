// Out-of-line members of TStringT.
#pragma once

#include <cwctype>
#include <cctype>
#include <cstdio>
#include <vector>

namespace SOUI {
namespace detail {

inline wchar_t ToLowerChar(wchar_t c) {
    return static_cast<wchar_t>(std::towlower(c));
}
// The cast to unsigned char keeps bytes above 127 valid input to tolower, as in the IsSpaceChar
// overload below.
inline char ToLowerChar(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
inline bool IsSpaceChar(wchar_t c) {
    return std::iswspace(c) != 0;
}
inline bool IsSpaceChar(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// These return -1 when the output does not fit, which FormatV answers by growing the buffer.
inline int FormatInto(wchar_t* buf, size_t size, const wchar_t* fmt, va_list args) {
    return _vsnwprintf(buf, size, fmt, args);
}
inline int FormatInto(char* buf, size_t size, const char* fmt, va_list args) {
    return _vsnprintf(buf, size, fmt, args);
}

} // namespace detail

// Lowered characters are compared up to the shorter length, and then the shorter string sorts
// first: "ab" against "ABC" gives -1.
template <typename T> int TStringT<T>::CompareNoCase(const T* psz) const {
    Std other = psz ? psz : Std();
    size_t n = m_str.size() < other.size() ? m_str.size() : other.size();
    for (size_t i = 0; i < n; ++i) {
        T a = detail::ToLowerChar(m_str[i]);
        T b = detail::ToLowerChar(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (m_str.size() == other.size())
        return 0;
    return m_str.size() < other.size() ? -1 : 1;
}

template <typename T> TStringT<T>& TStringT<T>::MakeLower() {
    for (T& c : m_str)
        c = detail::ToLowerChar(c);
    return *this;
}

template <typename T> TStringT<T>& TStringT<T>::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && detail::IsSpaceChar(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

template <typename T> TStringT<T>& TStringT<T>::TrimRight() {
    size_t n = m_str.size();
    while (n > 0 && detail::IsSpaceChar(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

template <typename T> TStringT<T>& TStringT<T>::Trim() {
    return TrimRight().TrimLeft();
}

template <typename T> int TStringT<T>::Replace(const T* pszOld, const T* pszNew) {
    // An empty pattern would match at every position, so it replaces nothing and returns 0.
    if (!pszOld || !*pszOld)
        return 0;
    Std from(pszOld), to(pszNew ? pszNew : Std());
    int count = 0;
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // replaced again: "aXb" with X to XX becomes "aXXb" and returns 1.
    for (size_t pos = m_str.find(from); pos != Std::npos; pos = m_str.find(from, pos + to.size())) {
        m_str.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

template <typename T> TStringT<T>& TStringT<T>::FormatV(const T* pszFormat, va_list args) {
    std::vector<T> buf(256);
    for (;;) {
        va_list copy;
        // Each attempt needs a fresh copy, because formatting consumes a va_list and args must
        // stay usable for the next, larger try.
        va_copy(copy, args);
        int n = detail::FormatInto(buf.data(), buf.size(), pszFormat, copy);
        va_end(copy);
        // An n equal to the buffer size means the text filled the buffer with no room for a
        // terminator, so that case counts as too small as well.
        if (n >= 0 && static_cast<size_t>(n) < buf.size()) {
            m_str.assign(buf.data(), n);
            return *this;
        }
        // Growth stops at 1<<20 characters, which is reached after twelve doublings from 256. At
        // that size, the buffer's contents up to its last slot become the string.
        if (buf.size() >= (1u << 20)) { // a format that never fits: keep what we have
            m_str.assign(buf.data(), buf.size() - 1);
            return *this;
        }
        buf.resize(buf.size() * 2);
    }
}

template <typename T> TStringT<T>& TStringT<T>::Format(const T* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
    return *this;
}

template <typename T> TStringT<T> TStringT<T>::Formatted(const T* pszFormat, ...) {
    TStringT s;
    va_list args;
    va_start(args, pszFormat);
    s.FormatV(pszFormat, args);
    va_end(args);
    return s;
}

} // namespace SOUI
