/*
 * Leads the user through four steps in one dialog, with the OK button moving from each to the
 * next. m_nStep says which step is active, and OnOK, the mouse handlers and OnPaint all act by it.
 * Each step stores what later ones need: the counts, then the file paths and tile size, then the
 * dragged rectangle, which is turned into mosaic cells only when asked for. A step that fails
 * returns without moving on, so the user can correct the input and press OK again. The last step
 * reads the samples, hands them to m_onResult and closes the dialog.
 */
#include "ElevationImportDlg.h"

#include "ReliefwrightRes.h"

#include <algorithm>
#include <vector>

using namespace Gtopo30;

namespace {
const char kAreaPrompt[] = "インポートするエリアをドラッグして指定してください";
}

BEGIN_MESSAGE_MAP(CElevationImportDlg, CDialog)
    ON_COMMAND_RANGE(ID_IMPORT_TILE_FIRST, ID_IMPORT_TILE_LAST, OnTileButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CElevationImportDlg::CElevationImportDlg(CWnd* pParent) : CDialog(IDD_IMPORT, pParent) {}

CElevationImportDlg::~CElevationImportDlg() = default;

BOOL CElevationImportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText("USGS 30秒メッシュ標高データのインポート");
    SetDlgItemText(IDC_IMPORT_HINT,
                   "USGS（アメリカ地質調査所)30秒メッシュ標高データは\r\n"
                   "https://www.usgs.gov/ からダウンロードできます（フリー）");
    GetDlgItem(IDC_IMPORT_FRAME)->GetWindowRect(&m_rcFrame);
    ScreenToClient(&m_rcFrame);
    // The ratio field stays hidden until an area is chosen, because the suggested ratio depends on
    // it.
    GetDlgItem(IDC_IMPORT_RATIO)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_IMPORT_RATIO_LABEL)->ShowWindow(SW_HIDE);
    return TRUE;
}

// Each exchange covers all three fields, hidden ones included, so the counts are read again in the
// ratio step and a bad number in any field stops it.
void CElevationImportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMPORT_COLUMNS, m_nColumns);
    DDX_Text(pDX, IDC_IMPORT_ROWS, m_nRows);
    DDX_Text(pDX, IDC_IMPORT_RATIO, m_nRatio);
}

// The tile size in the result is 0 until StepFiles has stored it, so only the later steps may
// compute areas from it.
Layout CElevationImportDlg::CurrentLayout() const
{
    Layout layout;
    layout.columns = m_nColumns;
    layout.rows = m_nRows;
    layout.tw = m_nTileWidth;
    layout.th = m_nTileHeight;
    return layout;
}

// Centres the preview in the frame; painting, clamping and area conversion share this origin and
// so agree on where cell (0, 0) lies.
CPoint CElevationImportDlg::PreviewOrigin() const
{
    const CPoint c = m_rcFrame.CenterPoint();
    return CPoint(c.x - m_nPreviewWidth / 2, c.y - m_nPreviewHeight / 2);
}

// The last valid pixel is origin + size - 1. For an origin of 20 and a width of 370, x stays
// within 20 to 389, so every dragged corner is a real preview cell.
CPoint CElevationImportDlg::ClampIntoPreview(CPoint point) const
{
    const CPoint o = PreviewOrigin();
    return CPoint(std::clamp<LONG>(point.x, o.x, o.x + m_nPreviewWidth - 1),
                  std::clamp<LONG>(point.y, o.y, o.y + m_nPreviewHeight - 1));
}

// Shifts a copy to preview cells and leaves m_rcArea in client pixels, with its corners in drag
// order; AreaFromPreview sorts them.
Area CElevationImportDlg::CurrentArea() const
{
    CRect cells = m_rcArea;
    const CPoint o = PreviewOrigin();
    cells.OffsetRect(-o.x, -o.y);
    return AreaFromPreview(cells, m_nPreviewStep, CurrentLayout());
}

bool CElevationImportDlg::AllTilesChosen() const
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c)
            if (m_tileFiles[TileElement(c, r)].IsEmpty())
                return false;
    return true;
}

// The base class is not called, since it would close the dialog at the first press.
void CElevationImportDlg::OnOK()
{
    switch (m_nStep) {
    case 0: StepCounts(); break;
    case 1: StepFiles(); break;
    case 2: StepArea(); break;
    default: StepRatio(); break;
    }
}

void CElevationImportDlg::StepCounts()
{
    // The count check also keeps the tile indices below within the button and path arrays, so it
    // must come before the buttons are created.
    if (!UpdateData(TRUE) || !CheckTileCounts(m_nColumns, m_nRows))
        return;
    const CPoint centre = m_rcFrame.CenterPoint();
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c)
            m_tileButtons[TileElement(c, r)].Create(
                "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                TileButtonRect(c, r, m_nColumns, m_nRows, centre.x, centre.y), this,
                TileCommand(c, r));
    for (int id : {IDC_IMPORT_COLUMNS_LABEL, IDC_IMPORT_COLUMNS, IDC_IMPORT_ROWS_LABEL,
                   IDC_IMPORT_ROWS, IDC_IMPORT_HINT})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_IMPORT_PROMPT, "下のボタンをクリックして、各タイルのファイル名を指定してください");
    m_nStep = 1;
    // OK stays disabled until SetTileFile finds a path for every tile.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CElevationImportDlg::OnTileButton(UINT id)
{
    int c, r;
    TileFromCommand(static_cast<int>(id), c, r);
    // The command range covers more tiles than the grid may have, so the decoded position is
    // checked against the chosen counts.
    if (c >= m_nColumns || r >= m_nRows)
        return;
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY,
                       "USGS Digital Elevation Model Files (*.dem)|*.dem||", this);
    if (dialog.DoModal() == IDOK)
        SetTileFile(c, r, dialog.GetPathName());
}

void CElevationImportDlg::SetTileFile(int column, int row, const CString& path)
{
    if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows)
        return;
    const int e = TileElement(column, row);
    m_tileFiles[e] = path;
    // The path is kept even when the button has no window yet; only the mark on it is skipped.
    if (m_tileButtons[e].GetSafeHwnd())
        m_tileButtons[e].SetWindowText("○");
    GetDlgItem(IDOK)->EnableWindow(AllTilesChosen());
}

void CElevationImportDlg::StepFiles()
{
    // All 100 slots are passed, used or not, because the source looks a tile up by its TileElement
    // index.
    CFileTileSource source(std::vector<CString>(m_tileFiles, m_tileFiles + 100));
    Layout layout = CurrentLayout();
    if (!ExamineTiles(source, layout))
        return;
    // The members take the size only after every tile has passed, and CurrentLayout hands it to
    // the area and ratio steps.
    m_nTileWidth = layout.tw;
    m_nTileHeight = layout.th;
    Preview preview;
    {
        CWaitCursor wait;
        if (!BuildPreview(source, layout, m_rcFrame.Width(), m_rcFrame.Height(), preview))
            return;
        m_nPreviewStep = preview.k;
        m_nPreviewWidth = preview.pw;
        m_nPreviewHeight = preview.ph;
        m_previewMap.SetElevationData(preview.pw, preview.ph, preview.samples.data());
        m_previewMap.SetReliefLevel(2);
        m_previewMap.StretchElevationData(0, 0, preview.pw, preview.ph, preview.pw, preview.ph);
        m_previewMap.DrawAllMapOnBitmapBuffer(true, true, RGB(192, 192, 192), false);
    }
    for (CButton& button : m_tileButtons)
        if (button.GetSafeHwnd())
            button.ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_IMPORT_PROMPT, kAreaPrompt);
    m_nStep = 2;
    // OK waits again, this time for EndAreaDrag to find a usable rectangle.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    Invalidate();
}

void CElevationImportDlg::OnLButtonDown(UINT, CPoint point)
{
    if (m_nStep != 2)
        return;
    const CPoint p = ClampIntoPreview(point);
    m_bAreaDrag = true;
    // The left and top stay at this first corner while moves change only the right and bottom, so
    // the rectangle is inverted when dragging up or left.
    m_rcArea = CRect(p, p);
    // With the capture, moves and the button release still arrive when the pointer leaves the
    // dialog.
    SetCapture();
    Invalidate();
}

void CElevationImportDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bAreaDrag)
        return;
    // A release can be missed, for example when another window takes the mouse; the first move
    // without the button then ends the drag.
    if (!(nFlags & MK_LBUTTON)) {
        EndAreaDrag();
        return;
    }
    const CPoint p = ClampIntoPreview(point);
    m_rcArea.right = p.x;
    m_rcArea.bottom = p.y;
    Invalidate();
}

void CElevationImportDlg::OnLButtonUp(UINT, CPoint)
{
    if (m_bAreaDrag)
        EndAreaDrag();
}

void CElevationImportDlg::EndAreaDrag()
{
    m_bAreaDrag = false;
    // Releases the capture only if this dialog still holds it, so that another window does not
    // lose its own.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // A plain click, or a drag along one line, leaves two equal sides and keeps OK disabled.
    GetDlgItem(IDOK)->EnableWindow(m_rcArea.right != m_rcArea.left &&
                                   m_rcArea.bottom != m_rcArea.top);
}

void CElevationImportDlg::StepArea()
{
    const Area area = CurrentArea();
    GetDlgItem(IDC_IMPORT_RATIO)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_IMPORT_RATIO_LABEL)->ShowWindow(SW_SHOW);
    CString prompt;
    prompt.Format("縮小比を指定してください（%d分の1以下を推奨）", SuggestRatio(area));
    SetDlgItemText(IDC_IMPORT_PROMPT, prompt);
    // Leaving step 2 also freezes the rectangle, as OnLButtonDown ignores clicks in any other
    // step.
    m_nStep = 3;
}

void CElevationImportDlg::StepRatio()
{
    if (!UpdateData(TRUE))
        return;
    const Area area = CurrentArea();
    long long ow = 0, oh = 0;
    const OutputCheck check = CheckOutput(area, m_nRatio, ow, oh);
    if (check == OutputCheck::badRatio)
        return;
    // Too much output goes back to the area step with the old rectangle kept: the user can drag a
    // smaller one, or press OK again and give a higher ratio. A bad ratio stays in this step.
    if (check == OutputCheck::tooLarge) {
        SetDlgItemText(IDC_IMPORT_PROMPT, kAreaPrompt);
        GetDlgItem(IDC_IMPORT_RATIO)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_IMPORT_RATIO_LABEL)->ShowWindow(SW_HIDE);
        m_nStep = 2;
        return;
    }
    CFileTileSource source(std::vector<CString>(m_tileFiles, m_tileFiles + 100));
    std::vector<short> out;
    int w = 0, h = 0;
    {
        CWaitCursor wait;
        if (!ReadArea(source, CurrentLayout(), area, m_nRatio, out, w, h))
            return;
        // The handler gets a pointer into the local vector, so it has to take what it needs before
        // it returns.
        if (m_onResult)
            m_onResult(w, h, out.data());
    }
    EndDialog(IDOK);
}

void CElevationImportDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_nStep < 2 || !m_previewMap.GetHbmp())
        return;
    CRect r = m_rcArea;
    r.NormalizeRect();
    // The outline is drawn first and its four edges are then cut out of the clip region, so the
    // bitmap copied afterwards fills everything around them without covering the lines. Clip
    // rectangles exclude their right and bottom sides, hence each + 1.
    if (r.Width() > 0 && r.Height() > 0) {
        CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
        CPen* old = dc.SelectObject(&dotted);
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right, r.top);
        dc.LineTo(r.right, r.bottom);
        dc.LineTo(r.left, r.bottom);
        dc.LineTo(r.left, r.top);
        dc.SelectObject(old);
        dc.ExcludeClipRect(r.left, r.top, r.right + 1, r.top + 1);
        dc.ExcludeClipRect(r.left, r.bottom, r.right + 1, r.bottom + 1);
        dc.ExcludeClipRect(r.left, r.top, r.left + 1, r.bottom + 1);
        dc.ExcludeClipRect(r.right, r.top, r.right + 1, r.bottom + 1);
    }
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    // The bitmap belongs to the preview map; it is only selected for the copy and put back before
    // the memory DC goes away.
    HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_previewMap.GetHbmp());
    const CPoint o = PreviewOrigin();
    dc.BitBlt(o.x, o.y, m_nPreviewWidth, m_nPreviewHeight, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.GetSafeHdc(), old);
}
