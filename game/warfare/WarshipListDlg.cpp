/*
 * Shows a clan's war-ship entries in a grid that is filled once, while the dialog opens. The rows
 * come from ListWarships for m_Daimyou, which must be set beforehand. OnInitDialog makes the same
 * vassal test as that function, so the note about included vassals agrees with the rows.
 */
#include "WarshipListDlg.h"

#include "BushouRows.h"
#include "WarshipPlan.h"
#include "WordAssign.h"
#include "World.h"

CWarshipListDlg::CWarshipListDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CWarshipListDlg::~CWarshipListDlg() = default;

BOOL CWarshipListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    SetWindowText(ReplaceWordGunsen("軍船一覧"));
    SetDlgItemText(IDC_NOTE, ReplaceWordDaimyouke(ReplaceWordGunsen("臣従大名家の軍船も含めて表示しています")));
    // The range is tested first, so that the unset clan -1 does not index g_daimyou.
    const bool vassal = m_Daimyou >= 0 && m_Daimyou < DAIMYOU_MAX && g_daimyou[m_Daimyou].type == DAIMYOU_SHINJUU;
    // The list of a vassal holds its own ships alone, so the note is hidden for it.
    GetDlgItem(IDC_NOTE)->ShowWindow(vassal ? SW_HIDE : SW_SHOW);
    m_Grid.SetSeparater(0);
    m_Grid.SetFontSize(1);
    m_Grid.SetStyle(4);
    m_Grid.SetColumn(0, 2, 100, "国", 2);
    m_Grid.SetColumn(1, 2, 100, ReplaceWordShiro("城"), 2);
    m_Grid.SetColumn(2, 2, 100, "所属", 2);
    m_Grid.SetColumn(3, 0, 80, ReplaceWordGunsen("軍船数"), 2);
    const std::vector<WARSHIP_LIST_ROW> rows = ListWarships(m_Daimyou);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int line = static_cast<int>(i);
        m_Grid.InsertLine(line, 0);
        m_Grid.SetLineItem(line, 0, rows[i].kuni);
        m_Grid.SetLineItem(line, 1, rows[i].shiro);
        m_Grid.SetLineItem(line, 2, rows[i].daimyou);
        m_Grid.SetLineItem(line, 3, static_cast<double>(rows[i].ships));
    }
    m_Grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    TakePlaceholder(*this, IDC_GRID_PLACE), this, IDC_GRID);
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
