/*
 * Puts another clan's envoy before the player as a yes or no question, with the clan's koku and
 * castle count below it. The caller sets the caption, the clan, the mode and the initial hostage
 * choice before opening; IDOK means yes, and m_Hostage is read back from the box on that answer
 * alone.
 */
#include "EnvoyVisitDlg.h"

#include "ClanInfoDlg.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"

CString EnvoyVisitQuestion(int mode, int daimyou)
{
    static const char* const texts[] = {
        "%sから同盟交渉の使者が来ました。不戦同盟を結びますか？",
        "%sから従属要求の使者が来ました。従属しますか？",
        "%sから臣従要求の使者が来ました。臣従しますか？",
        "%sが当家に従属を申し出ました。受け入れますか？",
        "%sが当家に臣従を申し出ました。受け入れますか？",
        "%sが%sから当家に鞍替えを申し出ました。受け入れますか？",
    };
    CString text;
    // Both indexes are checked before a table is read; a bad one gives an empty line.
    if (mode < 0 || mode > 5 || daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return text;
    const CDaimyou& d = g_daimyou[daimyou];
    // A clan without a valid master stands in for itself, so the second name can be read in every
    // mode. Text 5 alone prints it.
    const int master = d.shuka >= 0 && d.shuka < DAIMYOU_MAX ? d.shuka : daimyou;
    text.Format(texts[mode], d.name, g_daimyou[master].name);
    return text;
}

CString EnvoyVisitInfo(int daimyou)
{
    CString text;
    if (daimyou < 0 || daimyou >= DAIMYOU_MAX)
        return text;
    const int k = SumChokkatsuKokudaka(daimyou);
    text.Format(ReplaceWordShiro("%s情報 :   %s %d万%04d%s   城数 %d"), g_daimyou[daimyou].name,
                static_cast<LPCSTR>(ReplaceWordKokudaka("石高")), k / 10000, k % 10000,
                static_cast<LPCSTR>(ReplaceWordKoku("石")), CountChokkatsuShiro(daimyou));
    return text;
}

CEnvoyVisitDlg::CEnvoyVisitDlg(CWnd* pParent) : CHelpDialog(IDD, pParent) {}

CEnvoyVisitDlg::~CEnvoyVisitDlg() = default;

BOOL CEnvoyVisitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_NoButton.SubclassDlgItem(IDCANCEL, this);
    m_YesButton.SubclassDlgItem(IDOK, this);
    m_TerritoryButton.SubclassDlgItem(IDC_TERRITORY, this);
    SetWindowText(m_Caption);
    SetDlgItemText(IDC_QUESTION, EnvoyVisitQuestion(m_Mode, m_OtherDaimyou));
    // The box is hidden outside the applications but still set below, so OnOK then reads the
    // initial m_Hostage back unchanged.
    if (m_Mode < 3 || m_Mode > 5)
        GetDlgItem(IDC_HOSTAGE)->ShowWindow(SW_HIDE);
    ::CheckDlgButton(m_hWnd, IDC_HOSTAGE, m_Hostage ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_INFO, EnvoyVisitInfo(m_OtherDaimyou));
    CenterWindow(AfxGetMainWnd());
    GotoDlgCtrl(GetDlgItem(IDOK));  // never the hidden box
    // FALSE keeps the focus set above; TRUE would let the dialog manager move it.
    return FALSE;
}

void CEnvoyVisitDlg::OnOK()
{
    m_Hostage = ::IsDlgButtonChecked(m_hWnd, IDC_HOSTAGE) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

BOOL CEnvoyVisitDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TERRITORY && HIWORD(wParam) == BN_CLICKED) {
        ShowTerritory();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CEnvoyVisitDlg::ShowTerritory()
{
    CClanInfoDlg info(this);
    info.m_Daimyou = m_OtherDaimyou;
    info.DoModal();
}
