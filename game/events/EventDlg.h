// The timed-event window (dialog 161): the event's name as the caption, its
// message as written above a national map on which the provinces it hit blink
// in the event's colour. Windows only.
#pragma once

#include "AfxWin.h"
#include "GradationButton.h"
#include "MultiTextCtrl.h"
#include "NationalMapWnd.h"

class CEventDlg : public CDialog {
public:
    enum { IDD = 161 };
    enum { IDC_MAP_PLACE = 1239, IDC_TEXT_PLACE = 1277, IDC_TEXT = 2004 };

    explicit CEventDlg(CWnd* pParent = nullptr);
    ~CEventDlg() override;

    BOOL OnInitDialog() override;
    // Paints nothing itself (the children paint); the update region is still
    // validated.
    void OnPaint();
    BOOL OnHelpInfo(HELPINFO* info);

    int m_Event = -1;               // index of the timed event
    const BYTE* m_Hits = nullptr;   // its row of the month's hit table, one byte a province

    CNationalMapWnd m_Map;
    CMultiTextCtrl m_TextCtrl;

private:
    CGradationButton m_CloseButton;

    DECLARE_MESSAGE_MAP()
};
