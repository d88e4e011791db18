/*
 * Drives a list view control by turning each method into a window message. Narrow texts are
 * widened before they are sent and text read back is narrowed, so callers deal in CP932 while the
 * messages are the wide variants. Item data, images and check marks all live in the control; the
 * methods here keep no copy. Most calls address an item by its index, which changes when items are
 * inserted, deleted or sorted. SendMessage returns after the control has handled the message, so
 * local structures and strings can be passed by pointer.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class must be registered before this can succeed; AfxInitCommonControls covers it
    // through ICC_LISTVIEW_CLASSES.
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // A mask of 0 in wParam makes the control replace all extended styles. To add one, combine it
    // with GetExtendedStyle() first, or the others are switched off. The result is the previous
    // set.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // Returns a wrapper for the list that was set before, or null if there was none. The control
    // destroys its image lists along with itself unless it has LVS_SHAREIMAGELISTS, so that style
    // is needed when a CImageList object keeps ownership.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(
        LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), reinterpret_cast<LPARAM>(pImageList->GetSafeHandle()))));
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType))));
}

COLORREF CListCtrl::SetBkColor(COLORREF cr) { return static_cast<COLORREF>(SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(cr))); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(cr))); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(cr))); }

// ---------------------------------------------------------------- columns

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    std::wstring heading = AfxWide(lpszColumnHeading);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = nFormat;
    // pszText is not const, hence &heading[0] rather than c_str(); for an empty heading it points
    // at the terminator.
    column.pszText = &heading[0];
    // -1 means "not given": the field stays out of the mask and the control uses its default. A
    // width of -1 therefore can't be requested here.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&column)));
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }
// The width travels in the low 16 bits of lParam, so LVSCW_AUTOSIZE (-1) is sent as 0xFFFF.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) { return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0))); }

int CListCtrl::GetColumnCount() const
{
    // The count is asked of the header child window, which holds the columns. Without a header the
    // answer is 0.
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// ---------------------------------------------------------------- items

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // The zeros are placeholders: the control reads just the fields named in the mask.
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    std::wstring text = AfxWide(lpszItem);
    LVITEMW item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = &text[0];
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    // iSubItem stays 0, as an insertion requires; other columns are filled afterwards with
    // SetItemText. Use the returned index rather than nItem, as a sorted list, or an nItem past
    // the end, puts the row elsewhere. -1 means failure.
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    std::wstring text = AfxWide(lpszText);
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = &text[0];
    // This message takes the row from wParam and needs no mask, so iItem and mask stay 0.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer's size: grow until it fits.
    for (int size = 256;; size *= 2) {
        std::wstring buffer(static_cast<size_t>(size), L'\0');
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = &buffer[0];
        item.cchTextMax = size;
        int got = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
        // A full buffer can't be told from a cut text, so it counts as cut. With 300 characters
        // the first pass gets 255, which is not below 255, and the second, with 512, gets 300 and
        // returns. The limit of 1 << 20 ends the loop even if the buffer is still full.
        if (got < size - 1 || size >= (1 << 20))
            return AfxNarrow(buffer.c_str(), got);
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    // With no room even for the terminator, lpszText is left untouched.
    if (nLen <= 0)
        return 0;
    CString text = GetItemText(nItem, nSubItem);
    // nLen counts bytes including the terminator: for 10 the cut is asked for at most 9, which
    // leaves a byte for the zero. The result is the byte count without it.
    size_t n = Cp932CutLength(text, static_cast<size_t>(text.GetLength()), static_cast<size_t>(nLen - 1));
    std::memcpy(lpszText, static_cast<LPCTSTR>(text), n);
    lpszText[n] = '\0';
    return static_cast<int>(n);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // Starting from zeros makes a failed query return 0, which looks the same as a stored 0.
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    std::wstring text = AfxWide(lpszItem);
    LVITEMW item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    // Without LVIF_TEXT the text pointer is null and lpszItem plays no part, which is how
    // SetItemData can pass nullptr.
    item.pszText = (nMask & LVIF_TEXT) != 0 ? &text[0] : nullptr;
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemImage(int nItem, int nSubItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item = {};
    item.state = nState;
    // Only the bits in nMask change, so selection can be altered without touching focus or the
    // check mark. An nItem of -1 applies the change to all items.
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    // A check box is a state image kept in bits 12 to 15: image 1 is unchecked (0x1000), image 2
    // checked (0x2000).
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int nItem) const
{
    // Undoes the encoding of SetCheck: 0x2000 >> 12 is 2, less 1 gives 1, so TRUE; 0x1000 gives 0,
    // so FALSE. The answer has meaning only while the item shows state image 1 or 2.
    return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) != 0;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The rectangle is input as well as output: the control reads the wanted part from left before
    // it writes the result.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The request goes in through the rectangle here too, with the column in top and the part in
    // left, so both must be set before sending.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&ref)));
}

// ---------------------------------------------------------------- selection and view

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem and leaves it out; -1 starts at the first item. The result is
    // -1 when nothing matches.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex)); }

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // The position is the item index + 1, so that 0 means none.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(-1, LVNI_SELECTED) + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // With items 2 and 5 selected, pos starts as 3. The first call returns 2 and sets pos to 6;
    // the second returns 5, finds no more, and -1 + 1 makes pos null. pos is moved on before the
    // caller handles the returned item, so deleting that item inside the loop leaves pos one too
    // high.
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(item, LVNI_SELECTED) + 1));
    return item;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
BOOL CListCtrl::Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy)); }

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    // This marks the range for repainting; the drawing happens with the next paint message, or at
    // once if UpdateWindow follows.
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}

BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem))); }

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    // The control fills info.flags during this call, so the flags can be copied out only
    // afterwards. They tell where the point lies even when the result is -1.
    int item = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return item;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo)
{
    // Besides returning the row, the control writes the column into pInfo->iSubItem.
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
}

int CListCtrl::FindItemText(LPCTSTR lpszText, int nStart) const
{
    std::wstring text = AfxWide(lpszText);
    LVFINDINFOW find = {};
    find.flags = LVFI_STRING;
    find.psz = text.c_str();
    return static_cast<int>(SendMessage(LVM_FINDITEMW, static_cast<WPARAM>(nStart), reinterpret_cast<LPARAM>(&find)));
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // dwData comes back as the callback's third argument. Rows move while their data stays with
    // them, so indexes and positions obtained before the sort no longer fit.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(dwData), reinterpret_cast<LPARAM>(pfnCompare)));
}
