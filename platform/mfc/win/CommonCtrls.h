// Wrappers of the small common controls: up-down (spin), trackbar (slider),
// progress bar and tab control.
#pragma once

#include "Wnd.h"

class CImageList;

// Up-down control, often paired with a buddy window that shows its position. The methods without
// 32 in their names carry 16-bit values; use the 32-bit ones for anything outside -32768 to 32767.
class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    // Packed as the control answers: upper limit in the low word, lower limit in the high word.
    // The overload with references unpacks it.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    // Returns the previous position.
    int SetPos(int nPos);
    // As the control answers: the position in the low word, non-zero high
    // word when the buddy's text is not a valid position.
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(LPBOOL lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    int SetBase(int nBase);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
};

// Trackbar. Its limits and position travel as full integers, so it needs no separate 32-bit
// methods.
class CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // bRedraw FALSE leaves the old picture until the next paint, which suits several changes in a
    // row.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    void SetPos(int nPos);
    void SetTicFreq(int nFreq);
    void ClearTics(BOOL bRedraw = FALSE);
    // The page size is the step for a click in the channel or Page Up and Page Down; the line size
    // is the step for the arrow keys. Both setters return the previous size.
    int SetPageSize(int nSize);
    int SetLineSize(int nSize);
};

// Progress bar. SetPos, OffsetPos and StepIt return the position before the change, not the new
// one.
class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
};

// Tab control. It draws only the tabs; the pages are the caller's, placed with AdjustRect and
// switched when the selection changes.
class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns the index of the new tab, or -1 on failure.
    LONG InsertItem(int nItem, LPCTSTR lpszItem);
    LONG InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    // An empty string means either an empty label or a failed query.
    CString GetItemText(int nItem) const;
    BOOL SetItemText(int nItem, LPCTSTR lpszText);
    CImageList* SetImageList(CImageList* pImageList);
};
