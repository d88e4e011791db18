// The display settings: relief and texture flags and the drawing-aid
// picture laid over the map, with its offset. The dialog owns the pictures
// it loads; exactly the picture the opener keeps afterwards survives.
#pragma once

#include "AfxWin.h"
#include "OverlayPictureSlot.h"

#include <memory>

class CReliefDisplayDlg : public CDialog {
public:
    explicit CReliefDisplayDlg(CWnd* pParent = nullptr);
    CString m_strPath;
    HBITMAP m_hPicture = nullptr;   // in: the document's picture; out after OK: the one to keep
    BOOL m_bRelief = TRUE;
    BOOL m_bTexture = TRUE;
    BOOL m_bOverlay = FALSE;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;

    // Reads a picture file (null when it is not a readable bitmap file).
    static HBITMAP LoadPicture(const CString& path);
    // Loads a picture as the load button does after its file question.
    bool LoadPictureFile(const CString& path);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void Refresh();
    void OnOverlayClicked();
    void OnLoadClicked();
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<COverlayPictureSlot> m_slot;
};
