/*
 * Builds the whole window in OnInitDialog: two heading boards and two text views are created at
 * the places of the template's placeholder controls. The texts are read just once there, so the
 * caller has to set them before DoModal.
 */
#include "GeneralEventDlg.h"

#include "ShellDlgUtil.h"
#include "WordAssign.h"

namespace {

void Heading(CWnd* dlg, CDisplayBoard& board, int place, CFont* font, const CString& text)
{
    // The board has to exist as a window before it can take the font, be cleared and report the
    // client area the text is centred in.
    board.Create(TakePlaceholder(dlg, place), dlg);
    board.SetFont(font);
    board.ClearBoard();
    CRect r;
    board.GetClientRect(&r);
    board.DrawText(text, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

CGeneralEventDlg::CGeneralEventDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CGeneralEventDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(ReplaceWordBushou("武将死去／登場"));
    // Comes before the headings, which are drawn with it at once.
    CreateShiftJisFont(m_Font, 14, 500, "ＭＳ Ｐゴシック");
    m_CloseButton.SubclassDlgItem(IDOK, this);
    Heading(this, m_AppearHead, IDC_APPEAR_HEAD, &m_Font, ReplaceWordBushou("武将登場"));
    Heading(this, m_DeathHead, IDC_DEATH_HEAD, &m_Font, ReplaceWordBushou("武将死去"));
    m_AppearView.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER,
                          TakePlaceholder(this, IDC_APPEAR_PLACE), this, IDC_APPEAR_TEXT);
    m_AppearView.SetText(m_Appearances, true, false);
    m_DeathView.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_BORDER,
                         TakePlaceholder(this, IDC_DEATH_PLACE), this, IDC_DEATH_TEXT);
    m_DeathView.SetText(m_Deaths, true, false);
    return TRUE;
}
