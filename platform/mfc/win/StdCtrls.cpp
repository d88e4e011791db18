/*
 * Wraps the standard Windows controls in classes whose methods mostly send one control message
 * each. Callers use CP932 strings and byte offsets, while the controls are addressed in UTF-16, so
 * text goes in through SendText, list items come out through ItemText, and edit positions pass
 * through the two index converters. Owner-draw messages that reach a control's OnChildNotify are
 * handed to its DrawItem and MeasureItem, which do nothing here. Failed list and combo calls
 * generally return the control's own negative code unchanged.
 */
#include "AfxWin.h"
#include "WinText.h"

#include <cstring>

namespace {

LRESULT SendText(HWND hWnd, UINT message, WPARAM wParam, LPCTSTR text)
{
    // The local string keeps the buffer alive until SendMessageW returns.
    std::wstring wide = AfxWide(text);
    return ::SendMessageW(hWnd, message, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
}

CString ItemText(HWND hWnd, UINT lenMessage, UINT textMessage, int nIndex)
{
    LRESULT length = ::SendMessageW(hWnd, lenMessage, static_cast<WPARAM>(nIndex), 0);
    // A bad index gives a negative length, and the caller gets an empty string, the same as for an
    // empty item.
    if (length < 0)
        return CString();
    // One extra element for the terminating null that the control writes.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    // The count of the second call decides how much is converted, because the control may report a
    // length larger than the real text. An error counts as zero characters.
    LRESULT got = ::SendMessageW(hWnd, textMessage, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&buffer[0]));
    return AfxNarrow(buffer.c_str(), got > 0 ? static_cast<int>(got) : 0);
}

// Finds an item by CP932 text with the control's own search.
int FindText(HWND hWnd, UINT message, int start, LPCTSTR text)
{
    // A start of -1 searches from the first item. The result is the item's index, or negative when
    // nothing matches.
    return static_cast<int>(SendText(hWnd, message, static_cast<WPARAM>(start), text));
}

}  // namespace

// Converts a CP932 byte offset to a UTF-16 offset by walking the text from its start; each
// single-byte or double-byte character counts as one unit. For "AカB" (4 bytes), byte 3 gives 2.
// Byte 2, inside the double-byte character, also gives 2, so an offset within a character moves to
// its end.
int AfxWideIndexOfByte(const CString& text, int byteIndex)
{
    // Negative values have special meanings in the edit messages, such as -1 for the end of the
    // text, and must pass unchanged.
    if (byteIndex < 0)
        return byteIndex;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(text));
    int length = text.GetLength();
    int chars = 0;
    // A lead byte at the very end has no partner and counts as one character, so the walk stays
    // within the text.
    for (int i = 0; i < byteIndex && i < length; ++chars)
        i += (IsCp932LeadByte(p[i]) && i + 1 < length) ? 2 : 1;
    // An offset past the end stays past the end by the same distance: byte 6 in the 4-byte example
    // gives 3 + 2 = 5.
    return chars + (byteIndex > length ? byteIndex - length : 0);
}

// The reverse walk: unit 2 in "AカB" gives byte 3. Unlike the other direction, an offset past the
// end stops at the text's length, so unit 9 gives 4.
int AfxByteIndexOfWide(const CString& text, int wideIndex)
{
    // Keeps the -1 that a control returns for failure, as LineIndex needs.
    if (wideIndex < 0)
        return wideIndex;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(text));
    int length = text.GetLength();
    int i = 0;
    for (int chars = 0; chars < wideIndex && i < length; ++chars)
        i += (IsCp932LeadByte(p[i]) && i + 1 < length) ? 2 : 1;
    return i;
}

// ---------------------------------------------------------------- CButton

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
// The low 16 bits of the window style hold the button's own style bits; the high ones are the
// general window styles.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }

HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    // Returns the image that was set before, or null. The button does not delete it, so the caller
    // still has to manage both handles.
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HICON CButton::SetIcon(HICON hIcon)
{
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

// Does nothing by default; a derived class that uses owner drawing overrides it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // For this message lParam points to the draw structure. Returning TRUE marks it as handled, so
    // the base class does not see it.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The limit goes to the control without conversion, unlike selection positions.
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

// Takes byte offsets and reads the whole text to convert them. In "カA", the range 2 to 3 becomes 1
// to 2, which selects the "A". A start of 0 with an end of -1 selects everything.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    CString text;
    GetWindowText(text);
    SendMessage(EM_SETSEL, static_cast<WPARAM>(AfxWideIndexOfByte(text, nStartChar)),
                AfxWideIndexOfByte(text, nEndChar));
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The casts through short restore the sign: a high word of 0xFFFF becomes -1, the end of the
    // text, and not 65535.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))),
           static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    // The positions come back through the two pointers, as the packed return value has only 16
    // bits for each.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CString text;
    GetWindowText(text);
    nStartChar = AfxByteIndexOfWide(text, static_cast<int>(start));
    nEndChar = AfxByteIndexOfWide(text, static_cast<int>(end));
}

DWORD CEdit::GetSel() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Start in the low word, end in the high word. Each has 16 bits, so for longer texts use the
    // overload with two references.
    return MAKELONG(start, end);
}

// Replaces the selection, or inserts at the caret when nothing is selected.
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) { SendText(m_hWnd, EM_REPLACESEL, bCanUndo, lpszNewText); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
// The message wants the columns first and the lines second, the reverse of this method's
// parameters.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines); }

// Gives the byte offset at which a line starts. Line -1 means the line with the caret; a line past
// the last one gives -1.
int CEdit::LineIndex(int nLine) const
{
    CString text;
    GetWindowText(text);
    return AfxByteIndexOfWide(text, static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine))));
}

// The index is a byte offset; -1 asks for the line with the caret, or with the start of the
// selection.
int CEdit::LineFromChar(int nIndex) const
{
    CString text;
    GetWindowText(text);
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(AfxWideIndexOfByte(text, nIndex))));
}

BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }
// Going through unsigned char keeps a byte of 0x80 or above from being sign-extended. A zero turns
// masking off.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
// Both margins are set at once, in pixels, with the left one in the low word.
void CEdit::SetMargins(UINT nLeft, UINT nRight) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
// Deletes the selected text only, not the whole content, and leaves the clipboard alone.
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

// ---------------------------------------------------------------- CStatic

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the icon shown before, or null, as SetBitmap does for bitmaps.
HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }

// ---------------------------------------------------------------- CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
// For a single-selection list; negative when nothing is selected.
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
// An index of -1 clears the selection, and the control then returns LB_ERR although nothing
// failed.
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
// Works on multiple-selection lists only. The message takes the flag first and the index second,
// and index -1 applies the flag to all items.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, bSelect, nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }

// Fills at most nMaxItems indexes and returns how many were stored. A single-selection list gives
// LB_ERR.
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
// Returns the new item's index, which in a sorted list is its sorted place and not the end.
int CListBox::AddString(LPCTSTR lpszItem) { return static_cast<int>(SendText(m_hWnd, LB_ADDSTRING, 0, lpszItem)); }

// Puts the item exactly at nIndex, even in a sorted list; -1 appends it.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(SendText(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(nIndex), lpszItem));
}

// Returns the number of items left. Later items move down by one index, so a loop that deletes
// several should run from the last to the first.
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
void CListBox::GetText(int nIndex, CString& rString) const { rString = ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex); }

// Counts CP932 bytes by fetching the text, as the control's own length is in characters: "カナ"
// gives 4, not 2.
int CListBox::GetTextLen(int nIndex) const
{
    CString text;
    GetText(nIndex, text);
    return text.GetLength();
}

// An invalid index gives LB_ERR, which looks the same as a stored value of -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

// The list holds only the pointer value, so the owner must free the object itself.
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
// Matches a prefix, starting after nStartAfter and wrapping round to the top. FindStringExact
// compares the whole item, and SelectString also selects the match.
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const { return FindText(m_hWnd, LB_FINDSTRING, nStartAfter, lpszItem); }
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return FindText(m_hWnd, LB_FINDSTRINGEXACT, nIndexStart, lpszFind); }
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) { return FindText(m_hWnd, LB_SELECTSTRING, nStartAfter, lpszItem); }

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height must be in the low word of lParam, with zero above it.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

namespace {

// Owner-drawn list and combo boxes paint and measure in the control's class.
template <class T>
BOOL OwnerDrawNotify(T* control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        control->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
        control->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        // Tells the caller that the message is still unhandled, so that it goes on to the base
        // class.
        return FALSE;
    }
    // The sender may pass no place for a result, so the pointer is checked before TRUE is stored.
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

}  // namespace

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class is called only when the helper returned FALSE.
    return OwnerDrawNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendText(m_hWnd, CB_ADDSTRING, 0, lpszString)); }

int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return static_cast<int>(SendText(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(nIndex), lpszString));
}

int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
void CComboBox::GetLBText(int nIndex, CString& rString) const { rString = ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex); }

// Copies the text with its terminating null, so the buffer needs GetLBTextLen plus 1 bytes. A bad
// index gives an empty string and 0, not CB_ERR.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    CString text;
    GetLBText(nIndex, text);
    std::memcpy(lpszText, static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength()) + 1);
    return text.GetLength();
}

// In CP932 bytes, so that it fits the buffer size for GetLBText.
int CComboBox::GetLBTextLen(int nIndex) const
{
    CString text;
    GetLBText(nIndex, text);
    return text.GetLength();
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

// As with the list box, only the pointer value is stored and the object stays with its owner.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const { return FindText(m_hWnd, CB_FINDSTRING, nStartAfter, lpszString); }
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const { return FindText(m_hWnd, CB_FINDSTRINGEXACT, nIndexStart, lpszFind); }
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) { return FindText(m_hWnd, CB_SELECTSTRING, nStartAfter, lpszString); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }

// Takes byte offsets in the edit field's text. The message packs both positions into one lParam,
// start low and end high; an end of -1 becomes 0xFFFF, which selects to the end of the text.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    CString text;
    GetWindowText(text);
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0,
                                         MAKELONG(AfxWideIndexOfByte(text, nStartChar), AfxWideIndexOfByte(text, nEndChar))));
}

// Index -1 sets the height of the selection field, while 0 sets that of the list items unless they
// vary in height.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
}

int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CComboBox::GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
int CComboBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Same order as in the list box: owner drawing first, then the base class for everything else.
    return OwnerDrawNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------- CScrollBar

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

// SB_CTL says that the window is itself the scroll bar, not a window with bars at its edges. The
// CWnd:: prefix is needed because these methods hide the base versions of the same name.
int CScrollBar::GetScrollPos() const { return CWnd::GetScrollPos(SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos); }
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) { CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw); }
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) { return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw); }
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) { return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask); }
int CScrollBar::GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
// The control is a window of its own, so showing or hiding that window is enough.
void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return CWnd::EnableScrollBar(SB_CTL, nArrowFlags); }
