// The month's generals' deaths and appearances (dialog 259): two headed
// text views. The caller sets both texts ("なし" for an empty one). Windows
// only.
#pragma once

#include "AfxWin.h"
#include "DisplayBoard.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"

class CGeneralEventDlg : public CDialog {
public:
    enum { IDD = 259, IDC_APPEAR_PLACE = 1304, IDC_DEATH_PLACE = 1305, IDC_APPEAR_HEAD = 1306,
           IDC_DEATH_HEAD = 1307, IDC_APPEAR_TEXT = 2013, IDC_DEATH_TEXT = 2014 };

    explicit CGeneralEventDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    CString m_Deaths;
    CString m_Appearances;
    CMultiTextCtrl m_AppearView;
    CMultiTextCtrl m_DeathView;
    CDisplayBoard m_AppearHead;
    CDisplayBoard m_DeathHead;
    CFont m_Font;
    CGradationButton m_CloseButton;
};
