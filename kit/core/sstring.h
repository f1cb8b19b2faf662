// The kit's string: a small value type over std::basic_string with the operations the
// program uses (exact and case-free comparison, printf-style formatting, lower-casing, search).
#pragma once

#include <cstdarg>
#include <cwchar>
#include <string>

namespace SOUI {

template <typename T> class TStringT {
public:
    using Std = std::basic_string<T>;

    TStringT() = default;
    // A null pointer gives an empty string here, and in assignment, appending, comparison and
    // search as well.
    TStringT(const T* psz) : m_str(psz ? psz : Std()) {}
    // Takes exactly nLength characters without looking for a terminator; a negative length gives
    // an empty string.
    TStringT(const T* psz, int nLength)
        : m_str(psz ? Std(psz, nLength < 0 ? 0 : nLength) : Std()) {}
    TStringT(const Std& str) : m_str(str) {}
    TStringT(Std&& str) : m_str(std::move(str)) {}
    TStringT(T ch, int nRepeat) : m_str(nRepeat < 0 ? 0 : nRepeat, ch) {}

    const T* c_str() const { return m_str.c_str(); }
    operator const T*() const { return m_str.c_str(); }
    const Std& str() const { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // Uses at(), so an index outside the string throws std::out_of_range instead of reading past
    // it.
    T operator[](int i) const { return m_str.at(i); }

    // Exact, case-sensitive comparison: <0, 0 or >0.
    int Compare(const T* psz) const { return m_str.compare(psz ? psz : Std()); }
    int CompareNoCase(const T* psz) const;

    TStringT& operator=(const T* psz) {
        m_str = psz ? psz : Std();
        return *this;
    }
    TStringT& operator+=(const TStringT& s) {
        m_str += s.m_str;
        return *this;
    }
    TStringT& operator+=(const T* psz) {
        if (psz)
            m_str += psz;
        return *this;
    }
    TStringT& operator+=(T ch) {
        m_str += ch;
        return *this;
    }

    friend TStringT operator+(TStringT a, const TStringT& b) { return a += b; }
    friend TStringT operator+(TStringT a, const T* b) { return a += b; }
    friend TStringT operator+(const T* a, const TStringT& b) { return TStringT(a) += b; }
    friend bool operator==(const TStringT& a, const TStringT& b) { return a.m_str == b.m_str; }
    // Goes through Compare, so a null pointer equals an empty string.
    friend bool operator==(const TStringT& a, const T* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const TStringT& a, const TStringT& b) { return !(a == b); }
    friend bool operator!=(const TStringT& a, const T* b) { return !(a == b); }
    // Orders by character code, case included, which lets the type key ordered containers.
    friend bool operator<(const TStringT& a, const TStringT& b) { return a.m_str < b.m_str; }

    TStringT& MakeLower();
    TStringT& Trim();
    TStringT& TrimLeft();
    TStringT& TrimRight();

    // Index of the first match at or after nStart, -1 when there is none.
    int Find(T ch, int nStart = 0) const { return ToIndex(m_str.find(ch, Clamp(nStart))); }
    int Find(const T* psz, int nStart = 0) const {
        return ToIndex(psz ? m_str.find(psz, Clamp(nStart)) : Std::npos);
    }
    int ReverseFind(T ch) const { return ToIndex(m_str.rfind(ch)); }

    TStringT Left(int n) const { return TStringT(m_str.substr(0, Clamp(n))); }
    // n is clamped to the length first, so Right(10) of "abc" is the whole "abc" rather than an
    // out-of-range start.
    TStringT Right(int n) const {
        size_t count = Clamp(n);
        return TStringT(m_str.substr(m_str.size() - count));
    }
    // A start past the end gives an empty string. A negative count means to the end, and a count
    // longer than the rest is cut to it: Mid(1, 10) of "abcd" is "bcd".
    TStringT Mid(int nFirst, int nCount = -1) const {
        size_t first = Clamp(nFirst);
        return TStringT(m_str.substr(first, nCount < 0 ? Std::npos : static_cast<size_t>(nCount)));
    }
    int Replace(const T* pszOld, const T* pszNew);

    // printf-style formatting with the platform's wide conventions (%s takes a T*).
    TStringT& Format(const T* pszFormat, ...);
    // Does the work for Format and Formatted, which only gather their arguments into the va_list.
    TStringT& FormatV(const T* pszFormat, va_list args);
    static TStringT Formatted(const T* pszFormat, ...);

private:
    // Maps a signed position or count into 0 through the length: -3 gives 0, and 9 on a
    // five-character string gives 5.
    size_t Clamp(int n) const {
        if (n < 0)
            return 0;
        return static_cast<size_t>(n) > m_str.size() ? m_str.size() : static_cast<size_t>(n);
    }
    // Turns the standard library's not-found position into -1 and any other position into an int.
    static int ToIndex(size_t pos) { return pos == Std::npos ? -1 : static_cast<int>(pos); }

    Std m_str;
};

using SStringW = TStringT<wchar_t>;
using SStringA = TStringT<char>;
using SStringT = SStringW;

} // namespace SOUI

#include "kit/core/sstring_impl.h"
