/*
 * Runs the extended-image dialog around its thumbnail grid, plus the dialog for one image and the
 * duplicate-ID report. The commands use the grid's selection as an index into the document's
 * images and IDs, change the document at once and then refresh the grid, so closing the dialog
 * takes nothing back. The grid calls back too: UpdateButtons when the selection moves, EditAt and
 * AddAt on a double click.
 */
#include "ExtImageDlg.h"

#include "ImageFileDialogs.h"
#include "MapwrightDoc.h"
#include "resource.h"

#include <cstring>
#include <vector>

int CExtImageDlg::s_cellSize = 1;

BEGIN_MESSAGE_MAP(CExtImageDlg, CDialog)
    ON_WM_SIZE()
    ON_COMMAND(IDC_EXT_ADD, OnAdd)
    ON_COMMAND(IDC_EXT_BULK, OnBulkAdd)
    ON_COMMAND(IDC_EXT_DELETE, OnDelete)
    ON_COMMAND(IDC_EXT_EDIT, OnEdit)
    ON_COMMAND(IDC_EXT_DUPLICATES, OnDuplicates)
    ON_CBN_SELCHANGE(IDC_EXT_SIZE, OnSizeChanged)
END_MESSAGE_MAP()

CExtImageDlg::CExtImageDlg(CMapwrightDoc* doc) : CDialog(IDD_EXT_IMAGES), m_doc(doc) {}

void CExtImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_EXT_SIZE, m_size);
}

// The order matters here: the combo box needs its strings and m_size its value before the base
// call, because that call runs DoDataExchange, which selects entry m_size.
BOOL CExtImageDlg::OnInitDialog()
{
    CComboBox* sizes = static_cast<CComboBox*>(GetDlgItem(IDC_EXT_SIZE));
    sizes->AddString("小");
    sizes->AddString("中");
    sizes->AddString("大");
    m_size = s_cellSize;
    CDialog::OnInitDialog();
    CRect place;
    GetDlgItem(IDC_EXT_PLACEHOLDER)->GetWindowRect(&place);
    ScreenToClient(&place);
    // Set before the window is created, since the grid's painting and layout read m_doc.
    m_grid.m_doc = m_doc;
    m_grid.m_owner = this;
    m_grid.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, place, this, IDC_IMAGE_GRID);
    m_grid.SetCellSize(s_cellSize);
    // Provisional sizes; PlaceGrid computes the real ones from the cell size and the image count
    // just below.
    m_grid.SetScrollSizes(CSize(500, 500), CSize(64, 64), CSize(1, 1));
    // The 50 ms tick that drives the grid's autoscroll during a drag.
    m_grid.SetTimer(1, 50, nullptr);
    PlaceGrid();
    UpdateButtons();
    // Set last: WM_SIZE can arrive while the dialog is still being built, and OnSize must not
    // place a grid that has no window yet.
    m_initialised = true;
    return TRUE;
}

// Keeps the placeholder's top edge, below the controls, and stretches the grid to 5 pixels from
// the other three sides.
void CExtImageDlg::PlaceGrid()
{
    CRect client, place;
    GetClientRect(&client);
    GetDlgItem(IDC_EXT_PLACEHOLDER)->GetWindowRect(&place);
    ScreenToClient(&place);
    m_grid.Place(5, place.top, client.right - 5, client.bottom - 5);
}

void CExtImageDlg::OnSize(UINT nType, int cx, int cy)
{
    Default();
    if (m_initialised)
        PlaceGrid();
}

// The selection may be kNone or equal to the image count (the slot after the last image); both
// leave Delete and Edit disabled.
void CExtImageDlg::UpdateButtons()
{
    const int s = m_grid.m_selection;
    const BOOL onImage = s >= 0 && s < m_doc->m_extImageCount;
    GetDlgItem(IDC_EXT_DELETE)->EnableWindow(onImage);
    GetDlgItem(IDC_EXT_EDIT)->EnableWindow(onImage);
}

// A result equal to the image count is valid and means appending.
int CExtImageDlg::Position() const
{
    if (m_grid.m_selection != CImageGridWnd::kNone)
        return m_grid.m_selection;
    return m_doc->m_extImageCount == 0 ? 0 : CImageGridWnd::kNone;
}

void CExtImageDlg::AddAt(int pos)
{
    CImageDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    // Inserting at the selection pushes the selected image up by one: with 3 selected and pos 3,
    // the old image is now 4. If the end slot was selected it remains the end slot, so repeated
    // adds append in order. An empty table with no selection keeps kNone.
    if (m_doc->AddExtImage(pos, dlg.m_id, dlg.m_image) && m_grid.m_selection != CImageGridWnd::kNone &&
        pos == m_grid.m_selection)
        ++m_grid.m_selection;   // it stays on the image it was on
    m_grid.UpdateScrollSizes();
}

// Works on a copy of the picture and the ID, so Cancel leaves the document as it was. The index
// must name an existing image; both callers check that.
void CExtImageDlg::EditAt(int index)
{
    CImageDlg dlg;
    dlg.m_image.Duplicate(&m_doc->m_extImages[index]);
    dlg.m_id = m_doc->m_extImageIds[index];
    if (dlg.DoModal() != IDOK)
        return;
    m_doc->m_extImages[index].Duplicate(&dlg.m_image);
    m_doc->m_extImageIds[index] = dlg.m_id;
    m_doc->SetModifiedFlag(TRUE);
    ::InvalidateRect(m_grid.m_hWnd, nullptr, FALSE);
}

void CExtImageDlg::OnAdd()
{
    const int pos = Position();
    if (pos == CImageGridWnd::kNone) {
        AfxMessageBox("あらかじめ画像一覧上で挿入位置を指定しておいてください", MB_OK);
        return;
    }
    AddAt(pos);
}

void CExtImageDlg::OnBulkAdd()
{
    const int pos = Position();
    if (pos == CImageGridWnd::kNone) {
        AfxMessageBox("あらかじめ画像一覧上で挿入位置を指定しておいてください", MB_OK);
        return;
    }
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                    kImageFileFilter, this);
    // Room for many names in one multiple selection, static to keep 64 KB off the stack. The first
    // byte must be zero because the dialog reads the buffer as its initial file name.
    static char names[65536];
    names[0] = '\0';
    dlg.m_ofn.lpstrFile = names;
    dlg.m_ofn.nMaxFile = sizeof names;
    dlg.m_ofn.lpstrTitle = "画像ファイルを指定してください（複数指定可能）";
    if (dlg.DoModal() != IDOK)
        return;
    // One file: its path; several: the folder, then the names, each ending in zero.
    std::vector<CString> paths;
    const char* p = names;
    const CString first = p;
    p += std::strlen(p) + 1;
    // An empty second string means a single file. Otherwise "D:\img", "a.png", "b.png" and an
    // empty string give "D:\img\a.png" and "D:\img\b.png".
    if (*p == '\0') {
        paths.push_back(first);
    } else {
        for (; *p; p += std::strlen(p) + 1)
            paths.push_back(first + "\\" + p);
    }
    m_doc->AddExtImageFiles(pos, paths);
    m_grid.UpdateScrollSizes();
}

void CExtImageDlg::OnDelete()
{
    const int s = m_grid.m_selection;
    if (s < 0 || s >= m_doc->m_extImageCount)
        return;
    CString question;
    question.Format("%s を削除します", static_cast<const char*>(m_doc->m_extImageIds[s]));
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return;
    m_doc->DeleteExtImage(s);
    m_doc->SetModifiedFlag(TRUE);
    // The selection index stays put while the images close up, so the buttons are checked again:
    // deleting image 4 of 0 to 4 leaves the selection on the end slot and disables them.
    UpdateButtons();
    m_grid.UpdateScrollSizes();
}

void CExtImageDlg::OnEdit()
{
    const int s = m_grid.m_selection;
    if (s >= 0 && s < m_doc->m_extImageCount)
        EditAt(s);
}

void CExtImageDlg::OnDuplicates()
{
    if (m_doc->m_extImageCount == 0)
        return;
    CDuplicateIdDlg dlg;
    // The text has to be set before DoModal, as OnInitDialog copies it into the edit control.
    dlg.SetText(m_doc->DuplicateIdText());
    dlg.DoModal();
}

// Fetches the combo box choice into m_size first; the cell size must then change before the scroll
// sizes, which are derived from it.
void CExtImageDlg::OnSizeChanged()
{
    UpdateData(TRUE);
    s_cellSize = m_size;
    m_grid.SetCellSize(m_size);
    m_grid.UpdateScrollSizes();
}

// --- The image dialog. ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CImageDlg, CDialog)
    ON_COMMAND(IDC_IMG_LOAD, OnLoad)
    ON_COMMAND(IDC_IMG_SAVE, OnSave)
END_MESSAGE_MAP()

CImageDlg::CImageDlg() : CDialog(IDD_IMAGE) {}

void CImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMG_ID, m_id);
}

BOOL CImageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowImage();
    return TRUE;
}

void CImageDlg::ShowImage()
{
    CStatic* picture = static_cast<CStatic*>(GetDlgItem(IDC_IMG_PICTURE));
    // The control displays the bitmap handle that m_image holds, so this method has to run again
    // whenever m_image changes, as OnLoad does.
    picture->SetBitmap(m_image.GetHbmp());
    picture->ShowWindow(m_image.GetHbmp() ? SW_SHOW : SW_HIDE);
    CString info;
    if (m_image.GetHbmp()) {
        const int type = m_image.GetCompressedDataType();
        const int bits = m_image.GetBitCount();
        CString colours;
        // Palette depths show their colour count: 8 bits give 1 << 8 = 256.
        if (bits >= 24)
            colours = "TrueColor";
        else if (bits == 16)
            colours = "HighColor";
        else
            colours.Format("%d色", 1 << bits);
        info.Format("形式:%s  色数:%s", type == 1 ? "JPEG" : type == 2 ? "PNG" : "BMP",
                    static_cast<const char*>(colours));
    }
    SetDlgItemText(IDC_IMG_INFO, info);
    GetDlgItem(IDC_IMG_SAVE)->EnableWindow(m_image.GetHbmp() != nullptr);
}

void CImageDlg::OnLoad()
{
    // A cancelled or failed load keeps the old picture, so the refresh below is right in either
    // case.
    LoadImageThroughDialog(this, m_image);
    ShowImage();
}

void CImageDlg::OnSave()
{
    if (m_image.GetHbmp())
        SaveImageThroughDialog(this, m_image);
}

// Each failed check returns without ending the dialog, so the user can correct the entry. DoModal
// therefore gives IDOK only with a non-empty ID free of the four forbidden characters and with a
// picture present.
void CImageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_id.IsEmpty()) {
        AfxMessageBox("ID が設定されていません", MB_OK);
        return;
    }
    // FindOneOf gives the index of the first match, 1 for "a:b", or -1 when there is none.
    if (m_id.FindOneOf(",: \"") >= 0) {
        AfxMessageBox("IDにカンマ、コロン、スペース、ダブルクオーテーションは使用しないでください", MB_OK);
        return;
    }
    if (!m_image.GetHbmp()) {
        AfxMessageBox("画像が設定されていません", MB_OK);
        return;
    }
    EndDialog(IDOK);
}

// --- The duplicate-ID report. -----------------------------------------------------

BEGIN_MESSAGE_MAP(CDuplicateIdDlg, CDialog)
    ON_COMMAND(IDC_DUP_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CDuplicateIdDlg::CDuplicateIdDlg() : CDialog(IDD_DUPLICATE_IDS) {}

BOOL CDuplicateIdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_DUP_TEXT, m_text);
    CWnd* edit = GetDlgItem(IDC_DUP_TEXT);
    // A start of -1 removes the selection, so the report does not open with its text highlighted
    // by this point.
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    return TRUE;
}
