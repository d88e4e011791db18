/*
 * Gives the battle screens their list, control, waiting and scene-drawing helpers. The control
 * helpers look a control up by its id and do nothing when the dialog lacks it; the scene helpers
 * do nothing on a bitmap without a buffer. Text on the scene gets its depth from being drawn
 * twice, dark first and light over it, one pixel apart.
 */
#include "BattleScreenWin.h"

#include "TickTimer.h"

#include <string>

void AddListColumns(CListCtrl& list, const std::vector<CString>& titles, const std::vector<int>& widths)
{
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // widths needs at least as many entries as titles. The first column holds names and is
    // left-aligned, the rest are right-aligned.
    for (size_t i = 0; i < titles.size(); ++i)
        list.InsertColumn(static_cast<int>(i), titles[i], i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, widths[i]);
}

void FillList(CListCtrl& list, const std::vector<std::vector<std::string>>& rows, const std::vector<int>& data)
{
    list.DeleteAllItems();
    for (size_t r = 0; r < rows.size(); ++r) {
        // An empty row is still inserted, with a blank first cell, so that row r keeps matching
        // data[r].
        const int item = list.InsertItem(static_cast<int>(r), rows[r].empty() ? "" : rows[r][0].c_str());
        for (size_t c = 1; c < rows[r].size(); ++c)
            list.SetItemText(item, static_cast<int>(c), rows[r][c].c_str());
        if (r < data.size())
            list.SetItemData(item, static_cast<DWORD_PTR>(data[r]));
    }
}

void EnableControl(CWnd* dialog, int id, bool enable)
{
    if (CWnd* w = dialog->GetDlgItem(id))
        w->EnableWindow(enable ? TRUE : FALSE);
}

void ShowControl(CWnd* dialog, int id, bool show)
{
    if (CWnd* w = dialog->GetDlgItem(id))
        w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void KeepFocus(CWnd* dialog, int id)
{
    // A control that is disabled or hidden can still hold the focus and would swallow the keys, so
    // being a child of the dialog is not enough.
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(dialog->m_hWnd, focus) && ::IsWindowEnabled(focus) && ::IsWindowVisible(focus))
        return;
    if (CWnd* w = dialog->GetDlgItem(id))
        ::SetFocus(w->m_hWnd);
}

void ColourList(CListCtrl* list, unsigned rgb)
{
    if (!list || !list->m_hWnd)
        return;
    // COLORREF keeps red in the low byte, so the parts are swapped: 0xFF8000 gives red 255, green
    // 128, blue 0, stored as 0x000080FF.
    const COLORREF c = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    list->SetBkColor(c);
    // The cells' text has a background of its own; without this line it would stay in the old
    // colour behind the words.
    list->SetTextBkColor(c);
    list->Invalidate();
}

void MakeBattleFont(CFont& font, int height, int width, int weight, const char* face)
{
    font.CreateFont(height, width, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

void ShowPicture(CWnd* dialog, int id, HBITMAP bitmap)
{
    if (CWnd* w = dialog->GetDlgItem(id)) {
        ::SendMessageW(w->m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        w->Invalidate(FALSE);
    }
}

// Blocks the caller while keeping the windows drawn. Paints already due are done first, then the
// queue is polled about every 5 ms until the time is up.
void PauseWithPaint(CWnd* dialog, unsigned milliseconds)
{
    dialog->UpdateWindow();
    CTickTimer timer;
    timer.Start();
    while (timer.GetElapsed() < milliseconds) {
        MSG msg;
        // Only paint messages are taken, for any window of this thread. Clicks and keys stay
        // queued and are handled after the pause, so they cannot start another turn in the middle
        // of this one.
        while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(5);
    }
}

namespace {

// Right and bottom lie outside the frame, as usual for a RECT: with left 0 and right 10 the
// upright lines stand at x = 0 and x = 9.
void Frame(ZoBmp::CControlBmp& scene, RECT r, COLORREF colour)
{
    scene.SetDrawColor(colour);
    scene.DrawLine(r.left, r.top, r.right - 1, r.top);
    scene.DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
    scene.DrawLine(r.left, r.top, r.left, r.bottom - 1);
    scene.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
}

RECT Offset(RECT r, int dx, int dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

void DrawFramedCaption(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font)
{
    if (!scene.GetBufferPtr())
        return;
    RECT shadow = Offset(r, 1, 1);
    scene.DrawTextA(text, &shadow, RGB(0, 0, 0), font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT front = r;
    scene.DrawTextA(text, &front, RGB(255, 255, 255), font, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The black frame goes first, so that the white one stays whole where the two cross.
    Frame(scene, Offset(r, 1, 1), RGB(0, 0, 0));
    Frame(scene, r, RGB(255, 255, 255));
}

void DrawShadowText(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font, bool shadowRightDown)
{
    if (!scene.GetBufferPtr())
        return;
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The flag chooses which layer keeps the given place. When set, the white text stands in r and
    // the shadow moves right and down; otherwise the shadow stands in r and the white text moves
    // left and up.
    RECT back = shadowRightDown ? Offset(r, 1, 1) : r;
    scene.DrawTextA(text, &back, RGB(0, 0, 0), font, format);
    RECT front = shadowRightDown ? r : Offset(r, -1, -1);
    scene.DrawTextA(text, &front, RGB(255, 255, 255), font, format);
}

void DrawLabelBox(ZoBmp::CControlBmp& scene, const char* text, RECT r, CFont* font)
{
    if (!scene.GetBufferPtr())
        return;
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    Frame(scene, r, RGB(0, 0, 0));
    RECT back = r;
    scene.DrawTextA(text, &back, RGB(0, 0, 0), font, format);
    RECT up = Offset(r, -1, -1);
    Frame(scene, up, RGB(255, 255, 0));
    scene.DrawTextA(text, &up, RGB(255, 255, 0), font, format);
}

int TextWidth(CFont* font, const char* text)
{
    // Measuring needs a device context but no window, so a memory one serves; a null font is
    // measured as the default GUI font.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font ? font->GetSafeHandle() : ::GetStockObject(DEFAULT_GUI_FONT));
    const int n = ::MultiByteToWideChar(932, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(932, 0, text, -1, &wide[0], n);
    // n includes the terminator, which must not be measured, hence n - 1; a failed conversion
    // measures no characters and gives width 0.
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, wide.c_str(), n > 0 ? n - 1 : 0, &size);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return size.cx;
}
