// CListCtrl: the list view (report view with columns, extended styles,
// images, item data, check boxes and sorting by a callback). Texts are CP932.
#pragma once

#include "Wnd.h"

// Declares the list view wrapper and the POSITION type used to walk its selection. The class adds
// no fields to CWnd, so its state is that of the window, and Create or another way of binding the
// window has to come before the other calls. Rows and columns are zero-based indexes, and column 0
// is the item itself. Image lists are passed as pointers, so a declaration of CImageList is enough
// here.
class CImageList;

#ifndef AFX_POSITION_DEFINED
#define AFX_POSITION_DEFINED
// An empty type that exists to make POSITION a distinct pointer type. The list view code stores an
// index in the pointer, so it must not be dereferenced. The guard macro lets another header supply
// the same definition without a clash.
struct __POSITION {};
typedef __POSITION* POSITION;
#endif

class CListCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    // Hands back the previously set list, not the new one.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    COLORREF SetBkColor(COLORREF cr);
    BOOL SetTextColor(COLORREF cr);
    BOOL SetTextBkColor(COLORREF cr);

    // Columns.
    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnCount() const;

    // Items.
    int InsertItem(int nItem, LPCTSTR lpszItem);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    // The general form, to which the two shorter overloads forward. It can set text, state, image
    // and data in a single message, as chosen by nMask.
    int InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    // Copies into a caller's buffer and may shorten the text; the CString overload above sizes its
    // own buffer.
    int GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // Changes an existing item and does not insert one; fields left out of nMask keep their
    // values.
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    int GetItemImage(int nItem, int nSubItem = 0) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetCheck(int nItem, BOOL fCheck = TRUE);
    BOOL GetCheck(int nItem) const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;

    // Selection and view.
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    POSITION GetFirstSelectedItemPosition() const;
    // Call it only while pos is not null: it returns the item pos stands for and moves pos to the
    // next selected one, so a loop tests pos before each call.
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    // Takes client coordinates of the control; a point taken from the screen has to be converted
    // first.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    // Exact, case-insensitive search of item texts from nStart + 1 on.
    int FindItemText(LPCTSTR lpszText, int nStart = -1) const;

    // Sorts by the callback, which receives the items' data.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
};
