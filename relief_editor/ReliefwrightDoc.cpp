/*
 * Holds one relief grid with its zoom, drawing-aid picture and a single undo step, and carries out
 * the editing commands on it. A transform checks its sizes, runs through RunUndoable and ends in
 * GridChanged, which refreshes the views and marks the document modified. RunUndoable moves the
 * current grid into the undo slot, so the operation has to build its result in another buffer. A
 * pen stroke makes that copy once in BeginStroke, after which ApplyPen edits the grid in place and
 * updates only the affected part of the display copy.
 */
#include "ReliefwrightDoc.h"

#include "AfxMemFile.h"
#include "FileUtil.h"
#include "ReliefwrightRes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

using Zo3dMap::CCtrlElvMap;

namespace {

const char kTooLarge[] = "サイズが大きすぎます";
const char kCannotOpen[] = "ファイルをオープンできません";
const char kBadBlock[] = "標高データファイル(.elv)の内容が異常です";

// The zoom ladder from the closest view to the farthest: (divisor, multiplier).
const int kZoomLadder[][2] = {{1, 10}, {1, 5}, {1, 2}, {1, 1}, {2, 1}, {5, 1}, {10, 1}, {20, 1}};

struct ZoomCommand {
    UINT id;
    int divisor;
    int multiplier;
};
// Menu ids with the zoom each selects; command handling and menu check marks both search this
// table, so a new zoom command needs an entry here.
const ZoomCommand kZoomCommands[] = {
    {32773, 1, 1}, {32774, 2, 1}, {32775, 5, 1}, {32776, 10, 1},
    {32799, 20, 1}, {32778, 1, 2}, {32780, 1, 5}, {32781, 1, 10},
};

// Brush masks, rows from the top; 'x' covers the cell.
const char* const kMask0[] = {"x"};
// Each row has as many characters as the mask has rows, and the sides are odd so that a brush has
// a centre cell.
const char* const kMask1[] = {".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."};
const char* const kMask2[] = {"...xxx...", ".xxxxxxx.", ".xxxxxxx.", "xxxxxxxxx", "xxxxxxxxx",
                              "xxxxxxxxx", ".xxxxxxx.", ".xxxxxxx.", "...xxx..."};
const char* const kMask3[] = {".....xxxxx.....", "...xxxxxxxxx...", "..xxxxxxxxxxx..",
                              ".xxxxxxxxxxxxx.", ".xxxxxxxxxxxxx.", "xxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxx",
                              "xxxxxxxxxxxxxxx", ".xxxxxxxxxxxxx.", ".xxxxxxxxxxxxx.",
                              "..xxxxxxxxxxx..", "...xxxxxxxxx...", ".....xxxxx....."};
const char* const* const kMasks[] = {kMask0, kMask1, kMask2, kMask3};
// Same index as kMasks. ApplyPen reads mask[j][i] up to this side without another check, so both
// tables must change together.
const int kBrushSide[] = {1, 5, 9, 15};

short ToSample(long long v)
{
    return static_cast<short>(std::clamp<long long>(v, -32768, 32767));
}

bool TooLargeSides(double w, double h)
{
    // Written as negated comparisons so that a NaN size also counts as too large.
    return !(w <= CReliefwrightDoc::kMaxSide) || !(h <= CReliefwrightDoc::kMaxSide);
}

}  // namespace

IMPLEMENT_DYNCREATE(CReliefwrightDoc, CDocument)

BEGIN_MESSAGE_MAP(CReliefwrightDoc, CDocument)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND_RANGE(ID_ZOOM_1, ID_ZOOM_1_10, OnZoomCommand)
    ON_COMMAND_RANGE(ID_ZOOM_X2, ID_ZOOM_X2, OnZoomCommand)
    ON_COMMAND_RANGE(ID_ZOOM_X5, ID_ZOOM_X10, OnZoomCommand)
    ON_COMMAND_RANGE(ID_ZOOM_1_20, ID_ZOOM_1_20, OnZoomCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_1, ID_ZOOM_1_10, OnUpdateZoomCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_X2, ID_ZOOM_X2, OnUpdateZoomCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_X5, ID_ZOOM_X10, OnUpdateZoomCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ZOOM_1_20, ID_ZOOM_1_20, OnUpdateZoomCommand)
#ifdef ZO_WINDOWS
    ON_COMMAND(ID_TRANS_BARREL, OnTransBarrel)
    ON_COMMAND(ID_TRANS_ROTATE, OnTransRotate)
    ON_COMMAND(ID_TRANS_SCALE, OnTransScale)
    ON_COMMAND(ID_TRANS_CANVAS, OnTransCanvas)
    ON_COMMAND(ID_TRANS_SECTOR, OnTransSector)
    ON_COMMAND(ID_DISPLAY_SETTINGS, OnDisplaySettings)
    ON_COMMAND(ID_EXPORT_3DJ, OnExport3dj)
    ON_COMMAND(ID_IMPORT_3DJ, OnImport3dj)
    ON_COMMAND(ID_EXPORT_HGT, OnExportHgt)
    ON_COMMAND(ID_TRANS_CLIP, OnTransClip)
    ON_UPDATE_COMMAND_UI(ID_TRANS_CLIP, OnUpdateTransClip)
#endif
END_MESSAGE_MAP()

CReliefwrightDoc::CReliefwrightDoc()
    : m_bUntouched(1),
      m_nZoomDiv(1),
      m_nZoomMul(1),
      m_bRelief(true),
      m_bTexture(true),
      m_pUndo(nullptr),
      m_nUndoWidth(0),
      m_nUndoHeight(0),
      m_nUndoStride(0),
      m_nUndoRows(0),
      m_bUndoModified(FALSE),
      m_hOverlay(nullptr),
      m_bOverlayShown(false),
      m_nOverlayX(0),
      m_nOverlayY(0)
{
}

CReliefwrightDoc::~CReliefwrightDoc()
{
    // The slot owns its grid: whatever operation filled it left the map with a different buffer.
    delete[] m_pUndo;
#ifdef ZO_WINDOWS
    // The document owns the picture handle; the map is only given it for drawing.
    if (m_hOverlay)
        DeleteObject(m_hOverlay);
#endif
}

// --- Document framework. ---------------------------------------------------------

BOOL CReliefwrightDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_ElvMap.CreateNewMap(640, 400);
    m_nZoomDiv = 1;
    m_ElvMap.ElevationDataModified();
    return TRUE;
}

void CReliefwrightDoc::Serialize(CArchive& ar)
{
    m_bUntouched = 0;
    if (ar.IsStoring()) {
        m_ElvMap.Serialize(ar);
        return;
    }
    try {
        m_ElvMap.Serialize(ar);   // throws on a damaged block, the map unchanged
    } catch (const CArchiveException& e) {
        // The framework shows no further message for a user exception, so the user is not told
        // twice about the same file.
        if (e.m_cause == CArchiveException::badSchema)
            AfxThrowUserException();   // the map has shown its message
        throw;
    }
    // The undo grid belongs to the map that was just replaced. It is dropped only here, after the
    // load succeeded, so a failed load keeps the undo step.
    delete[] DetachUndo().grid;
    m_nZoomDiv = 1;
    m_nZoomMul = 1;
    m_ElvMap.ElevationDataModified();
}

bool CReliefwrightDoc::SetImportedGrid(int width, int height, short* samples)
{
    try {
        m_ElvMap.SetElevationData(width, height, samples);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kTooLarge);
        return false;
    }
    m_nZoomDiv = 1;
    m_ElvMap.ElevationDataModified();
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr);
    return true;
}

BOOL CReliefwrightDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!CDocument::OnSaveDocument(lpszPathName))
        return FALSE;
    // The file now holds this grid, so the one kept for undo differs from it.
    if (m_pUndo)
        m_bUndoModified = TRUE;
    return TRUE;
}

// --- Undo. -------------------------------------------------------------------------

CReliefwrightDoc::UndoSlot CReliefwrightDoc::DetachUndo()
{
    UndoSlot slot{m_pUndo, m_nUndoWidth, m_nUndoHeight, m_nUndoStride, m_nUndoRows,
                  m_bUndoModified};
    // Ownership passes to the caller. Clearing the pointer keeps SaveUndo from deleting the grid
    // that was detached.
    m_pUndo = nullptr;
    return slot;
}

void CReliefwrightDoc::AttachUndo(const UndoSlot& slot)
{
    // Overwrites the pointer without freeing it, so the slot must not own a grid at this point.
    m_pUndo = slot.grid;
    m_nUndoWidth = slot.width;
    m_nUndoHeight = slot.height;
    m_nUndoStride = slot.stride;
    m_nUndoRows = slot.rows;
    m_bUndoModified = slot.modified;
}

// Takes over the map's buffer itself, not a copy. Map and slot share it until the operation
// installs a new buffer; writing to the map before that would also change the undo step.
void CReliefwrightDoc::SaveUndo()
{
    delete[] m_pUndo;
    m_pUndo = m_ElvMap.m_Elevation;
    m_nUndoWidth = m_ElvMap.m_Width;
    m_nUndoHeight = m_ElvMap.m_Height;
    m_nUndoStride = m_ElvMap.m_Stride;
    m_nUndoRows = m_ElvMap.m_Rows;
    // Remembered so that undoing back to a saved state also clears the modified flag.
    m_bUndoModified = IsModified();
}

void CReliefwrightDoc::PutUndoGridBack()
{
    // After an operation that failed early the map still holds the undo grid, and deleting it
    // would destroy the very buffer being restored.
    if (m_ElvMap.m_Elevation != m_pUndo)
        delete[] m_ElvMap.m_Elevation;
    m_ElvMap.m_Elevation = m_pUndo;
    m_ElvMap.m_Width = m_nUndoWidth;
    m_ElvMap.m_Height = m_nUndoHeight;
    m_ElvMap.m_Stride = m_nUndoStride;
    m_ElvMap.m_Rows = m_nUndoRows;
    // The stride counts samples of two bytes, so 640 samples make 1280 bytes.
    m_ElvMap.m_StrideBytes = m_nUndoStride * 2;
}

void CReliefwrightDoc::OnEditUndo()
{
    if (!m_pUndo)
        return;
    PutUndoGridBack();
    SetModifiedFlag(m_bUndoModified);
    // The map owns the grid again, so the slot lets go of it without a delete. The undone grid is
    // already freed, which is why there is no redo.
    m_pUndo = nullptr;
    m_ElvMap.ElevationDataModified();
    UpdateAllViews(nullptr);
}

// Runs op with the current grid kept as the undo step. op must put its result into a new buffer
// and leave the old one allocated, as the slot now owns it. Running out of memory restores both
// the map and the earlier undo step; success frees the earlier step, so there is one level of
// undo.
template <class Op>
bool CReliefwrightDoc::RunUndoable(Op op)
{
    CWaitCursor wait;
    // Set aside instead of freed, because a failed operation has to give this step back.
    const UndoSlot previous = DetachUndo();
    SaveUndo();
    try {
        op();
    } catch (const std::bad_alloc&) {
        // Every grid operation allocates before it replaces anything, so the
        // map still has the geometry of the grid just put in the slot.
        PutUndoGridBack();
        AttachUndo(previous);
        AfxMessageBox(kTooLarge);
        return false;
    }
    delete[] previous.grid;
    return true;
}

void CReliefwrightDoc::GridChanged()
{
    // Comes before the views are told, so that their repaint resamples the heights instead of
    // reusing the old picture.
    m_ElvMap.ElevationDataModified();
    UpdateAllViews(nullptr);
    SetModifiedFlag(TRUE);
}

bool CReliefwrightDoc::TooLarge(long long width, long long height)
{
    // Takes long long so that a caller can pass a computed size without narrowing it first.
    if (width <= kMaxSide && height <= kMaxSide)
        return false;
    AfxMessageBox(kTooLarge);
    return true;
}

// --- Zoom. -------------------------------------------------------------------------

void CReliefwrightDoc::SetZoom(int divisor, int multiplier)
{
    // Choosing the current zoom again returns here, which leaves a paste in progress alone.
    if (divisor == m_nZoomDiv && multiplier == m_nZoomMul)
        return;
    m_nZoomDiv = divisor;
    m_nZoomMul = multiplier;
    // Pastes end before the views update, so that none is drawn at the new zoom with a preview
    // made for the old one.
    EndPastesInViews();
    UpdateAllViews(nullptr);
}

void CReliefwrightDoc::StepZoom(int direction)
{
    const int n = static_cast<int>(std::size(kZoomLadder));
    // Index 3 is the 1:1 entry, the starting point if the current pair is not on the ladder.
    int i = 3;
    for (int k = 0; k < n; ++k) {
        if (kZoomLadder[k][0] == m_nZoomDiv && kZoomLadder[k][1] == m_nZoomMul)
            i = k;
    }
    // Negative steps magnify: from {1, 2} a step of -1 gives {1, 5}. At either end the index stays
    // put and SetZoom finds nothing to change.
    i = direction < 0 ? std::max(0, i - 1) : std::min(n - 1, i + 1);
    SetZoom(kZoomLadder[i][0], kZoomLadder[i][1]);
}

CSize CReliefwrightDoc::GetDisplaySize() const
{
    if (m_nZoomDiv == 1)
        return CSize(m_ElvMap.m_Width * m_nZoomMul, m_ElvMap.m_Height * m_nZoomMul);
    // Integer division drops a partial last pixel: 405 cells at divisor 2 give 202 pixels.
    return CSize(m_ElvMap.m_Width / m_nZoomDiv, m_ElvMap.m_Height / m_nZoomDiv);
}

bool CReliefwrightDoc::IsZoomCommand(UINT id)
{
    for (const ZoomCommand& z : kZoomCommands) {
        if (z.id == id)
            return true;
    }
    return false;
}

void CReliefwrightDoc::OnZoomCommand(UINT id)
{
    for (const ZoomCommand& z : kZoomCommands) {
        if (z.id == id)
            SetZoom(z.divisor, z.multiplier);
    }
}

void CReliefwrightDoc::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndo());
}

void CReliefwrightDoc::OnUpdateZoomCommand(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsZoomChecked(pCmdUI->m_nID) ? 1 : 0);
}

bool CReliefwrightDoc::IsZoomChecked(UINT id) const
{
    for (const ZoomCommand& z : kZoomCommands) {
        if (z.id != id)
            continue;
        // For a reduced view the divisor alone identifies the command; the multiplier matters only
        // at divisor 1.
        if (z.divisor != 1)
            return m_nZoomDiv == z.divisor;
        return m_nZoomDiv == 1 && m_nZoomMul == z.multiplier;
    }
    return false;
}

// --- Transforms. -------------------------------------------------------------------

bool CReliefwrightDoc::Barrel(double a, double b, double c)
{
    if (!HasMap())
        return false;
    if (!RunUndoable([&] { m_ElvMap.TransBarrel(a, b, c, false); }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::Rotate(int degrees)
{
    if (!HasMap())
        return false;
    double w, h;
    // The result size is worked out before RunUndoable, so a refused rotation leaves the grid and
    // the undo step untouched. The sizes are doubles and go through TooLargeSides.
    CCtrlElvMap::TransRotateSize(m_ElvMap.m_Width, m_ElvMap.m_Height, degrees, w, h);
    if (TooLargeSides(w, h)) {
        AfxMessageBox(kTooLarge);
        return false;
    }
    if (!RunUndoable([&] { m_ElvMap.TransRotate(degrees, false); }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::Scale(int width, int height)
{
    // The smallest result is one cell each way; anything less is refused without a message.
    if (!HasMap() || width < 1 || height < 1)
        return false;
    if (TooLarge(width, height))
        return false;
    if (!RunUndoable([&] { m_ElvMap.TransSize(width, height, false); }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::ChangeCanvas(int width, int height)
{
    if (width < 1 || height < 1)
        return false;
    if (TooLarge(width, height))
        return false;
    if (!RunUndoable([&] {
            // ChangeCanvasSize then works on the copy, while the original buffer stays intact in
            // the undo slot.
            m_ElvMap.CopyElevationDataToNewBuffer();
            if (m_ElvMap.m_Elevation)
                m_ElvMap.ChangeCanvasSize(width, height);
            else
                m_ElvMap.CreateNewMap(width, height);   // no grid yet: all sea
        }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::Sector(double degrees, double innerPercent)
{
    if (!HasMap())
        return false;
    double w, h;
    // As with rotation, the size of the bent map is checked before anything is saved or allocated
    // for it.
    CCtrlElvMap::TransSectorSize(m_ElvMap.m_Width, m_ElvMap.m_Height, degrees, innerPercent, w, h);
    if (TooLargeSides(w, h)) {
        AfxMessageBox(kTooLarge);
        return false;
    }
    if (!RunUndoable([&] { m_ElvMap.TransSector(degrees, innerPercent, false); }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::Sink(int amount, bool wholeArea, const CRect& selection, bool keepLand)
{
    if (!HasMap())
        return false;
    int x = 0, y = 0, w = m_ElvMap.m_Width, h = m_ElvMap.m_Height;
    if (!wholeArea) {
        CRect r = selection;
        r.NormalizeRect();
        x = r.left;
        y = r.top;
        // The selection's corners are inclusive, hence the + 1: columns 10 to 14 are 5 columns.
        // NormalizeRect comes first because the area may have been dragged up or to the left.
        w = r.right - r.left + 1;
        h = r.bottom - r.top + 1;
    }
    if (!RunUndoable([&] { m_ElvMap.TransSink(amount, x, y, w, h, keepLand, false); }))
        return false;
    GridChanged();
    return true;
}

bool CReliefwrightDoc::ClipToSelection(const CRect& selection)
{
    // Equal corners stand for no selection, so nothing is clipped and no undo step is made.
    if (selection.left == selection.right && selection.top == selection.bottom)
        return false;
    CRect r = selection;
    r.NormalizeRect();
    if (!RunUndoable([&] {
            m_ElvMap.CopyElevationDataToNewBuffer();
            m_ElvMap.ClipArea(r.left, r.top, r.right - r.left, r.bottom - r.top);
        }))
        return false;
    GridChanged();
    return true;
}

void CReliefwrightDoc::ApplyDisplaySettings()
{
    // Hiding the picture only detaches it from the map; the document keeps the handle and offset
    // for showing it again.
    if (m_bOverlayShown)
        m_ElvMap.SetOverlapBitmap(m_hOverlay, m_nOverlayX, m_nOverlayY);
    else
        m_ElvMap.SetOverlapBitmap(nullptr, 0, 0);
    m_ElvMap.ElevationDataModified();
    UpdateAllViews(nullptr);
}

// --- Drawing. ------------------------------------------------------------------------------

bool CReliefwrightDoc::RenderWindow(int x, int y, int w, int h, int dw, int dh)
{
    CCtrlElvMap& map = m_ElvMap;
    // The display copy already shows this window at this size, so scroll-free repaints cost
    // nothing. False tells the caller that nothing was redrawn.
    if (x == map.m_StretchX && y == map.m_StretchY && w == map.m_StretchW && h == map.m_StretchH &&
        dw == map.m_DispWidth && dh == map.m_DispHeight)
        return false;
    map.StretchElevationData(x, y, w, h, dw, dh);
    map.DrawAllMapOnBitmapBuffer(true, true, RGB(192, 192, 192), false);
    // Drawn last so that the picture lies on top of the relief.
    map.OverlapPictureOnBitmapBuffer();
    return true;
}

// --- Pen. ----------------------------------------------------------------------------

bool CReliefwrightDoc::BeginStroke()
{
    // One copy per stroke: all ApplyPen calls until the next BeginStroke write into it, and a
    // single undo takes the whole stroke back.
    return RunUndoable([&] { m_ElvMap.CopyElevationDataToNewBuffer(); });
}

// Applies the brush once, centred on cell (x, y), and returns the changed area in pixels of the
// render bitmap, or an empty rectangle if there is nothing to repaint. It writes straight into the
// grid, so BeginStroke has to come first for the change to be undoable.
CRect CReliefwrightDoc::ApplyPen(int x, int y, int content, int size, int amount, int target)
{
    CCtrlElvMap& map = m_ElvMap;
    const int W = map.m_Width, H = map.m_Height;
    if (!map.m_Elevation || size < 0 || size > 3 || content < 0 || content > 7)
        return CRect(0, 0, 0, 0);
    const int e = kBrushSide[size];
    const char* const* mask = kMasks[size];
    // For a brush of side 5 at x 100 this gives 98, so columns 98 to 102 are covered.
    const long long x0 = static_cast<long long>(x) - e / 2;
    const long long y0 = static_cast<long long>(y) - e / 2;

    // Smoothing and sharpening read the heights as they were before this
    // application, with coordinates clamped into the grid.
    const int side = e + 2;
    // The largest brush, 15, plus a border of one cell on each side for the neighbours.
    short block[17 * 17];
    if (content == 6 || content == 7) {
        for (int j = 0; j < side; ++j) {
            const long long gy = std::clamp<long long>(y0 - 1 + j, 0, H - 1);
            const short* row = map.m_Elevation + static_cast<size_t>(gy) * map.m_Stride;
            for (int i = 0; i < side; ++i)
                block[j * side + i] = row[std::clamp<long long>(x0 - 1 + i, 0, W - 1)];
        }
    }

    bool changed = false;
    const long long c = amount, t = target;
    for (int j = 0; j < e; ++j) {
        const long long gy = y0 + j;
        if (gy < 0 || gy >= H)
            continue;
        short* row = map.m_Elevation + static_cast<size_t>(gy) * map.m_Stride;
        for (int i = 0; i < e; ++i) {
            const long long gx = x0 + i;
            if (gx < 0 || gx >= W || mask[j][i] != 'x')
                continue;
            changed = true;
            long long s = row[gx];
            switch (content) {
            case 0: s = 1; break;
            case 1: s = 0; break;
            case 2: s = std::min<long long>(s + c, kPenCeiling); break;
            case 3:
                // Lowers land but never turns it into sea: height 3 with amount 5 stops at 1, and
                // heights below 1 stay as they are.
                if (s >= 1) {
                    s -= c;
                    if (s <= 0)
                        s = 1;
                }
                break;
            // Unlike content 3 this may reach sea level, and a height already below 0 comes up to
            // 0.
            case 4: s = std::max<long long>(s - c, 0); break;
            case 5:
                // Moves towards the target without passing it: with target 100 and amount 5, both
                // 97 and 103 end at 100. Coming from above, the floor of 1 applies, so 3 with
                // target 0 and amount 5 stops at 1.
                if (s < t) {
                    s = std::min<long long>(s + c, kPenCeiling);
                    if (s > t)
                        s = t;
                } else if (s >= 1) {
                    s = std::max<long long>(s - c, 1);
                    if (s < t)
                        s = t;
                }
                break;
            default: {
                // The + 1 skips the border, so centre is the old height of cell (gx, gy) and its
                // four neighbours are always inside block.
                const short* centre = &block[(j + 1) * side + (i + 1)];
                const long long up = centre[-side], down = centre[side];
                const long long left = centre[-1], right = centre[1];
                // Both sets of weights add up to the divisor, so flat ground keeps its height.
                // With centre 100 and neighbours 150, smoothing gives 10200 / 100 = 102 and
                // sharpening 19800 / 200 = 99.
                long long v = content == 6 ? (up + left + 96 * centre[0] + right + down) / 100
                                           : (204 * centre[0] - up - left - right - down) / 200;
                v = std::min<long long>(v, kPenCeiling);
                // Only land is changed, and it stays land.
                if (s >= 1)
                    s = std::max<long long>(v, 1);
                break;
            }
            }
            row[gx] = ToSample(s);
        }
    }
    if (!changed)
        return CRect(0, 0, 0, 0);
    if (x0 + e >= W || y0 + e >= H)
        map.FillGapOfElevationData();   // the last column or row changed

    // Refresh the display copy around the brush.
    long long left = std::max<long long>(0, x0 - 2), top = std::max<long long>(0, y0 - 2);
    // right and bottom are exclusive. With x0 98 and side 5 the range is 96 to 103, which takes in
    // cells around the brush whose picture may depend on the changed heights.
    long long right = std::min<long long>(left + e + 3, W);
    long long bottom = std::min<long long>(top + e + 3, H);
    if (map.m_StretchW < 1 || map.m_StretchH < 1 || map.m_DispWidth < 1 || map.m_DispHeight < 1)
        return CRect(0, 0, 0, 0);
    // Only the part inside the window now held by the display copy can be refreshed.
    left = std::max<long long>(left, map.m_StretchX);
    top = std::max<long long>(top, map.m_StretchY);
    right = std::min<long long>(right, static_cast<long long>(map.m_StretchX) + map.m_StretchW);
    bottom = std::min<long long>(bottom, static_cast<long long>(map.m_StretchY) + map.m_StretchH);
    if (left >= right || top >= bottom)
        return CRect(0, 0, 0, 0);
    const int m = m_nZoomMul, d = m_nZoomDiv;
    const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
    const int wx = map.m_StretchX, wy = map.m_StretchY;
    const int pw = width * m / d, ph = height * m / d;
    // Pixels count from the window's corner: with left 96, window start 80 and multiplier 10, L is
    // 160; right 104 makes R 239, the last pixel inside.
    const int L = static_cast<int>((left - wx) * m / d), T = static_cast<int>((top - wy) * m / d);
    const int R = static_cast<int>((right - wx) * m / d) - 1;
    const int B = static_cast<int>((bottom - wy) * m / d) - 1;
    // At divisor 20 an area 8 cells wide comes to 0 pixels.
    if (pw < 1 || ph < 1 || R < L || B < T) {
        // Too small to resample on its own: the next paint redoes the window.
        map.ElevationDataModified();
        return CRect(L - m, T - m, L + m + 1, T + m + 1);
    }
    // Resamples the area into a separate buffer that is released below. Its rows are pw + 1
    // samples long, one more than gets copied, so the copy must step by pw + 1.
    short* part = map.StretchElevationData(static_cast<int>(left), static_cast<int>(top), width,
                                           height, pw, ph, pw + 1, ph + 1, pw, ph);
    if (part && map.m_Stretched) {
        const int stride = map.m_StretchedStrideBytes / 2;
        // Limits the copy to the display buffer, whose right and bottom ends may cut the area
        // short.
        const int cols = std::min(pw, map.m_StretchedWidth - L);
        const int rows = std::min(ph, map.m_StretchedHeight - T);
        for (int r = 0; r < rows && cols > 0; ++r)
            std::memcpy(map.m_Stretched + static_cast<size_t>(T + r) * stride + L,
                        part + static_cast<size_t>(r) * (pw + 1), sizeof(short) * cols);
    }
    delete[] part;
    POINT corners[4] = {{L, T}, {L, B}, {R, B}, {R, T}};
    // Redraws just this rectangle from the patched heights; the picture then has to be laid over
    // it again, because the redraw covered it.
    map.DrawPolygonOnBitmapBuffer(corners, 4, 0, true, true, RGB(192, 192, 192), false);
    map.OverlapPictureOnBitmapBuffer(L, T, R - L + 1, B - T + 1);
    // Widened by one magnified cell on each side; the right and bottom edges are exclusive, hence
    // the + 1.
    return CRect(L - m, T - m, R + m + 1, B + m + 1);
}

// --- Paste. ----------------------------------------------------------------------------

bool CReliefwrightDoc::EnlargeForPaste(int w, int h)
{
    // Takes the larger side each way so the canvas never shrinks: a 700 x 300 block on a 640 x 400
    // grid gives 700 x 400.
    const int nw = std::max(m_ElvMap.m_Width, w), nh = std::max(m_ElvMap.m_Height, h);
    if (TooLarge(nw, nh))
        return false;
    return ChangeCanvas(nw, nh);
}

bool CReliefwrightDoc::ConfirmPaste(const short* samples, int w, int h, int px, int py, int mode)
{
    const int W = m_ElvMap.m_Width, H = m_ElvMap.m_Height;
    long long skip = 0, count = w, first = px;
    // Cuts the columns left of the grid: a block 10 wide at px -3 skips 3 samples and writes 7
    // from column 0.
    if (px < 0) {
        skip = -static_cast<long long>(px);
        count = w + static_cast<long long>(px);
        first = 0;
    }
    // Cuts the right side: 10 columns at 635 on a grid 640 wide leave 5.
    count = std::min<long long>(count, W - first);
    // Checked before RunUndoable, so a block lying entirely beside the grid neither uses up the
    // undo step nor marks the document modified.
    if (!samples || !(skip < w && count > 0))
        return false;
    if (!RunUndoable([&] { m_ElvMap.CopyElevationDataToNewBuffer(); }))
        return false;
    for (int i = 0; i < h; ++i) {
        const long long gy = static_cast<long long>(py) + i;
        if (gy < 0 || gy >= H)
            continue;
        const short* src = samples + static_cast<size_t>(i) * w + skip;
        short* dst = m_ElvMap.m_Elevation + static_cast<size_t>(gy) * m_ElvMap.m_Stride + first;
        for (long long k = 0; k < count; ++k) {
            const long long a = src[k];
            long long s = dst[k];
            // Overwriting copies negative samples too; in the other two modes a negative sample
            // leaves the cell unchanged.
            if (mode == 0) {
                s = a;
            } else if (a >= 0) {
                // Adding stops at 32767, and a cell below 0 takes the sample itself rather than a
                // sum. Subtracting stops at 0, so 30 minus 50 gives 0.
                if (mode == 1)
                    s = s >= 0 ? std::min<long long>(a + s, 32767) : a;
                else
                    s = a < s ? s - a : 0;
            }
            dst[k] = static_cast<short>(s);
        }
    }
    // The grid's last column or row may have been written, so the gap filling is renewed before
    // the display is marked stale.
    m_ElvMap.FillGapOfElevationData();
    m_ElvMap.ElevationDataModified();
    SetModifiedFlag(TRUE);
    return true;
}

// --- Files. ----------------------------------------------------------------------------

std::vector<BYTE> CReliefwrightDoc::HgtBytes() const
{
    const int W = m_ElvMap.m_Width, H = m_ElvMap.m_Height;
    std::vector<BYTE> out(static_cast<size_t>(W) * H * 2);
    BYTE* p = out.data();
    for (int y = 0; y < H; ++y) {
        const short* row = m_ElvMap.m_Elevation + static_cast<size_t>(y) * m_ElvMap.m_Stride;
        for (int x = 0; x < W; ++x) {
            // Stored high byte first, so 300 becomes 01 2C. Rows are packed without the padding
            // that the stride may add in memory.
            const WORD v = static_cast<WORD>(row[x]);
            *p++ = static_cast<BYTE>(v >> 8);
            *p++ = static_cast<BYTE>(v);
        }
    }
    return out;
}

bool CReliefwrightDoc::ExportHgt(const char* path)
{
    std::vector<BYTE> bytes;
    try {
        // The bytes are complete before the file is touched, so running out of memory leaves an
        // existing file as it was.
        bytes = HgtBytes();
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kTooLarge);
        return false;
    }
    if (!WriteFileSafely(path, bytes.data(), bytes.size())) {
        AfxMessageBox(kCannotOpen);
        return false;
    }
    return true;
}

bool CReliefwrightDoc::Export3dj(const char* path)
{
    // Compresses into memory first, so a failed compression does not disturb a file already at
    // path.
    CMemFile mem;
    bool compressed;
    {
        CArchive ar(&mem, CArchive::store, 4096);
        compressed = m_ElvMap.Save3djFile(ar, 90);
        // Closing flushes the archive's buffer into mem; the length read below would otherwise
        // miss the tail.
        ar.Close();
    }
    if (!compressed) {
        AfxMessageBox("圧縮に失敗しました");
        return false;
    }
    const size_t size = static_cast<size_t>(mem.GetLength());
    if (!WriteFileSafely(path, mem.GetBufferPtr(), size)) {
        AfxMessageBox(kCannotOpen);
        return false;
    }
    return true;
}

bool CReliefwrightDoc::Import3dj(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        AfxMessageBox(kCannotOpen);
        return false;
    }
    try {
        CArchive ar(&file, CArchive::load, 4096);
        m_ElvMap.Serialize(ar);
    } catch (const CArchiveException& e) {
        // The map has shown its own message for a damaged block; a block cut
        // short gets the same text here. The map is unchanged either way.
        if (e.m_cause != CArchiveException::badSchema)
            AfxMessageBox(kBadBlock);
        return false;
    }
    // Reached only after a complete load, so a failed import neither redraws the views nor marks
    // the document modified.
    GridChanged();
    return true;
}
