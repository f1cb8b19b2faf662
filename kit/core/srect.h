// Small value types over the Win32 point, size and rectangle.
#pragma once

#include <windows.h>

#include <utility>

namespace SOUI {

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x_, int y_) : POINT{x_, y_} {}
    CPoint(POINT pt) : POINT(pt) {}
    // Moves the point in place and returns it, so calls can be chained.
    CPoint& Offset(int dx, int dy) {
        x += dx;
        y += dy;
        return *this;
    }
    bool operator==(const POINT& pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(const POINT& pt) const { return !(*this == pt); }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
    CSize(SIZE sz) : SIZE(sz) {}
    bool operator==(const SIZE& sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(const SIZE& sz) const { return !(*this == sz); }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    // The size is added to the point: point (10, 20) with size (30, 40) gives (10, 20, 40, 60).
    CRect(POINT pt, SIZE sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    // Integer division rounds toward zero: (0, 0, 5, 5) has centre (2, 2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // True for zero or negative width or height, wherever the rectangle lies; IsRectNull instead
    // asks whether all four sides are zero.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top edges are inside, right and bottom edges outside: (0, 0, 10, 10) holds (9, 9)
    // but not (10, 10).
    bool PtInRect(POINT pt) const {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    // Moves the top-left corner to (x, y) and keeps the size, by offsetting both edges of each
    // axis.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // Each field of m is the width taken off one side: (0, 0, 100, 50) less margin (1, 2, 3, 4) is
    // (1, 2, 97, 46).
    void DeflateRect(const RECT& m) {
        left += m.left;
        top += m.top;
        right -= m.right;
        bottom -= m.bottom;
    }
    void InflateRect(const RECT& m) {
        left -= m.left;
        top -= m.top;
        right += m.right;
        bottom += m.bottom;
    }
    bool IntersectRect(const RECT& a, const RECT& b) {
        return ::IntersectRect(this, &a, &b) != FALSE;
    }
    bool UnionRect(const RECT& a, const RECT& b) { return ::UnionRect(this, &a, &b) != FALSE; }
    // When the two do not overlap, IntersectRect leaves r empty, so the result is (0, 0, 0, 0).
    CRect operator&(const RECT& rc) const {
        CRect r;
        r.IntersectRect(*this, rc);
        return r;
    }
    CRect operator|(const RECT& rc) const {
        CRect r;
        r.UnionRect(*this, rc);
        return r;
    }
    bool operator==(const RECT& rc) const { return ::EqualRect(this, &rc) != FALSE; }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
    // Lets a CRect go straight to Win32 calls that take a RECT pointer.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

} // namespace SOUI
