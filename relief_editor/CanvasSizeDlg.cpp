/*
 * Moves the two sizes between the edit fields and the members, refusing values outside the canvas
 * limits.
 */
#include "CanvasSizeDlg.h"

#include "ReliefDialogMath.h"
#include "ReliefwrightRes.h"

CCanvasSizeDlg::CCanvasSizeDlg(CWnd* pParent) : CDialog(IDD_CANVAS, pParent) {}

void CCanvasSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CANVAS_WIDTH, m_nWidth);
    // Must directly follow its field's DDX_Text, so a failed check returns the focus there.
    DDV_MinMaxInt(pDX, m_nWidth, ReliefDialogMath::kCanvasMin, ReliefDialogMath::kCanvasMax);
    DDX_Text(pDX, IDC_CANVAS_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, ReliefDialogMath::kCanvasMin, ReliefDialogMath::kCanvasMax);
}
