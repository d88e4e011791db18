// The textured title bar across the top of the main window: "TitleBar.jpg"
// under a bevel, with the status board's texts drawn into its picture.
// Windows only.
#pragma once

#include "AfxWin.h"
#include "ControlBmp.h"

class CTexturePanel : public CWnd {
public:
    CTexturePanel();
    ~CTexturePanel() override;

    // Rebuilds the bevelled picture at the window's size from the texture.
    void ResetBevel();

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

    ZoBmp::CControlBmp m_Texture;
    ZoBmp::CControlBmp m_Bevel;

    DECLARE_MESSAGE_MAP()

private:
    void Paint(HDC dc);
};
