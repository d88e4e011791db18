/*
 * Lets the user pick an overlay bitmap while the caller's stays intact until OK. OnInitDialog
 * remembers the entry handle, OnLoadBitmap swaps the working one, and OnOK or OnCancel deletes
 * whichever of the two is not kept. The caller fills the public fields before DoModal and takes
 * them back after IDOK.
 */
#include "MapDisplayDlg.h"

#include "CtrlDib.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CMapDisplayDlg, CDialog)
    ON_COMMAND(IDC_OVERLAY_LOAD, OnLoadBitmap)
END_MESSAGE_MAP()

CMapDisplayDlg::CMapDisplayDlg() : CDialog(IDD_DISPLAY_SETTINGS) {}

BOOL CMapDisplayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hEntryBitmap = m_hBitmap;
    CheckDlgButton(IDC_OVERLAY_SHOW, m_bShow ? BST_CHECKED : BST_UNCHECKED);
    Refresh();
    return TRUE;
}

void CMapDisplayDlg::Refresh()
{
    SetDlgItemText(IDC_OVERLAY_PATH, m_path);
    GetDlgItem(IDC_OVERLAY_SHOW)->EnableWindow(m_hBitmap != nullptr);
}

void CMapDisplayDlg::OnLoadBitmap()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "bmp Files (*.bmp)|*.bmp||", this);
    if (dlg.DoModal() != IDOK)
        return;
    const CString path = dlg.GetPathName();
    Zo3dMap::CCtrlDib dib;
    HANDLE packed = dib.OpenDIB(const_cast<char*>(static_cast<const char*>(path)));
    if (!packed) {
        // The path changes only with a bitmap that was read.
        AfxMessageBox("ファイルが開けません", MB_OK);
        return;
    }
    // A bitmap loaded earlier in this session is dropped here; the entry bitmap is spared because
    // OnCancel hands it back.
    if (m_hBitmap && m_hBitmap != m_hEntryBitmap)
        ::DeleteObject(m_hBitmap);
    BITMAPINFOHEADER* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(packed));
    HPALETTE palette = dib.CreateBIPalette(header);
    ::GlobalUnlock(packed);
    m_hBitmap = dib.BitmapFromDib(packed, palette);
    if (palette)
        ::DeleteObject(palette);
    ::GlobalFree(packed);
    m_path = path;
    Refresh();
}

void CMapDisplayDlg::OnOK()
{
    // From here the entry handle is dead, so after IDOK the caller must use m_hBitmap instead.
    if (m_hEntryBitmap && m_hEntryBitmap != m_hBitmap)
        ::DeleteObject(m_hEntryBitmap);
    m_bShow = IsDlgButtonChecked(IDC_OVERLAY_SHOW) == BST_CHECKED;
    EndDialog(IDOK);
}

void CMapDisplayDlg::OnCancel()
{
    if (m_hBitmap && m_hBitmap != m_hEntryBitmap)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = m_hEntryBitmap;
    EndDialog(IDCANCEL);
}
