/*
 * Lays out a finished income report when the dialog opens. The caller fills m_Report beforehand,
 * since OnInitDialog reads it once and later changes would not show. Texts and totals come from
 * the report text functions; the code here creates the fonts and boards, draws the texts at fixed
 * positions and fills the corps list.
 */
#include "IncomeReportDlg.h"

#include "DomesticLists.h"
#include "IncomeReportText.h"
#include "World.h"

CIncomeReportDlg::CIncomeReportDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CIncomeReportDlg::~CIncomeReportDlg() = default;

BOOL CIncomeReportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    const GameIncomeReport& r = m_Report;

    SetDlgItemText(IDC_NOTE, IncomeReportNote());
    if (!r.besieged)
        GetDlgItem(IDC_NOTE)->ShowWindow(SW_HIDE);

    // The fonts are members because the boards are handed pointers to them, which must not end up
    // pointing at expired locals.
    m_TitleFont.CreateFont(16, 0, 0, 0, 700, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    m_ItemFont.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ Ｐゴシック");
    m_BalanceFont.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    CreateBoardInPlace(this, m_Title, IDC_TITLE, &m_TitleFont, false);
    CreateBoardInPlace(this, m_Income, IDC_INCOME, &m_ItemFont, true);
    CreateBoardInPlace(this, m_Upkeep, IDC_UPKEEP, &m_ItemFont, true);
    CreateBoardInPlace(this, m_Balance, IDC_BALANCE, &m_BalanceFont, true);

    // Board sizes are read only after the boards have been created in place of their controls.
    RECT line = {20, 0, m_Title.m_Width, m_Title.m_Height};
    m_Title.DrawText(IncomeReportTitle(r), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    const auto drawLines = [](CDisplayBoard& board, const std::vector<REPORT_LINE>& lines, int valueX) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            // Lines start at 6 and follow every 18 pixels, but the last, the total, is pinned to
            // the bottom. On a board 150 high, the eight upkeep lines lie at 6 to 114 and then at
            // 134. A blank line still takes up its slot.
            const int y = last ? board.m_Height - 16 : 6 + static_cast<int>(i) * 18;
            RECT label = {10, y, valueX, y + 16};
            RECT value = {valueX, y, board.m_Width, y + 16};
            board.DrawText(lines[i].label, &label, DT_LEFT | DT_SINGLELINE);
            board.DrawText(lines[i].value, &value, DT_LEFT | DT_SINGLELINE);
        }
    };
    drawLines(m_Income, IncomeReportIncomeLines(r), 100);
    // Upkeep labels carry their rates and are longer than the income labels, so their values start
    // at 200 instead of 100.
    drawLines(m_Upkeep, IncomeReportUpkeepLines(r), 200);
    RECT balance = {20, 0, m_Balance.m_Width, m_Balance.m_Height};
    m_Balance.DrawText(IncomeReportBalance(r), &balance, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    m_Corps.SubclassDlgItem(IDC_CORPS, this);
    // The new style is added to the current ones, as SetExtendedStyle on its own would replace
    // them.
    m_Corps.SetExtendedStyle(m_Corps.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_Corps.InsertColumn(0, "軍団名", LVCFMT_LEFT, 120);
    m_Corps.InsertColumn(1, "収入", LVCFMT_LEFT, 80);
    m_Corps.InsertColumn(2, "支出", LVCFMT_LEFT, 80);
    m_Corps.InsertColumn(3, "資金残高", LVCFMT_LEFT, 80);
    for (size_t i = 0; i < r.corps.size(); ++i) {
        const GameIncomeReport::CorpsRow& row = r.corps[i];
        const int item = m_Corps.InsertItem(static_cast<int>(i), IncomeReportCorpsName(row));
        CString v;
        v.Format("%d", row.income);
        m_Corps.SetItemText(item, 1, v);
        v.Format("%d", row.upkeep);
        m_Corps.SetItemText(item, 2, v);
        v.Format("%d", row.funds);
        m_Corps.SetItemText(item, 3, v);
        m_Corps.SetItemData(item, row.gundan);
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}
