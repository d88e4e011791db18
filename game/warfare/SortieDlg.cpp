/*
 * Takes a sortie order from two clicks on the map, first the castle to leave from and then the
 * target. m_SourceChosen says which click is due; the rules for both come from SortieOrders. Ships
 * and generals are marked only after ChooseForce succeeds, so leaving earlier changes nothing in
 * the world.
 */
#include "SortieDlg.h"

#include "GameUi.h"
#include "GunsenTable.h"
#include "SortieOrders.h"
#include "WordAssign.h"
#include "World.h"

CSortieDlg::CSortieDlg(CWnd* pParent) : CMapOrderDlg(IDD, pParent) {}

CSortieDlg::~CSortieDlg() = default;

BOOL CSortieDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_ByWater ? ReplaceWordSuiro("出陣 （水路）") : ReplaceWordRikuro("出陣 （陸路）"));
    m_SourceChosen = 0;
    m_Source = -1;
    SetUpMap({IDC_BOARD, IDC_KUNI, IDC_SWITCH, IDCANCEL}, "ＭＳ ゴシック", 100);
    ShowBoardText(ReplaceWordShiro("出陣元の城を指定してください"));
    return TRUE;
}

void CSortieDlg::OnMapClick()
{
    const int c = m_Map.m_ClickedShiro;
    if (c < 0 || c >= g_shiroCount) {
        ShowClickedProvince();
        return;
    }
    // A source can fail in two ways: with a refusal text, which is shown, or merely unaccepted, in
    // which case the click is ignored.
    if (!m_SourceChosen) {
        const SORTIE_SOURCE source = CheckSortieSource(g_playerDaimyou, c);
        if (!source.refusal.IsEmpty()) {
            GameUi().Notice(source.refusal);
        } else if (source.accepted) {
            m_Source = c;
            ShowBoardText(ReplaceWordShiro("出陣先の城を指定してください"));
            m_SourceChosen = 1;
            m_Map.m_SelectedShiro = c;
        }
        return;
    }
    // A second click on the source takes the choice back, so a castle never reaches
    // ChooseDestination as its own target.
    if (c == m_Source) {
        m_Map.m_SelectedShiro = -1;
        RedrawMap();
        m_SourceChosen = 0;
        ShowBoardText(ReplaceWordShiro("出陣元の城を指定してください"));
        return;
    }
    ChooseDestination(c);
}

void CSortieDlg::ChooseDestination(int c)
{
    const bool byWater = m_ByWater != 0;
    const CString refusal = CheckSortieDestination(g_playerDaimyou, m_Source, c, byWater);
    if (!refusal.IsEmpty()) {
        GameUi().Notice(refusal);
        return;
    }
    Force force;
    // After a refusal or a cancelled choice the source stays selected, and the player can click
    // another target at once.
    if (!ChooseForce(m_Source, c, byWater, true, &force))
        return;
    // clans and ships run in parallel: entry i gives the number of ships that clan sends from the
    // source.
    for (size_t i = 0; i < force.clans.size(); ++i)
        g_gunsenTable.SetDestination(m_Source, force.clans[i], c, force.ships[i]);
    OrderSortieGenerals(force.generals, c, byWater);
    EndOrder(IDOK);
}
