// CPoint, CSize and CRect with MFC's semantics, built on the platform's POINT,
// SIZE and RECT (Windows' own in the Windows build), so they can be passed
// wherever Win32 wants a POINT*, SIZE* or RECT*.
//
// Rectangles are half-open: the right and bottom edges are outside.
// IsRectEmpty is true when the width or height is 0 or negative.
// IntersectRect of rectangles that do not overlap gives the empty rectangle
// (0,0,0,0) and FALSE. UnionRect ignores empty rectangles.
#pragma once

#include "ZoBase.h"

// CSize and CPoint return CRect from some operators, so the name is needed here; the bodies of
// those operators come after CRect is complete.
class CRect;

// A SIZE with arithmetic. A plain SIZE converts implicitly, so operators can take either type,
// while a POINT or a packed DWORD must be converted explicitly.
class CSize : public SIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
    explicit CSize(POINT initPt) { cx = initPt.x; cy = initPt.y; }
    // The casts to short keep the sign of each 16-bit half. For 0xFFFE0003, cx is 3 and cy is -2;
    // without the cast cy would be 65534.
    explicit CSize(DWORD dwSize) { cx = (short)LOWORD(dwSize); cy = (short)HIWORD(dwSize); }

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // Writing "class CPoint" here also introduces that name, which is not declared until further
    // down.
    inline class CPoint operator+(POINT point) const;
    inline class CPoint operator-(POINT point) const;
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

// A POINT with arithmetic. Adding or subtracting a SIZE gives another point, while the difference
// of two points is a CSize.
class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
    explicit CPoint(SIZE initSize) { x = initSize.cx; y = initSize.cy; }
    // Same packing as in CSize: x in the low word, y in the high word, both signed. 0xFFFF000A
    // gives (10, -1), so coordinates left of or above the origin survive.
    explicit CPoint(DWORD dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int X, int Y) { x = X; y = Y; }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The distance from point to this point, with sign: (10,7) - (4,9) is (6,-2).
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

// A RECT with set operations and movement. The edges are kept exactly as given, even when left >
// right or top > bottom; only NormalizeRect puts them in order. The pointer overloads read through
// their argument without a check, so it must not be null.
class CRect : public RECT {
public:
    CRect() { SetRectEmpty(); }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& srcRect) { CopyRect(&srcRect); }
    CRect(const RECT* lpSrcRect) { CopyRect(lpSrcRect); }
    // The size is added to the corner to get the outer edges: (10,20) with size (30,40) gives
    // (10,20,40,60).
    CRect(POINT point, SIZE size) { SetRect(point.x, point.y, point.x + size.cx, point.y + size.cy); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

    // Negative when the edges are reversed; callers that need a positive extent must call
    // NormalizeRect first.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The reference views left and top in place as a CPoint, so writing to it moves those two
    // edges and leaves right and bottom alone. It relies on left, top and right, bottom being
    // adjacent pairs in RECT, and on CPoint adding no data to POINT.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, and edges -3 and 0 give -1.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // The pointer refers to this object, so a function that fills a RECT writes straight into it.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: (5,5,5,9) is empty because its width is 0, but it is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const
    {
        // For (0,0,10,10) the point (9,9) is inside and (10,5) is not, so two rectangles sharing
        // an edge never both claim a point. An empty or reversed rectangle contains no point.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int x1, int y1, int x2, int y2) { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* lpSrcRect) { SetRect(lpSrcRect->left, lpSrcRect->top, lpSrcRect->right, lpSrcRect->bottom); }
    BOOL EqualRect(const RECT* lpRect) const
    {
        // Compares edges, not areas: two empty rectangles at different places are unequal.
        return left == lpRect->left && top == lpRect->top && right == lpRect->right && bottom == lpRect->bottom;
    }

    void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The four fields serve as margins for the four sides here, not as a position.
    void InflateRect(const RECT* lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // The other inflate and deflate overloads end here. Positive values push every side outward:
    // (10,10,20,20) inflated by 2 and 3 becomes (8,7,22,23), so the width grows by 4, not 2.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing stops the sides from crossing: (0,0,4,4) deflated by 3 and 3 becomes (3,3,1,1),
    // which IsRectEmpty reports as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT* lpRect) { InflateRect(-lpRect->left, -lpRect->top, -lpRect->right, -lpRect->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Both edges of an axis move by the same amount, so width and height stay the same.
    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void NormalizeRect()
    {
        // Each axis is swapped on its own: (10,0,2,5) becomes (2,0,10,5). A rectangle dragged out
        // from right to left needs this before PtInRect or IntersectRect, which treat reversed
        // edges as empty.
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // The overlap of the two rectangles; FALSE and (0,0,0,0) when there is none.
    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2)
    {
        // Takes the larger left and top and the smaller right and bottom: (0,0,10,10) with
        // (5,5,20,20) gives (5,5,10,10). The result is built in a local, so either argument may
        // point to this rectangle.
        CRect r(lpRect1->left > lpRect2->left ? lpRect1->left : lpRect2->left,
                lpRect1->top > lpRect2->top ? lpRect1->top : lpRect2->top,
                lpRect1->right < lpRect2->right ? lpRect1->right : lpRect2->right,
                lpRect1->bottom < lpRect2->bottom ? lpRect1->bottom : lpRect2->bottom);
        // Rectangles that only touch count as not overlapping: (0,0,10,10) and (10,0,20,10) give
        // left 10 and right 10, a width of 0.
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding both; an empty one is ignored. FALSE and
    // (0,0,0,0) when both are empty.
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2)
    {
        // Copies are taken before this rectangle is written, so either pointer may refer to it.
        CRect a(lpRect1), b(lpRect2);
        if (a.IsRectEmpty()) {
            if (b.IsRectEmpty()) {
                SetRectEmpty();
                return FALSE;
            }
            *this = b;
            return TRUE;
        }
        if (b.IsRectEmpty()) {
            *this = a;
            return TRUE;
        }
        // The result also covers any gap between the two: (0,0,10,10) and (20,20,30,30) give
        // (0,0,30,30).
        SetRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
        return TRUE;
    }

    // For a plain RECT source; assigning one CRect to another uses the implicit copy assignment.
    void operator=(const RECT& srcRect) { CopyRect(&srcRect); }
    BOOL operator==(const RECT& rect) const { return EqualRect(&rect); }
    BOOL operator!=(const RECT& rect) const { return !EqualRect(&rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // The operand type decides the meaning: a POINT or SIZE moves the rectangle, while a RECT
    // pointer changes its size by four margins.
    void operator+=(const RECT* lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const RECT* lpRect) { DeflateRect(lpRect); }
    // The BOOL is dropped, so when nothing overlaps the caller sees only that this rectangle
    // became (0,0,0,0).
    void operator&=(const RECT& rect) { CRect a(*this); IntersectRect(&a, &rect); }
    void operator|=(const RECT& rect) { CRect a(*this); UnionRect(&a, &rect); }
    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
    CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(const RECT* lpRect) const { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(const RECT* lpRect) const { CRect r(*this); r.DeflateRect(lpRect); return r; }
    CRect operator&(const RECT& rect2) const { CRect r; r.IntersectRect(this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const { CRect r; r.UnionRect(this, &rect2); return r; }
};

inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
// Despite the operand order, this is the rectangle moved back by the size: CSize(5,5) minus
// (10,10,20,20) gives (5,5,15,15). The CPoint version below works the same way.
inline CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
inline CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }

// A data member or virtual function added to one of these classes would change its size and break
// passing it, or arrays of it, as the Win32 struct; TopLeft and BottomRight depend on this too.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT),
              "the MFC geometry classes add no data");
