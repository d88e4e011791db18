/*
 * Lets the player pick the generals for a sortie or a move from a grid. OnInitDialog works out the
 * limit and the rows from m_Mode, m_Source and m_Destination, so the caller must set these before
 * the dialog opens. Grid notifications reach OnNotify, which updates the troop totals or sorts,
 * and OnOK checks the selection before it lets the dialog close.
 */
#include "SortieGeneralDlg.h"

#include "BushouRows.h"
#include "CellNotify.h"
#include "GameUi.h"
#include "SortieGrid.h"
#include "SortieOrders.h"
#include "WordAssign.h"
#include "World.h"

CSortieGeneralDlg::CSortieGeneralDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CSortieGeneralDlg::~CSortieGeneralDlg() = default;

BOOL CSortieGeneralDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Buttons[0].SubclassDlgItem(IDOK, this);
    m_Buttons[1].SubclassDlgItem(IDCANCEL, this);
    SetDlgItemText(IDC_KIBA_LABEL, ReplaceWordKibahei("騎馬兵総数"));
    SetDlgItemText(IDC_ASHIGARU_LABEL, ReplaceWordAshigaruhei("足軽兵総数"));
    SetDlgItemText(IDC_TEPPOU_LABEL, ReplaceWordTeppou("鉄砲総数"));
    CentreOnMainWindow(*this);
    // Any mode other than 1 is treated as a move.
    const bool sortie = m_Mode == 1;
    // A castle number out of range, such as the initial -1, gives an empty name and does not index
    // the table.
    const char* source = m_Source >= 0 && m_Source < g_shiroCount ? g_shiroInit[m_Source].name : "";
    const char* destination = m_Destination >= 0 && m_Destination < g_shiroCount ? g_shiroInit[m_Destination].name : "";
    CString line;
    line.Format(sortie ? "%s から %s へ出陣します" : "%s から %s へ移動します", source, destination);
    SetWindowText(ReplaceWordBushou(sortie ? "出陣武将選択" : "移動武将選択"));
    SetDlgItemText(IDC_LINE, line);
    SetDlgItemText(IDC_TEXT, ReplaceWordBushou(sortie ? "出陣武将を選択してください （マウスドラッグでまとめて選択できます）"
                                                      : "移動武将を選択してください （マウスドラッグでまとめて選択できます）"));
    m_Limit = SortieGeneralLimit(g_playerDaimyou, m_Destination, sortie);
    SetDlgItemText(IDC_LIMIT, GeneralLimitText(sortie, m_Limit));
    SetUpGeneralGrid(m_Grid);
    // The grid is created in code under its own ID, at the place that TakePlaceholder supplies.
    // Its columns are already set up, and the rows follow once the window exists.
    m_Grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                    TakePlaceholder(*this, IDC_GRID_PLACE), this, IDC_GRID);
    FillGeneralGrid(m_Grid, SortieCandidates(g_playerDaimyou, m_Source));
    for (int id : {IDC_KIBA, IDC_ASHIGARU, IDC_TEPPOU})
        SetDlgItemText(id, "0");
    return TRUE;
}

void CSortieGeneralDlg::OnSelChange()
{
    // The totals are added up afresh from the whole selection each time, so they cannot drift as
    // rows are selected and dropped.
    long long kiba = 0, ashigaru = 0, teppou = 0;
    for (int b : SelectedRows(m_Grid)) {
        if (b < 0 || b >= g_bushouCount)
            continue;
        // 1LL makes the multiplication run in long long, so a large unit size cannot overflow int.
        kiba += 1LL * g_bushou[b].kibahei * g_heiUnit;
        ashigaru += 1LL * g_bushou[b].ashigaruhei * g_heiUnit;
        teppou += 1LL * g_bushou[b].teppou * g_heiUnit;
    }
    const struct { int id; long long value; } totals[] = {{IDC_KIBA, kiba}, {IDC_ASHIGARU, ashigaru}, {IDC_TEPPOU, teppou}};
    for (const auto& t : totals) {
        CString text;
        text.Format("%lld", t.value);
        SetDlgItemText(t.id, text);
    }
}

void CSortieGeneralDlg::OnColumnClick(int column) { SortGeneralGrid(m_Grid, column); }

BOOL CSortieGeneralDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from the grid end here with result 0, even those with other codes. The rest go
    // on to CDialog.
    if (hdr->idFrom == IDC_GRID) {
        if (hdr->code == 5)
            OnSelChange();
        else if (hdr->code == 6)
            OnColumnClick(reinterpret_cast<const NM_CELLCTRL_TITLE*>(lParam)->column);
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CSortieGeneralDlg::OnOK()
{
    // Filled before the checks, so after a refusal it still holds the rejected selection. It is
    // valid only once the dialog has returned IDOK.
    m_Chosen = SelectedRows(m_Grid);
    if (m_Chosen.empty()) {
        GameUi().Notice(ReplaceWordBushou(m_Mode == 1 ? "出陣武将が選択されていません" : "移動武将が選択されていません"));
        return;
    }
    // The limit can be zero or negative when the destination is full. The cast keeps the
    // comparison signed; as unsigned, a limit of -1 would become huge and let every selection
    // through.
    if (static_cast<int>(m_Chosen.size()) > m_Limit) {
        GameUi().Notice(ReplaceWordBushou("武将数が多すぎます"));
        return;
    }
    CDialog::OnOK();
}
