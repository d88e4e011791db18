/*
 * Paints the title bar from a prepared picture. Creation loads the texture and builds m_Bevel from
 * it; painting then only copies m_Bevel, both for the screen and for a print request. After a
 * change to m_Texture or the window's size, ResetBevel has to run before the next paint shows it,
 * and it does not itself ask for a repaint.
 */
#include "TexturePanel.h"

#include "PanelBevel.h"
#include "PictureStore.h"

BEGIN_MESSAGE_MAP(CTexturePanel, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CTexturePanel::CTexturePanel() {}

CTexturePanel::~CTexturePanel() {}

int CTexturePanel::OnCreate(LPCREATESTRUCT)
{
    g_pictureStore.LoadTitleBar(m_Texture);
    ResetBevel();
    return 0;
}

void CTexturePanel::ResetBevel()
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    BuildPanelBevel(m_Texture, client.Width(), client.Height(), m_Bevel);
}

void CTexturePanel::Paint(HDC dc)
{
    CRect client;
    GetClientRect(&client);
    // Saved so that the clip set below does not also cut off the edge strips filled at the end.
    const int saved = ::SaveDC(dc);
    // The picture everywhere but the last column and row, which take the
    // button face.
    ::IntersectClipRect(dc, 0, 0, client.right - 1, client.bottom - 1);
    if (m_Bevel.GetHbmp()) {
        HDC mem = ::CreateCompatibleDC(dc);
        // The previous bitmap is selected back before the DC is deleted, which leaves m_Bevel's
        // bitmap free for other use.
        HGDIOBJ old = ::SelectObject(mem, m_Bevel.GetHbmp());
        ::BitBlt(dc, 0, 0, m_Bevel.GetWidth(), m_Bevel.GetHeight(), mem, 0, 0, SRCCOPY);
        ::SelectObject(mem, old);
        ::DeleteDC(mem);
    }
    ::RestoreDC(dc, saved);
    const RECT right = {client.right - 1, 0, client.right, client.bottom};
    const RECT bottom = {0, client.bottom - 1, client.right, client.bottom};
    ::FillRect(dc, &right, ::GetSysColorBrush(COLOR_BTNFACE));
    ::FillRect(dc, &bottom, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CTexturePanel::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

// Skipping the erase avoids a flash of background before the picture is copied.
BOOL CTexturePanel::OnEraseBkgnd(CDC*) { return FALSE; }

LRESULT CTexturePanel::OnPrintClient(WPARAM wParam, LPARAM)
{
    // WM_PRINTCLIENT passes its target DC in wParam; that DC is the sender's, so BeginPaint and
    // EndPaint are not used.
    Paint(reinterpret_cast<HDC>(wParam));
    return 0;
}
