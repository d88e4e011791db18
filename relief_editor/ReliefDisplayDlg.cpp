/*
 * Runs the display settings dialog and loads its drawing-aid picture. OnInitDialog hands the
 * opener's m_hPicture to m_slot, LoadPictureFile replaces the held picture there, and OnOK or
 * OnCancel settles which one survives. DoDataExchange moves the settings between members and
 * controls, and Refresh then enables the controls to match.
 */
#include "ReliefDisplayDlg.h"

#include "CtrlDib.h"
#include "ReliefwrightRes.h"

namespace {
void DeletePicture(HBITMAP h) { ::DeleteObject(h); }
}  // namespace

BEGIN_MESSAGE_MAP(CReliefDisplayDlg, CDialog)
    ON_BN_CLICKED(IDC_DISPLAY_OVERLAY, OnOverlayClicked)
    ON_BN_CLICKED(IDC_DISPLAY_LOAD, OnLoadClicked)
END_MESSAGE_MAP()

CReliefDisplayDlg::CReliefDisplayDlg(CWnd* pParent) : CDialog(IDD_DISPLAY, pParent) {}

BOOL CReliefDisplayDlg::OnInitDialog()
{
    // Must exist before Refresh, which asks it for the held picture.
    m_slot = std::make_unique<COverlayPictureSlot>(m_hPicture, &DeletePicture);
    CDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

void CReliefDisplayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Check takes int references, so the flags pass through locals in both directions; when
    // loading the controls they come back unchanged.
    int relief = m_bRelief, texture = m_bTexture, overlay = m_bOverlay;
    DDX_Check(pDX, IDC_DISPLAY_RELIEF, relief);
    DDX_Check(pDX, IDC_DISPLAY_TEXTURE, texture);
    DDX_Check(pDX, IDC_DISPLAY_OVERLAY, overlay);
    m_bRelief = relief;
    m_bTexture = texture;
    m_bOverlay = overlay;
    DDX_Text(pDX, IDC_DISPLAY_OFFSET_X, m_nOffsetX);
    DDX_Text(pDX, IDC_DISPLAY_OFFSET_Y, m_nOffsetY);
}

void CReliefDisplayDlg::Refresh()
{
    SetDlgItemText(IDC_DISPLAY_PATH, m_strPath);
    GetDlgItem(IDC_DISPLAY_OVERLAY)->EnableWindow(m_slot->Held() != nullptr);
    GetDlgItem(IDC_DISPLAY_OFFSET_X)->EnableWindow(m_bOverlay);
    GetDlgItem(IDC_DISPLAY_OFFSET_Y)->EnableWindow(m_bOverlay);
}

void CReliefDisplayDlg::OnOverlayClicked()
{
    // Fetches the new check state into m_bOverlay, on which Refresh bases the offset fields.
    UpdateData(TRUE);
    Refresh();
}

HBITMAP CReliefDisplayDlg::LoadPicture(const CString& path)
{
    Zo3dMap::CCtrlDib dib;
    // GetBuffer needs a CString it may modify, and path is const.
    CString copy = path;
    HANDLE block = dib.OpenDIB(copy.GetBuffer(copy.GetLength()));
    copy.ReleaseBuffer();
    if (!block)
        return nullptr;
    HBITMAP picture = nullptr;
    if (auto* header = static_cast<BITMAPINFOHEADER*>(Zo3dMap::DibLock(block))) {
        HPALETTE palette = dib.CreateBIPalette(header);
        // BitmapFromDib takes the block's handle, so the pointer is released first; the palette is
        // deleted only after that call has used it.
        Zo3dMap::DibUnlock(block);
        picture = dib.BitmapFromDib(block, palette);
        if (palette)
            ::DeleteObject(palette);
    }
    Zo3dMap::DibFree(block);
    return picture;
}

bool CReliefDisplayDlg::LoadPictureFile(const CString& path)
{
    m_strPath = path;
    HBITMAP picture = LoadPicture(path);
    if (!picture) {
        AfxMessageBox("ファイルが開けません");
        m_strPath.Empty();
        Refresh();
        return false;
    }
    // Deletes a picture loaded earlier in this dialog, but not the handed-in one, which Cancel may
    // still need.
    m_slot->Replace(picture);
    m_bOverlay = TRUE;
    UpdateData(FALSE);
    Refresh();
    return true;
}

void CReliefDisplayDlg::OnLoadClicked()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "bmp Files (*.bmp)|*.bmp||", this);
    if (dialog.DoModal() != IDOK)
        return;
    // Saves what was typed so far; LoadPictureFile writes the members back to the controls and
    // would otherwise undo it.
    UpdateData(TRUE);
    LoadPictureFile(dialog.GetPathName());
}

void CReliefDisplayDlg::OnOK()
{
    // An offset that is not a number makes this fail, and the dialog stays open with the pictures
    // untouched.
    if (!UpdateData(TRUE))
        return;
    // Ok deletes a replaced handed-in picture, so m_hPicture has to take the returned handle.
    m_hPicture = m_slot->Ok();
    EndDialog(IDOK);
}

void CReliefDisplayDlg::OnCancel()
{
    // m_hPicture was not changed while the dialog ran and still names the opener's picture.
    m_slot->Cancel();
    EndDialog(IDCANCEL);
}
