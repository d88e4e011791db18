// CToolBar: the common toolbar control from a TOOLBAR resource (button size
// and the command of each button, 0 for a gap) and the bitmap of the same id.
// A button's tool tip is the text after "\n" of its command's string, its
// fly-by prompt (on the frame's status bar) the text before. Update handlers
// enable, check (shown pressed) and gray its buttons. Its gripper drags it to
// the nearest side of the frame that both allow (no floating); on the left
// and right it stands upright.
#pragma once

#include "ControlBar.h"

#define TBSTYLE_FLAT_DEFAULT TBSTYLE_FLAT

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // TBSTATE_ flags of the button of command nID.
    UINT GetButtonState(UINT nID) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CSize m_sizeButton = CSize(23, 22);
    CSize m_sizeImage = CSize(16, 15);

    // The greyed (embossed) form of a strip of images (0xRRGGBB, top row
    // first, images imageWidth wide): the pixels darker than the button face
    // in shadow, a highlight one pixel lower right of them, the rest key.
    static std::vector<DWORD> GreyedImages(const std::vector<DWORD>& pixels, int width, int height, int imageWidth,
                                           DWORD highlight, DWORD shadow, DWORD key);

private:
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_greyedImages = nullptr;
    bool SetImages(HBITMAP strip, int images);
    void FreeImages();
    std::vector<UINT> m_ids;
    bool m_dragging = false;
    bool IsVertical() const { return (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0; }
    // The gripper in window coordinates.
    CRect GripperRect() const;
    void DockAt(CPoint clientPoint);
};
