/*
 * Sets a corps's action order and target provinces. A click on the list selects the corps, loads
 * its policy into the controls and repaints the map; after that, radio, check box and map clicks
 * write to the world tables at once. The map is always repainted from m_Base, the unpainted copy,
 * so a removed target leaves no colour behind.
 */
#include "CorpsOrderDlg.h"

#include "BushouRows.h"
#include "CorpsList.h"
#include "CorpsRules.h"
#include "MsgBox.h"
#include "World.h"

namespace {
// The position of a button is the value stored in the low two bits of the policy, so this order
// must agree with the names in GundanPolicyName.
const UINT kRadios[] = {CCorpsOrderDlg::IDC_TAIKI, CCorpsOrderDlg::IDC_SHINKOU, CCorpsOrderDlg::IDC_NAISEI,
                        CCorpsOrderDlg::IDC_BOTH};
}

BEGIN_MESSAGE_MAP(CCorpsOrderDlg, CHelpDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCorpsOrderDlg::CCorpsOrderDlg(CWnd* pParent)
    : CHelpDialog(IDD, pParent), m_SelectedBrush(::CreateSolidBrush(kSelectedColor)),
      m_OthersBrush(::CreateSolidBrush(kOthersColor))
{
}

CCorpsOrderDlg::~CCorpsOrderDlg()
{
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
    ::DeleteObject(m_SelectedBrush);
    ::DeleteObject(m_OthersBrush);
}

BOOL CCorpsOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_List.SubclassDlgItem(IDC_LIST, this);
    GetDlgItem(IDC_HINT)->ShowWindow(SW_HIDE);
    EnableOrders(FALSE);
    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceholder(*this, IDC_MAP_PLACE), this,
                   CNationalMapWnd::ID);
    m_Map.FitMap(-1);
    // Copied before the first PaintMap, while the bitmap carries no target colours.
    m_Base.Duplicate(&m_Map.m_Bmp);
    m_Map.m_Blink = true;
    FillCorpsList(m_List, false);
    PaintMap();
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CCorpsOrderDlg::EnableOrders(BOOL enable)
{
    for (UINT id : kRadios)
        GetDlgItem(id)->EnableWindow(enable);
    GetDlgItem(IDC_KEEP_CONQUESTS)->EnableWindow(enable);
}

// Paints in layers: the bare map, the targets of the player's other corps, then those of the
// selected one, whose colour therefore wins in a shared province.
void CCorpsOrderDlg::PaintMap()
{
    m_Map.m_Bmp.Duplicate(&m_Base);
    for (int k = 0; k < GUNDAN_MAX; ++k) {
        const CGundan& c = g_gundan[k];
        if (k == m_Gundan || c.gundanchou < 0 || c.daimyou != g_playerDaimyou)
            continue;
        for (BYTE t : c.targetKuni)
            if (t != GUNDAN_NO_TARGET)
                m_Map.PaintKuni(t, kOthersColor, true, 0, false);
    }
    // This copy is taken between the two layers, so m_CleanBmp shows the other corps' targets
    // without the selected one's.
    m_Map.m_CleanBmp.Duplicate(&m_Map.m_Bmp);
    if (m_Gundan >= 0)
        for (BYTE t : g_gundan[m_Gundan].targetKuni)
            if (t != GUNDAN_NO_TARGET)
                m_Map.PaintKuni(t, kSelectedColor, true, 0, false);
    m_Map.Invalidate(FALSE);
}

HBRUSH CCorpsOrderDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const int id = pWnd ? ::GetDlgCtrlID(pWnd->m_hWnd) : 0;
    // The two legend boxes are filled with the brushes of the map colours; the dialog owns the
    // brushes and frees them in its destructor.
    if (id == IDC_LEGEND_SELECTED)
        return m_SelectedBrush;
    if (id == IDC_LEGEND_OTHERS)
        return m_OthersBrush;
    return CHelpDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CCorpsOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // BN_CLICKED is 0 as well, so the map's message is told apart by its id and window handle,
    // before the button tests.
    if (id == CNationalMapWnd::ID && HIWORD(wParam) == 0 && reinterpret_cast<HWND>(lParam) == m_Map.m_hWnd) {
        if (m_Gundan >= 0 && m_Map.m_ClickedKuni >= 0) {
            const CString refusal = ToggleTargetKuni(m_Gundan, m_Map.m_ClickedKuni);
            if (!refusal.IsEmpty()) {
                ZoMsgBox(refusal);
            } else {
                RefreshCorpsList(m_List, false);
                PaintMap();
            }
        }
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && m_Gundan >= 0) {
        CGundan& c = g_gundan[m_Gundan];
        for (int i = 0; i < 4; ++i) {
            if (id != kRadios[i])
                continue;
            m_Radio = i;
            // Replaces the low two bits and keeps the rest: 0x0101 with button 2 becomes 0x0102,
            // so the conquest setting survives.
            c.policy = static_cast<WORD>((c.policy & ~3) | i);
            RefreshCorpsList(m_List, false);
            return TRUE;
        }
        if (id == IDC_KEEP_CONQUESTS) {
            m_Check = ::IsDlgButtonChecked(m_hWnd, IDC_KEEP_CONQUESTS) == BST_CHECKED ? 1 : 0;
            // The setting is held in bit 0x0100; the low byte with the order is kept, and the
            // remaining high bits are cleared. Unchecking turns 0x0102 into 0x0002.
            c.policy = static_cast<WORD>((c.policy & 0x00FF) | (m_Check ? 0x0100 : 0));
            RefreshCorpsList(m_List, false);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCorpsOrderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
        *pResult = 0;
        // A click beside the rows changes nothing, so a corps once selected stays selected and the
        // controls stay enabled.
        if (SelectedCorps(m_List) < 0)
            return TRUE;
        m_Gundan = SelectedCorps(m_List);
        PaintMap();
        GetDlgItem(IDC_HINT)->ShowWindow(SW_SHOW);
        EnableOrders(TRUE);
        const WORD policy = g_gundan[m_Gundan].policy;
        m_Radio = policy & 3;
        m_Check = (policy & 0x0100) ? 1 : 0;
        ::CheckRadioButton(m_hWnd, IDC_SHINKOU, IDC_BOTH, kRadios[m_Radio]);
        ::CheckDlgButton(m_hWnd, IDC_KEEP_CONQUESTS, m_Check ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
