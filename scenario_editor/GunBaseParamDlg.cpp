/*
 * Moves the gun parameters between the dialog's fields and its members; out-of-range effects keep
 * the dialog open.
 */
#include "GunBaseParamDlg.h"

void CGunBaseParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1068, m_startRate);
    DDX_Text(pDX, 1069, m_rateRise);
    DDX_Text(pDX, 1070, m_maxRate);
    // The game refuses effects outside 0..100.
    for (int i = 0; i < 4; ++i) {
        // The range check must directly follow its field's transfer, so that a refused value puts
        // the focus back on that field.
        DDX_Text(pDX, 1071 + i, m_effect[i]);
        DDV_MinMaxInt(pDX, m_effect[i], 0, 100);
    }
    DDX_Text(pDX, 1075, m_costStart);
    DDX_Text(pDX, 1076, m_costFall);
    DDX_Text(pDX, 1077, m_costMin);
}
