/*
 * Edits the port flags of the trade partners in two steps, province to castle and castle to
 * partners. A map click fills the castle list, and a change of selection there runs
 * OnCastleChanged, which saves the checks of the previous castle before it lists the partners for
 * the new one. m_shiro names the castle that the checks belong to, and -1 makes SaveChecks do
 * nothing.
 */
#include "TradePortDlg.h"

#include "CtrlDulMap.h"
#include "ScenwrightDoc.h"

#include <commctrl.h>

using namespace Scenwright;

BEGIN_MESSAGE_MAP(CTradePortDlg, CDialog)
    ON_COMMAND(CProvincePickWnd::ID, OnMapClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CTradePortDlg::IDC_CASTLES, OnCastleItemChanged)
    ON_NOTIFY(NM_CLICK, CTradePortDlg::IDC_CASTLES, OnCastleClick)
END_MESSAGE_MAP()

void CTradePortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CASTLES, m_shiroList);
    DDX_Control(pDX, IDC_PARTNERS, m_partnerList);
}

BOOL CTradePortDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_picker.CreateOver(*this, 1072, m_pDoc);
    m_picker.RenderMap(-1);
    m_shiroList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_shiroList.InsertColumn(0, "城", LVCFMT_LEFT, 100);
    m_partnerList.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_partnerList.InsertColumn(0, "交易対象", LVCFMT_LEFT, 100);
    SetDlgItemText(IDC_KUNI_NAME, "");
    return TRUE;
}

// The clicked province's port castles, in castle order.
void CTradePortDlg::OnMapClick()
{
    const int k = m_picker.m_nClickedKuni;
    // A click outside the provinces in use, or on the province already shown, leaves the lists and
    // the selection alone.
    if (k < 0 || k == m_kuni || k >= m_pDoc->m_kuniCount)
        return;
    SetDlgItemText(IDC_KUNI_NAME, m_pDoc->Map()->KuniName(k));
    m_picker.RenderMap(-1);
    m_picker.PaintKuni(k, RGB(200, 200, 255), true, 0, false);
    m_picker.Invalidate();
    m_kuni = k;
    m_shiroList.DeleteAllItems();
    for (int s = 0, n = 0; s < m_pDoc->m_shiroCount; ++s) {
        const SHIRO_DATA& shiro = m_pDoc->m_shiro[s];
        if (shiro.kuni != k || !shiro.port)
            continue;
        // Rows count only the port castles of the province, so the castle index goes along as item
        // data: castles 4 and 9 become rows 0 and 1 but keep 4 and 9.
        m_shiroList.InsertItem(LVIF_TEXT | LVIF_PARAM, n++, shiro.name, 0, 0, 0, s);
    }
}

// The checks go to the castle that was shown; the chosen castle lists the
// partners reachable from its province.
void CTradePortDlg::OnCastleChanged()
{
    // Has to run while m_shiro and the partner rows still belong to the old castle; later the
    // checks would be lost or go to the wrong one.
    SaveChecks();
    const int item = m_shiroList.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) {
        m_shiro = -1;
        return;
    }
    m_shiro = static_cast<int>(m_shiroList.GetItemData(item));
    const int kuni = m_pDoc->m_shiro[m_shiro].kuni;
    m_partnerList.DeleteAllItems();
    for (int p = 0, n = 0; p < m_pDoc->m_tradingPartnerCount; ++p) {
        const TRADING_PARTNER_DATA& t = m_pDoc->m_tradingPartner[p];
        // -1 marks a province from which this partner is not reached.
        if (t.months[kuni] == -1)
            continue;
        m_partnerList.InsertItem(LVIF_TEXT | LVIF_PARAM, n, t.name, 0, 0, 0, p);
        m_partnerList.SetCheck(n++, t.port[m_shiro] == 1);
    }
}

void CTradePortDlg::SaveChecks()
{
    if (m_shiro < 0)
        return;
    for (int i = 0, n = m_partnerList.GetItemCount(); i < n; ++i) {
        BYTE& flag = m_pDoc->m_tradingPartner[m_partnerList.GetItemData(i)].port[m_shiro];
        const BYTE checked = m_partnerList.GetCheck(i) ? 1 : 0;
        // The document is marked as modified only when a flag really differs, so just looking
        // through castles does not dirty it.
        if (flag != checked) {
            flag = checked;
            m_pDoc->SetModifiedFlag();
        }
    }
}

// Only a change of the selection chooses a castle.
void CTradePortDlg::OnCastleItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const NMLISTVIEW* n = reinterpret_cast<const NMLISTVIEW*>(header);
    // The XOR keeps the bits that changed. A row that is selected and then gains the focus goes
    // from 2 to 3, which leaves 1, and the selection bit 2 is not in it.
    if ((n->uChanged & LVIF_STATE) && ((n->uOldState ^ n->uNewState) & LVIS_SELECTED))
        OnCastleChanged();
}

void CTradePortDlg::OnCastleClick(NMHDR*, LRESULT* result) { *result = 0; }

void CTradePortDlg::OnOK()
{
    SaveChecks();
    CDialog::OnOK();
}

void CTradePortDlg::OnCancel()
{
    // Cancel keeps the checks too, since those of earlier castles are already in the document.
    SaveChecks();
    CDialog::OnCancel();
}
