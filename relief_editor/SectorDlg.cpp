/*
 * Lets the user set two sliders and redraws a ring sector to match. Each slider move reads both
 * values, rewrites their captions and invalidates the preview, which OnPaint composes off screen
 * and copies in one go. The opener must set the grid size first, as the outline is computed from
 * it.
 */
#include "SectorDlg.h"

#include "ReliefDialogMath.h"
#include "ReliefwrightRes.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CSectorDlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSectorDlg::CSectorDlg(CWnd* pParent) : CDialog(IDD_SECTOR, pParent) {}

BOOL CSectorDlg::OnInitDialog()
{
    GetDlgItem(IDC_PREVIEW)->GetWindowRect(&m_rcPreview);
    ScreenToClient(&m_rcPreview);
    {
        // The bitmap is made from a screen context because a fresh memory context would yield a
        // monochrome one.
        CClientDC screen(nullptr);
        m_preview.CreateCompatibleBitmap(&screen, m_rcPreview.Width(), m_rcPreview.Height());
    }
    m_nAngle = 30;
    m_nInner = 50;
    CDialog::OnInitDialog();
    m_angleSlider.SetRange(1, 360, TRUE);
    m_innerSlider.SetRange(0, 99, TRUE);
    // The base call's exchange ran before the slider ranges were set, so the positions are sent
    // again.
    UpdateData(FALSE);
    ShowValues();
    m_bReady = true;
    return TRUE;
}

void CSectorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SECTOR_ANGLE, m_angleSlider);
    DDX_Control(pDX, IDC_SECTOR_INNER, m_innerSlider);
    DDX_Slider(pDX, IDC_SECTOR_ANGLE, m_nAngle);
    DDX_Slider(pDX, IDC_SECTOR_INNER, m_nInner);
}

void CSectorDlg::ShowValues()
{
    CString text;
    text.Format("%d度", m_nAngle);
    SetDlgItemText(IDC_SECTOR_ANGLE_TEXT, text);
    text.Format("%d％", m_nInner);
    SetDlgItemText(IDC_SECTOR_INNER_TEXT, text);
}

void CSectorDlg::OnHScroll(UINT, UINT, CScrollBar*)
{
    // Scroll messages that arrive before initialisation ends are ignored.
    if (!m_bReady)
        return;
    UpdateData(TRUE);
    ShowValues();
    InvalidateRect(&m_rcPreview, FALSE);
}

void CSectorDlg::OnPaint()
{
    CPaintDC dc(this);
    const int w = m_rcPreview.Width(), h = m_rcPreview.Height();
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(&m_preview);
    mem.FillSolidRect(0, 0, w, h, RGB(0, 0, 0));
    const ReliefDialogMath::SectorPreview p =
        ReliefDialogMath::ComputeSectorPreview(m_nGridWidth, m_nGridHeight, m_nAngle, m_nInner, w, h);
    CGdiObject* oldPen = mem.SelectStockObject(NULL_PEN);
    CBrush green;
    green.CreateSolidBrush(RGB(0, 200, 0));
    CBrush* oldBrush = mem.SelectObject(&green);
    const int R = static_cast<int>(p.R), r = static_cast<int>(p.r);
    // The ring is a full pie with a black disc painted over its middle, so the order matters. An
    // inner radius that truncates to 0 leaves the pie whole.
    mem.Pie(p.cx - R, p.cy - R, p.cx + R, p.cy + R, p.from.x, p.from.y, p.to.x, p.to.y);
    mem.SelectStockObject(BLACK_BRUSH);
    if (r > 0)
        mem.Ellipse(p.cx - r, p.cy - r, p.cx + r, p.cy + r);
    mem.SelectObject(oldBrush);
    mem.SelectObject(oldPen);
    dc.BitBlt(m_rcPreview.left, m_rcPreview.top, w, h, &mem, 0, 0, SRCCOPY);
    // m_preview is used again by the next paint, so it must be released from this context.
    mem.SelectObject(old);
}
