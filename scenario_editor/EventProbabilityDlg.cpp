/*
 * Edits the monthly chances of an event for each province or each region, together with its chain
 * rate and the period in which it applies. The chances live in m_chance, indexed by month and then
 * by area, and m_areaKind decides whether an area is a province (0) or a region (1). Grid edits go
 * directly into that array, while the other fields travel through DoDataExchange. FillGrid and
 * FillLine redraw the rows from the array after a change.
 */
#include "EventProbabilityDlg.h"

#include "DialogGrid.h"
#include "ChainRateHelpDlg.h"
#include "CtrlDulMap.h"
#include "ScenwrightMessageText.h"

#include <cstring>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CEventProbabilityDlg, CDialog)
    ON_COMMAND(1041, OnCopyToRegion)
    ON_CBN_SELCHANGE(1042, OnAreaKind)
    ON_CBN_SELCHANGE(1139, OnPeriodKind)
    ON_EN_CHANGE(1043, OnChainRateChanged)
    ON_COMMAND(1044, OnChainRateHelp)
    ON_NOTIFY(1, CEventProbabilityDlg::IDC_GRID, OnSelect)
    ON_NOTIFY(2, CEventProbabilityDlg::IDC_GRID, OnEndEdit)
END_MESSAGE_MAP()

void CEventProbabilityDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, 1042, m_areaKindIndex);
    DDX_Text(pDX, 1043, m_chainRate);
    DDV_MinMaxInt(pDX, m_chainRate, 0, 100);
    DDX_CBIndex(pDX, 1139, m_periodKind);
    DDX_Text(pDX, 1140, m_startYear);
    DDX_Text(pDX, 1145, m_endYear);
    DDX_Text(pDX, 1141, m_startMonth);
    DDX_Text(pDX, 1147, m_endMonth);
}

BOOL CEventProbabilityDlg::OnInitDialog()
{
    // Both lists must be filled before CDialog::OnInitDialog, which runs the data exchange that
    // selects entries by index; an empty list would have nothing to select.
    auto* area = static_cast<CComboBox*>(GetDlgItem(1042));
    area->AddString("国ごとに設定");
    area->AddString("地域ごとに設定");
    auto* period = static_cast<CComboBox*>(GetDlgItem(1139));
    for (const char* text : {"いつでも", "指定年月以降", "指定年月以前", "期間指定"})
        period->AddString(text);
    m_areaKindIndex = m_areaKind;
    CDialog::OnInitDialog();
    SetDlgItemText(1034, m_title);
    ShowPeriodFields();
    // No row has been chosen yet; OnSelect enables the copy button.
    GetDlgItem(1041)->EnableWindow(FALSE);
    m_modified = false;   // the chain-rate edit reported its first text

    m_grid.SetSeparater(0);
    m_grid.SetFontSize(12);
    m_grid.SetStyle(1041);
    m_grid.SetColumn(0, 0x1002, 80, "地域", 0);
    m_grid.SetColumn(1, 0x1002, 90, "国", 0);
    for (int m = 0; m < 12; ++m) {
        CString title;
        title.Format("%d月", m + 1);
        m_grid.SetColumn(2 + m, 2, 43, title, 0);
    }
    FillGrid();
    CreateGridOver(*this, m_grid, 1031, IDC_GRID);
    return TRUE;
}

int CEventProbabilityDlg::AreaCount() const
{
    if (!m_pDoc)
        return 0;
    // The count is capped at MAX_KUNI in both modes, which bounds the area index used on m_chance.
    // Without a document there are no rows.
    const int n = m_areaKind == 1 ? m_pDoc->m_regionCount : m_pDoc->m_kuniCount;
    return n < MAX_KUNI ? n : MAX_KUNI;
}

void CEventProbabilityDlg::FillGrid()
{
    m_grid.DeleteAllLine();
    for (int a = 0, n = AreaCount(); a < n; ++a) {
        m_grid.InsertLine(a, 0);
        FillLine(a);
    }
}

void CEventProbabilityDlg::FillLine(int a)
{
    // Without a map the name cells are left alone, but the chances are still written.
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    if (map && m_areaKind == 1) {
        m_grid.SetLineItem(a, 0, a < map->m_RegionCount ? map->RegionName(a) : "");
        m_grid.SetLineItem(a, 1, "---");
    } else if (map && a < map->m_KuniCount) {
        const int region = map->m_pKuni[a].Region;
        // A province whose region number is out of range gets an empty region name.
        m_grid.SetLineItem(a, 0, region >= 0 && region < map->m_RegionCount ? map->RegionName(region) : "");
        m_grid.SetLineItem(a, 1, map->KuniName(a));
    }
    for (int m = 0; m < 12; ++m) {
        CString text;
        text.Format("%.2f", m_chance[m][a] / 100.0);
        m_grid.SetLineItem(a, 2 + m, text);
    }
}

int CEventProbabilityDlg::SelectedLine() { return SelectedGridLine(m_grid); }

void CEventProbabilityDlg::ShowPeriodFields()
{
    const int k = m_periodKind;
    // Kind 0 hides all the date fields, 1 shows the start, 2 the end and 3 both.
    const bool from = k == 1 || k == 3, to = k == 2 || k == 3;
    for (int id : {1140, 1141, 1143, 1144})
        GetDlgItem(id)->ShowWindow(from ? SW_SHOW : SW_HIDE);
    for (int id : {1145, 1147, 1146, 1148})
        GetDlgItem(id)->ShowWindow(to ? SW_SHOW : SW_HIDE);
    GetDlgItem(1142)->ShowWindow(k != 0 ? SW_SHOW : SW_HIDE);
}

void CEventProbabilityDlg::OnPeriodKind()
{
    // Brings the new combo choice into m_periodKind, which ShowPeriodFields reads.
    UpdateData(TRUE);
    ShowPeriodFields();
}

void CEventProbabilityDlg::OnChainRateHelp()
{
    CChainRateHelpDlg help(this);
    help.m_text = CChainRateHelpDlg::s_explanation;
    help.DoModal();
}

void CEventProbabilityDlg::OnSelect(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const int line = reinterpret_cast<const NM_CELLCTRL*>(header)->line;
    // Copying within a region makes sense only when the rows are provinces, so the button stays
    // off in region mode.
    GetDlgItem(1041)->EnableWindow(line >= 0 && m_areaKind == 0);
}

void CEventProbabilityDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* n = reinterpret_cast<const NM_CELLCTRL_EDITEND*>(header);
    const int a = n->line, c = n->column;
    if (a < 0 || a >= AreaCount())
        return;
    if (c >= 2 && c <= 13) {
        CString text;
        m_grid.GetLineItem(a, c, text);
        short value = 0;
        if (!ReadHundredths(text, value))
            AfxMessageBox(HUNDREDTHS_RANGE_MESSAGE, MB_OK);
        // Columns 0 and 1 hold names, so column 2 is January: an edit in column 5 goes to
        // m_chance[3], April.
        m_chance[c - 2][a] = value;
        m_modified = true;
    }
    // Rewrites the whole row from stored data, so a value of 1250 reads 12.50 whatever way it was
    // typed.
    FillLine(a);
    m_grid.Invalidate();
}

void CEventProbabilityDlg::OnCopyToRegion()
{
    const int a = SelectedLine();
    ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    if (m_areaKind != 0 || !map || a < 0 || a >= AreaCount() || a >= map->m_KuniCount)
        return;
    if (AfxMessageBox("選択行の内容を、同じ地域の国にコピーします", MB_OKCANCEL) != IDOK)
        return;
    // Every other province with the same region number receives all twelve months of row a. If
    // provinces 2, 5 and 7 share a region and 5 is selected, 2 and 7 are overwritten.
    const int region = map->m_pKuni[a].Region;
    for (int k = 0, n = AreaCount(); k < n && k < map->m_KuniCount; ++k)
        if (k != a && map->m_pKuni[k].Region == region)
            for (int m = 0; m < 12; ++m)
                m_chance[m][k] = m_chance[m][a];
    m_modified = true;
    FillGrid();
    m_grid.Invalidate();
}

void CEventProbabilityDlg::OnAreaKind()
{
    UpdateData(TRUE);
    // m_areaKindIndex is what the combo shows, m_areaKind the mode the data is in. They differ
    // only until the user has answered the prompt.
    if (m_areaKindIndex == m_areaKind)
        return;
    if (AfxMessageBox("この設定を変更すると、現在のイベント発生確率データはクリアされますがよろしいですか？",
                      MB_OKCANCEL) != IDOK) {
        // On cancel the old index is written back to the combo, so it again matches the data.
        m_areaKindIndex = m_areaKind;
        UpdateData(FALSE);
        return;
    }
    // The same index means a province in one mode and a region in the other, so the old chances
    // cannot be carried over.
    std::memset(m_chance, 0, sizeof m_chance);
    m_areaKind = m_areaKindIndex;
    m_modified = true;
    FillGrid();
    m_grid.Invalidate();
    // The rebuilt grid needs a fresh selection before a copy is possible.
    GetDlgItem(1041)->EnableWindow(FALSE);
}
