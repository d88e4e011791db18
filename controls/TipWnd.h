// A small topmost pop-up that shows a multi-line hint next to a screen point
// without taking the focus; it hides itself after a time or when the mouse
// moves away.
#pragma once

#include "AfxWin.h"

namespace ZoWnd {

class CTipWnd : public CWnd {
public:
    // Flags of Activate.
    enum : DWORD {
        kBelowClearOfCursor = 1,  // placed below the point: 16 pixels lower still
        kHideOnMouseMove = 2,
        kHideAfterTime = 4,
    };

    CTipWnd();
    ~CTipWnd() override;

    BOOL Create(CWnd* pParent);
    using CWnd::Create;
    void Activate(const char* text, CPoint pos, DWORD flags, CPoint mousePos);
    void Disappear();
    void SetAutoDisappearTime(int ms) { m_AutoDisappearTime = ms; }
    void SetMouseMoveCheckAreaSize(int pixels) { m_CheckAreaSize = pixels; }
    bool IsActivated() const { return m_Activated; }

    void OnPaint();
    void OnTimer(UINT_PTR nIDEvent);

    CString m_Text;
    DWORD m_Flags;
    POINT m_MousePos;
    CFont m_Font;
    int m_TextWidth;
    int m_TextHeight;
    int m_AutoDisappearTime;
    int m_Elapsed;
    int m_CheckAreaSize;
    bool m_Activated;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZoWnd
