/*
 * Shows the default words beside their replacements and keeps m_words in step with the grid: each
 * finished edit stores its row, and OnOK stores all rows once more, both through RowWord.
 */
#include "WordReplaceDlg.h"

#include "WordAssign.h"
#include "resource.h"

CWordReplaceDlg::CWordReplaceDlg(CWnd* parent) : CDialog(IDD_WORD_REPLACE, parent) {}

BOOL CWordReplaceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rect;
    GetDlgItem(IDC_WORD_FRAME)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_grid.SetSeparater(0);
    m_grid.SetFontSize(1);
    m_grid.SetStyle(0x411);
    m_grid.SetColumn(0, 2 | 0x1000, 100, "元の単語", 2);
    m_grid.SetColumn(1, 2, 200, "置き換える単語", 2);
    // The rows are filled before the grid's window is created; row i stands for entry i of both
    // word tables.
    for (int i = 0; i < Scenwright::WORD_COUNT; ++i) {
        m_grid.InsertLine(i, 0);
        m_grid.SetLineItem(i, 0, g_defaultWordAssign[i].word);
        m_grid.SetLineItem(i, 1, m_words[i]);
    }
    m_grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, rect, this, IDC_WORD_GRID);
    return TRUE;
}

CString CWordReplaceDlg::RowWord(int row)
{
    CString text, clean;
    m_grid.GetLineItem(row, 1, text);
    // Drops comma, colon and double quote: a,b:"c" becomes abc.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != ',' && text[i] != ':' && text[i] != '"')
            clean += text[i];
    return clean;
}

BOOL CWordReplaceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom == IDC_WORD_GRID) {
        if (hdr->code == CELLN_EDITEND) {
            const int row = reinterpret_cast<NM_CELLCTRL_EDITEND*>(hdr)->line;
            if (row >= 0 && row < Scenwright::WORD_COUNT)
                m_words[row] = RowWord(row);
        }
        *pResult = 0;
        // Every notification of the grid ends here; those of other controls go on to the base
        // class.
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CWordReplaceDlg::OnOK()
{
    // Takes over a cell that is still being edited, so that the loop below reads its new text.
    m_grid.StoreEditValue();
    for (int i = 0; i < Scenwright::WORD_COUNT; ++i)
        m_words[i] = RowWord(i);
    CDialog::OnOK();
}
