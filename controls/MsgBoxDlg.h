// The library's message box: a dialog (template 1003) that sizes itself to
// its text, can be drawn without caption and frame in a gradient look, and
// can be dragged by its body. Shown by ZoMsgBox and its two question forms.
#pragma once

#include "GradationButton.h"

class CMsgBoxDlg : public CDialog {
public:
    CMsgBoxDlg();
    ~CMsgBoxDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnButton1();
    void OnButton2();

    int m_Mode;
    int m_Style;
    CFont m_Font;
    CString m_Text;
    int m_TextWidth;
    int m_TextHeight;
    bool m_FocusSecond;
    bool m_FirstShow;
    POINT m_DragStart;
    RECT m_DragWndRect;
    CGradationButton m_Button1;
    CGradationButton m_Button2;

    DECLARE_MESSAGE_MAP()
};
