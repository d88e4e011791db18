// Helpers of the print preview's window tests: what a frame shows (to compare
// it before and after a preview) and the pixels the preview paints.
#pragma once

#include "AfxWin.h"
#include "Screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

// The frame as the user sees it: menu, each child window's visibility and
// place, the active view, the status text and the focus.
struct FrameLook {
    HMENU menu = nullptr;
    std::vector<std::string> children;
    CView* activeView = nullptr;
    CString status;
    HWND focus = nullptr;
    bool operator==(const FrameLook& o) const
    {
        return menu == o.menu && children == o.children && activeView == o.activeView && status == o.status &&
               focus == o.focus;
    }
};

inline FrameLook TakeFrameLook(CFrameWnd* frame)
{
    FrameLook look;
    look.menu = ::GetMenu(frame->m_hWnd);
    for (HWND h = ::GetWindow(frame->m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        RECT r = {};
        ::GetWindowRect(h, &r);
        char text[96];
        std::snprintf(text, sizeof(text), "%p id %d %s %ld,%ld,%ld,%ld", static_cast<void*>(h), ::GetDlgCtrlID(h),
                      ::IsWindowVisible(h) ? "shown" : "hidden", r.left, r.top, r.right, r.bottom);
        look.children.push_back(text);
    }
    if (CFrameWnd* active = frame->GetActiveFrame())
        look.activeView = active->GetActiveView();
    if (auto* status = static_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)))
        look.status = status->GetPaneText(0);
    look.focus = ::GetFocus();
    return look;
}

inline std::ostream& operator<<(std::ostream& out, const FrameLook& look)
{
    out << "menu " << look.menu << " view " << look.activeView << " focus " << look.focus << " status \""
        << static_cast<const char*>(look.status) << "\"";
    for (const std::string& child : look.children)
        out << "\n  " << child;
    return out;
}

// The preview's client area as it paints it (WM_PRINTCLIENT), 0x00RRGGBB
// pixels row by row.
struct PreviewPixels {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
    // Pixels of r (client coordinates, cut to the picture) that are not white.
    int Inked(const CRect& r) const
    {
        int n = 0;
        for (int y = std::max(0L, r.top); y < std::min(static_cast<LONG>(height), r.bottom); ++y)
            for (int x = std::max(0L, r.left); x < std::min(static_cast<LONG>(width), r.right); ++x)
                n += At(x, y) != 0xFFFFFF ? 1 : 0;
        return n;
    }
    // The smallest rectangle holding the inked pixels of r (empty: none).
    CRect InkBounds(const CRect& r) const
    {
        CRect box;
        for (int y = std::max(0L, r.top); y < std::min(static_cast<LONG>(height), r.bottom); ++y)
            for (int x = std::max(0L, r.left); x < std::min(static_cast<LONG>(width), r.right); ++x)
                if (At(x, y) != 0xFFFFFF)
                    box |= CRect(x, y, x + 1, y + 1);
        return box;
    }
};

inline PreviewPixels PaintPreview(CPreviewView* preview)
{
    PreviewPixels out;
    CRect client;
    preview->GetClientRect(&client);
    out.width = client.Width();
    out.height = client.Height();
    HDC dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = out.width;
    bi.bmiHeader.biHeight = -out.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    preview->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::GdiFlush();
    const uint32_t* p = static_cast<const uint32_t*>(bits);
    out.pixels.assign(p, p + static_cast<size_t>(out.width) * out.height);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return out;
}

namespace PreviewCheck {

inline void Pump(CWinApp& app)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    app.OnIdle(0);
}

// The framework's message boxes shown while alive (answered with OK).
struct BoxRecorder {
    BoxRecorder()
    {
        Texts().clear();
        AfxSetMessageBoxHandler(&Record);
    }
    ~BoxRecorder() { AfxSetMessageBoxHandler(nullptr); }
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static int Record(LPCTSTR text, UINT, UINT)
    {
        Texts().push_back(text != nullptr ? text : "");
        return IDOK;
    }
};

}  // namespace PreviewCheck

// A program's preview round trip on its active document: command 57609 opens
// the preview in the main frame with page 1 drawn (not blank), Next and
// Previous move only where there are pages, and Escape, then Close, put the
// frame back exactly, with the document neither changed nor modified. The
// active view is first scrolled as it opens (by half its client area, which
// puts the map's top-left corner at the window's), and the page must show the
// map from its own top-left corner. pFingerprint says what the document holds.
template <typename Fingerprint>
void CheckPreviewRoundTrip(CWinApp& app, CFrameWnd* main, const char* screenshot, Fingerprint fingerprint)
{
    CDocument* doc = main->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CScrollView*>(main->GetActiveFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    CRect client;
    view->GetClientRect(&client);
    view->ScrollToPosition(CPoint(client.Width() / 2, client.Height() / 2));
    ASSERT_EQ(view->GetScrollPosition(), CPoint(client.Width() / 2, client.Height() / 2));
    const auto held = fingerprint();
    const BOOL modified = doc->IsModified();
    PreviewCheck::Pump(app);
    const FrameLook before = TakeFrameLook(main);
    for (int round = 0; round < 2; ++round) {
        PreviewCheck::BoxRecorder boxes;
        main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        CPreviewView* preview = CPreviewView::FromFrame(main);
        ASSERT_NE(preview, nullptr) << round;
        PreviewCheck::Pump(app);
        EXPECT_TRUE(boxes.Texts().empty()) << boxes.Texts().front();
        EXPECT_EQ(::GetMenu(main->m_hWnd), nullptr);
        EXPECT_TRUE(preview->IsWindowVisible());
        const CRect printable = preview->GetPrintableRectOnScreen(0);
        const PreviewPixels shot = PaintPreview(preview);
        // The view's drawing reached the page.
        EXPECT_GT(shot.Inked(printable), printable.Width() * printable.Height() / 100) << round;
        // The window's picture, and so the map, starts at the page's
        // top-left corner (not pushed right and down by the scroll position)
        // and ends inside the page (not cut by its right or bottom edge).
        const CRect ink = shot.InkBounds(printable);
        EXPECT_LE(ink.left - printable.left, 1) << round;
        EXPECT_LE(ink.top - printable.top, 1) << round;
        EXPECT_LT(ink.right, printable.right) << round;
        EXPECT_LT(ink.bottom, printable.bottom) << round;
        if (round == 0) {
            main->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
            PreviewCheck::Pump(app);
            EXPECT_TRUE(ZoSaveWindowScreenshot(main->m_hWnd, screenshot));
        }
        const UINT pages = preview->GetPageCount();
        HWND next = ::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(::IsWindowEnabled(next) != FALSE, pages > 1);
        main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(preview->GetCurrentPage(), pages > 1 ? 2u : 1u);
        main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
        EXPECT_EQ(preview->GetCurrentPage(), 1u);
        if (round == 0) {
            MSG escape = {preview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0};
            EXPECT_TRUE(app.PreTranslateMessage(&escape));
        } else {
            ::SendMessageW(::GetDlgItem(preview->GetBar().m_hWnd, AFX_ID_PREVIEW_CLOSE), BM_CLICK, 0, 0);
        }
        EXPECT_EQ(CPreviewView::FromFrame(main), nullptr) << round;
        PreviewCheck::Pump(app);
        EXPECT_EQ(TakeFrameLook(main), before) << round;
        EXPECT_EQ(main->GetActiveDocument(), doc);
        EXPECT_EQ(doc->IsModified(), modified);
        EXPECT_TRUE(fingerprint() == held);
    }
}
