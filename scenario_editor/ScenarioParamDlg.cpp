/*
 * Carries the scenario's general parameters from the document into dialog fields and back. The
 * caller runs Load, then the dialog, and Store only after OK; DoDataExchange checks the ranges in
 * between. Several fields hold a combo box index instead of the document's value, so Load and
 * Store must convert in exactly opposite ways and follow the order in which OnInitDialog adds the
 * entries.
 */
#include "ScenarioParamDlg.h"

#include "ScenarioTitleDlg.h"
#include "ScenwrightDoc.h"
#include "resource.h"

CScenarioParamDlg::CScenarioParamDlg(CWnd* parent) : CDialog(IDD_SCENARIO_PARAM, parent) {}

void CScenarioParamDlg::Load(const CScenwrightDoc& d)
{
    m_startYear = d.m_startYear;
    m_startMonth = d.m_startMonth;
    // Index 0 stands for a unit of 1 and index 1 for 10. Any unit other than 1 loads as index 1,
    // so Store sees such a value, say 5, as changed and writes 10.
    m_heiUnit = d.m_heiUnit == 1 ? 0 : 1;
    m_dotSize = d.m_shiroDotSize;
    m_hyourouMax = d.m_shiroHyourouMax;
    m_uchijini = d.m_uchijiniKakuritsu;
    m_seppuku = d.m_seppukuKakuritsu;
    // YES is entry 0, so true becomes 0 here; the fields for m_kishuu and m_keiryaku work the same
    // way.
    m_hojuu = d.m_bushouHojuu ? 0 : 1;
    m_juuzoku = d.m_juuzokuJoukenHosei;
    m_shinjuu = d.m_shinjuuJoukenHosei;
    m_dokuritsu = d.m_dokuritsuJoukenHosei;
    m_kishuu = d.m_kishuu ? 0 : 1;
    m_keiryaku = d.m_keiryaku ? 0 : 1;
    m_distance = d.m_distanceLimit;
    m_age = d.m_standardAge;
    m_mapMinWidth = d.m_mapMinWidth;
    // The document keeps road costs as whole tenths: 15 appears as 1.5.
    for (int i = 0; i < 4; ++i)
        m_road[i] = d.m_roadCost[i] / 10.0;
    m_openingImg = d.m_openingImg;
    m_endingImg = d.m_endingImg;
    m_bgm[0] = d.m_bgm[0];
    m_bgm[1] = d.m_bgm[1];
}

bool CScenarioParamDlg::Store(CScenwrightDoc& d) const
{
    // Converted before the comparison, so that whole tenths are compared with whole tenths. The
    // cast drops further decimals: 1.5 gives 15, and 1.57 also gives 15 and counts as no change
    // against a stored 15.
    int road[4];
    for (int i = 0; i < 4; ++i)
        road[i] = static_cast<int>(m_road[i] * 10);
    // Each parameter that is written below must also appear here, or a change to it alone would be
    // taken for no change and lost.
    const bool same = m_startYear == d.m_startYear && m_startMonth == d.m_startMonth &&
                      (m_heiUnit == 0 ? 1 : 10) == d.m_heiUnit && m_dotSize == d.m_shiroDotSize &&
                      m_hyourouMax == d.m_shiroHyourouMax && m_uchijini == d.m_uchijiniKakuritsu &&
                      m_seppuku == d.m_seppukuKakuritsu && (m_hojuu == 0) == d.m_bushouHojuu &&
                      m_juuzoku == d.m_juuzokuJoukenHosei && m_shinjuu == d.m_shinjuuJoukenHosei &&
                      m_dokuritsu == d.m_dokuritsuJoukenHosei && (m_kishuu == 0) == d.m_kishuu &&
                      (m_keiryaku == 0) == d.m_keiryaku && m_distance == d.m_distanceLimit &&
                      m_age == d.m_standardAge && m_mapMinWidth == d.m_mapMinWidth &&
                      road[0] == d.m_roadCost[0] && road[1] == d.m_roadCost[1] && road[2] == d.m_roadCost[2] &&
                      road[3] == d.m_roadCost[3] && m_openingImg == d.m_openingImg && m_endingImg == d.m_endingImg &&
                      m_bgm[0] == d.m_bgm[0] && m_bgm[1] == d.m_bgm[1];
    if (same)
        return false;
    // From here on everything is written, changed or not; the caller uses the result to mark the
    // document as modified.
    d.m_startYear = m_startYear;
    d.m_startMonth = m_startMonth;
    d.m_heiUnit = m_heiUnit == 0 ? 1 : 10;
    d.m_shiroDotSize = m_dotSize;
    d.m_shiroHyourouMax = m_hyourouMax;
    d.m_uchijiniKakuritsu = m_uchijini;
    d.m_seppukuKakuritsu = m_seppuku;
    d.m_bushouHojuu = m_hojuu == 0;
    d.m_juuzokuJoukenHosei = m_juuzoku;
    d.m_shinjuuJoukenHosei = m_shinjuu;
    d.m_dokuritsuJoukenHosei = m_dokuritsu;
    d.m_kishuu = m_kishuu == 0;
    d.m_keiryaku = m_keiryaku == 0;
    d.m_distanceLimit = m_distance;
    d.m_standardAge = m_age;
    d.m_mapMinWidth = m_mapMinWidth;
    for (int i = 0; i < 4; ++i)
        d.m_roadCost[i] = road[i];
    d.m_openingImg = m_openingImg;
    d.m_endingImg = m_endingImg;
    d.m_bgm[0] = m_bgm[0];
    d.m_bgm[1] = m_bgm[1];
    return true;
}

BOOL CScenarioParamDlg::OnInitDialog()
{
    // The entries go in before the base call at the end, because that call runs DoDataExchange,
    // which selects them by index.
    for (int id : {IDC_HEI_UNIT}) {
        auto* c = static_cast<CComboBox*>(GetDlgItem(id));
        c->AddString("1");
        c->AddString("10");
    }
    // The order matters: Load and Store take index 0 as YES.
    for (int id : {IDC_BUSHOU_HOJUU, IDC_KISHUU, IDC_KEIRYAKU}) {
        auto* c = static_cast<CComboBox*>(GetDlgItem(id));
        c->AddString("YES");
        c->AddString("NO");
    }
    return CDialog::OnInitDialog();
}

// Runs in both directions: it fills the controls on opening and reads them on OK. Each range check
// stands directly after the transfer of its own field, since MFC returns the focus to the control
// last transferred when a check fails. A failed check also ends the exchange, so the later fields
// are not read and the dialog stays open.
void CScenarioParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_START_YEAR, m_startYear);
    DDX_Text(pDX, IDC_START_MONTH, m_startMonth);
    DDV_MinMaxInt(pDX, m_startMonth, 1, 12);
    DDX_CBIndex(pDX, IDC_HEI_UNIT, m_heiUnit);
    DDX_Text(pDX, IDC_SHIRO_DOT_SIZE, m_dotSize);
    DDV_MinMaxInt(pDX, m_dotSize, 1, 5);
    DDX_Text(pDX, IDC_HYOUROU_MAX, m_hyourouMax);
    DDX_Text(pDX, IDC_UCHIJINI, m_uchijini);
    DDV_MinMaxInt(pDX, m_uchijini, 0, 100);
    DDX_Text(pDX, IDC_SEPPUKU, m_seppuku);
    DDV_MinMaxInt(pDX, m_seppuku, 0, 100);
    DDX_CBIndex(pDX, IDC_BUSHOU_HOJUU, m_hojuu);
    DDX_Text(pDX, IDC_JUUZOKU, m_juuzoku);
    DDV_MinMaxInt(pDX, m_juuzoku, 0, 100);
    DDX_Text(pDX, IDC_SHINJUU, m_shinjuu);
    DDV_MinMaxInt(pDX, m_shinjuu, 0, 100);
    DDX_Text(pDX, IDC_DOKURITSU, m_dokuritsu);
    DDV_MinMaxInt(pDX, m_dokuritsu, 0, 100);
    DDX_CBIndex(pDX, IDC_KISHUU, m_kishuu);
    DDX_CBIndex(pDX, IDC_KEIRYAKU, m_keiryaku);
    DDX_Text(pDX, IDC_DISTANCE_LIMIT, m_distance);
    DDV_MinMaxInt(pDX, m_distance, 1, 10000);
    DDX_Text(pDX, IDC_STANDARD_AGE, m_age);
    DDX_Text(pDX, IDC_MAP_MIN_WIDTH, m_mapMinWidth);
    // The map drawing divides by the minimum width.
    DDV_MinMaxInt(pDX, m_mapMinWidth, 1, 0x7FFFFFFF);
    const int roads[4] = {IDC_ROAD_BROAD, IDC_ROAD_NARROW, IDC_ROAD_MOUNTAIN, IDC_ROAD_SEA};
    // Store multiplies by ten, so the limits 0.1 and 20.0 keep the stored costs between 1 and 200.
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, roads[i], m_road[i]);
        DDV_MinMaxDouble(pDX, m_road[i], 0.1, 20.0);
    }
    DDX_Text(pDX, IDC_OPENING_IMG, m_openingImg);
    CheckDialogText(pDX, m_openingImg, 99);
    DDX_Text(pDX, IDC_ENDING_IMG, m_endingImg);
    CheckDialogText(pDX, m_endingImg, 99);
    DDX_Text(pDX, IDC_BGM_NORMAL, m_bgm[0]);
    CheckDialogText(pDX, m_bgm[0], 99);
    DDX_Text(pDX, IDC_BGM_BATTLE, m_bgm[1]);
    CheckDialogText(pDX, m_bgm[1], 99);
}
