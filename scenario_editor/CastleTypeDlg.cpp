/*
 * Lets the user choose the pictures of a castle type and place its markers, with m_values holding
 * the choices. OnInitDialog loads the standard pictures, fills the combos and shows the stored
 * values; the handlers then change m_values and redraw the picture concerned. Many of them call
 * Exchange first, so that m_iconColour, m_mode and the radii are taken from the controls. A drag
 * runs from OnLButtonDown through OnMouseMove to EndDrag and changes the offset pair that belongs
 * to m_mode. The click area lives in its own child window and returns to m_values only in OnOK.
 */
#include "CastleTypeDlg.h"

#include "CtrlDulMap.h"
#include "DrawSmallNumber.h"
#include "ScenwrightDoc.h"

#include <algorithm>
#include <vector>

using namespace Scenwright;
using ZoBmp::CControlBmp;

namespace {

// The mode radios in their order (modes 0-7).
const UINT kModeIds[8] = {1129, 1133, 1134, 1130, 1131, 1137, 1132, 1136};
// The order must match m_infoPictures, because the combo index is also the picture index. Named
// images follow from index 4.
const char* const kInfoNames[4] = {"天守閣", "中国風", "欧風", "現代風"};
// One index serves the tab, its battle picture and its entry in m_values.background, so all three
// must keep this order.
const char* const kSeasonNames[CASTLE_BACKGROUND_COUNT] = {"野戦（春）", "野戦（夏）", "野戦（秋）", "野戦（冬）",
                                                            "海戦"};

// A rectangle of a 24-bit board in one colour, clipped to the board.
void FillBoard(CControlBmp& board, const PreviewFill& f)
{
    // Right and bottom are exclusive. A rectangle wholly outside the board leaves an empty range,
    // so nothing is written.
    const int left = std::max<int>(0, f.rect.left), right = std::min<int>(board.GetWidth(), f.rect.right);
    const int top = std::max<int>(0, f.rect.top), bottom = std::min<int>(board.GetHeight(), f.rect.bottom);
    for (int y = top; y < bottom; ++y) {
        // Rows lie bottom-up in memory, so each line further down is one row width back from the
        // top-left pointer. The bytes of a pixel are in the order blue, green, red.
        BYTE* row = board.GetBufferTopLeftPtr() - static_cast<ptrdiff_t>(y) * board.GetWidthBytes();
        for (int x = left; x < right; ++x) {
            row[3 * x] = GetBValue(f.color);
            row[3 * x + 1] = GetGValue(f.color);
            row[3 * x + 2] = GetRValue(f.color);
        }
    }
}

void DrawArc(CControlBmp& ring, const RingArc& arc)
{
    // An arc with an empty rectangle is skipped.
    if (arc.rect.right > arc.rect.left)
        ring.DrawThickArc(arc.rect, arc.start, arc.end, 5, false, false);
}

// A text in black, then in front its own colour at (dx, dy) from it.
void ShadowedText(CControlBmp& board, const char* text, RECT rect, CFont& font, UINT format, COLORREF front,
                  int dx, int dy)
{
    RECT r = rect;
    board.DrawTextA(text, &r, RGB(0, 0, 0), &font, format);
    r = rect;
    ::OffsetRect(&r, dx, dy);
    board.DrawTextA(text, &r, front, &font, format);
}

RECT Moved(RECT r, int dx, int dy)
{
    ::OffsetRect(&r, dx, dy);
    return r;
}

}  // namespace

// The mode radios need two ranges because 1135, between them, is the hint text and not a radio.
BEGIN_MESSAGE_MAP(CCastleTypeDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_INFO_COMBO, OnInfoSelect)
    ON_CBN_SELCHANGE(IDC_ICON_COMBO, OnSelectIcon)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOUR_FIRST, IDC_COLOUR_LAST, OnColour)
    ON_NOTIFY(TCN_SELCHANGE, IDC_SEASON_TAB, OnSeasonChange)
    ON_CBN_SELCHANGE(IDC_BACKGROUND_COMBO, OnBackgroundSelect)
    ON_EN_KILLFOCUS(IDC_SIEGE_RADIUS, OnRadiusKillFocus)
    ON_EN_KILLFOCUS(IDC_BLOCKADE_RADIUS, OnRadiusKillFocus)
    ON_CONTROL_RANGE(BN_CLICKED, 1129, 1134, OnMode)
    ON_CONTROL_RANGE(BN_CLICKED, 1136, 1137, OnMode)
    ON_BN_CLICKED(IDC_RESET, OnReset)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CCastleTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKGROUND_COMBO, m_backgroundCombo);
    DDX_Control(pDX, IDC_BACKGROUND_PICTURE, m_backgroundPicture);
    DDX_Control(pDX, IDC_ICON_COMBO, m_iconCombo);
    DDX_Control(pDX, IDC_PREVIEW, m_preview);
    DDX_Control(pDX, IDC_INFO_PICTURE, m_infoPicture);
    DDX_Control(pDX, IDC_INFO_COMBO, m_infoCombo);
    DDX_Control(pDX, IDC_SEASON_TAB, m_seasonTab);
    DDX_Text(pDX, IDC_TYPE_TITLE, m_title);
    // The colour and the mode are transferred before the radii. A radius that fails its check ends
    // the pass, but by then both radio groups have been read.
    DDX_Radio(pDX, IDC_COLOUR_FIRST, m_iconColour);
    DDX_Radio(pDX, IDC_MODE_FIRST, m_mode);
    DDX_Text(pDX, IDC_SIEGE_RADIUS, m_values.siegeRadius);
    // Each range check must directly follow its own DDX_Text, since MFC returns the focus to the
    // edit handled last.
    DDV_MinMaxInt(pDX, m_values.siegeRadius, 1, 50);
    DDX_Text(pDX, IDC_BLOCKADE_RADIUS, m_values.blockadeRadius);
    DDV_MinMaxInt(pDX, m_values.blockadeRadius, 1, 50);
}

// Reads the controls into the members and returns false when a value is rejected, after MFC has
// shown its message. The flag is set around the whole pass because that message takes the focus
// from the edit and so triggers OnRadiusKillFocus.
bool CCastleTypeDlg::Exchange()
{
    m_exchanging = true;
    const bool ok = UpdateData(TRUE) != FALSE;
    m_exchanging = false;
    return ok;
}

// The count is clamped to the size of the image table, so loops up to it stay inside the table.
// Without a document or map it is 0.
int CCastleTypeDlg::NamedImageCount() const
{
    const ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    return map ? std::clamp(map->m_ImageCount, 0, static_cast<int>(ZoDulMap::DULMAP_MAX_IMAGES)) : 0;
}

// The index check also protects the map pointer: without a map the count is 0, so each index is
// refused before Map() is used.
const CControlBmp* CCastleTypeDlg::NamedImage(int index) const
{
    if (index < 0 || index >= NamedImageCount())
        return nullptr;
    return &m_pDoc->Map()->m_Image[index];
}

// The returned handle belongs to work, so work must stay alive and unchanged for as long as a
// control shows the bitmap. That is why the dialog keeps separate work images for the information
// and battle pictures.
HBITMAP CCastleTypeDlg::CopyNamedImage(int index, CControlBmp& work) const
{
    // A named image the map does not have shows nothing.
    const CControlBmp* named = NamedImage(index);
    if (!named || !work.Duplicate(named))
        work.FreeBitmap();
    return work.GetHbmp();
}

bool CCastleTypeDlg::CreateRingImage(CControlBmp& ring)
{
    RGBQUAD palette[256] = {};
    palette[1].rgbRed = 255;
    palette[1].rgbGreen = 50;
    palette[1].rgbBlue = 50;
    return ring.CreateBitmap(RING_IMAGE_SIZE, RING_IMAGE_SIZE, 8, 256, palette);
}

BOOL CCastleTypeDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches the control members to their windows. The
    // combos and the tab cannot be filled before this.
    CDialog::OnInitDialog();
    m_cancelled = false;
    GetDlgItem(IDC_HINT)->ShowWindow(SW_HIDE);
    CreateRingImage(m_ring);
    m_board.CreateBitmap(PREVIEW_WIDTH, PREVIEW_HEIGHT, 24, 0, nullptr);

    // Without the picture folder the standard pictures stay empty.
    m_pictures.FindFolder();
    m_pictures.LoadShiro(m_infoPictures[0]);
    m_pictures.LoadChina(m_infoPictures[1]);
    m_pictures.LoadEurope(m_infoPictures[2]);
    m_pictures.LoadGendai(m_infoPictures[3]);
    m_pictures.LoadYasenSpring(m_battlePictures[0]);
    m_pictures.LoadYasenSummer(m_battlePictures[1]);
    m_pictures.LoadYasenAutumn(m_battlePictures[2]);
    m_pictures.LoadYasenWinter(m_battlePictures[3]);
    m_pictures.LoadKaisenBackGround(m_battlePictures[4]);

    for (int i = 0; i < CASTLE_BACKGROUND_COUNT; ++i)
        m_seasonTab.InsertItem(i, kSeasonNames[i]);

    const ZoDulMap::CCtrlDulMap* map = m_pDoc ? m_pDoc->Map() : nullptr;
    for (const char* name : kInfoNames)
        m_infoCombo.AddString(name);
    // A null map is never dereferenced here, because the count is then 0 and the loop does not
    // run.
    for (int i = 0; i < NamedImageCount(); ++i)
        m_infoCombo.AddString(map->m_ImageId[i]);
    m_infoCombo.SetCurSel(m_values.info);
    ShowInfoImage();

    m_iconCombo.AddString("標準");
    for (int i = 0; i < NamedImageCount(); ++i)
        m_iconCombo.AddString(map->m_ImageId[i]);
    // Item 0 is the standard icon and item n is named image n - 1. The choice is stored per clan
    // colour, so the colour selects which entry is shown.
    m_iconCombo.SetCurSel(m_values.icon[std::clamp(m_iconColour, 0, CASTLE_COLOUR_COUNT - 1)]);
    DrawPreview();

    m_backgroundCombo.AddString("標準");
    for (int i = 0; i < NamedImageCount(); ++i)
        m_backgroundCombo.AddString(map->m_ImageId[i]);
    // GetCurSel gives -1 when no tab is selected; the first season is used then.
    m_backgroundCombo.SetCurSel(m_values.background[std::max(0, m_seasonTab.GetCurSel())]);
    ShowBattleImage();

    CRect r;
    m_preview.GetWindowRect(&r);
    ScreenToClient(&r);
    m_previewCentre = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const CPoint c = m_previewCentre;
    m_clickArea.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), this, IDC_CLICK_AREA);
    // Above the preview, which would otherwise paint over it.
    m_clickArea.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_clickArea.SetBlinkColor(RGB(255, 224, 224), RGB(192, 144, 144), 300);
    m_clickArea.SetLimitRect(CRect(c.x - MARKER_OFFSET_LIMIT, c.y - MARKER_OFFSET_LIMIT, c.x + MARKER_OFFSET_LIMIT,
                                   c.y + MARKER_OFFSET_LIMIT));
    // The four offsets are left, top, right and bottom relative to the preview's centre. With the
    // centre at x = 300, a left offset of -20 puts the edge at 280. OnOK does the reverse.
    const short* a = m_values.offsets + OFFSET_CLICK_AREA;
    m_clickArea.SetRect(CRect(a[0] + c.x, a[1] + c.y, a[2] + c.x, a[3] + c.y));

    // Set last, because OnColour ignores clicks until the combos and the preview are ready.
    m_initialised = true;
    return TRUE;
}

void CCastleTypeDlg::ShowInfoImage()
{
    const int choice = m_values.info;
    // Choices 0 to 3 are the standard pictures and later ones are named images, so choice 6 shows
    // named image 2. A choice of -1 finds no image and leaves the picture empty.
    const bool standard = choice >= 0 && choice < 4;
    m_infoPicture.SetBitmap(standard ? m_infoPictures[choice].GetHbmp() : CopyNamedImage(choice - 4, m_infoWork));
}

void CCastleTypeDlg::ShowBattleImage()
{
    const int tab = std::clamp(m_seasonTab.GetCurSel(), 0, CASTLE_BACKGROUND_COUNT - 1);
    const int choice = m_values.background[tab];
    // Background 0 is the season's standard picture, and a positive choice n is named image n - 1.
    m_backgroundPicture.SetBitmap(choice > 0 ? CopyNamedImage(choice - 1, m_battleWork)
                                             : m_battlePictures[tab].GetHbmp());
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Paints from back to front, so each step may cover the ones before it and their order decides
// what stays visible. It uses only its arguments, so it needs no open dialog.
void CCastleTypeDlg::DrawPreviewOn(CControlBmp& board, CControlBmp& ring, const CastleTypeChoices& v, int colour,
                                   const CControlBmp* namedIcon)
{
    // The coordinates below are fixed for this board size and the fills write three bytes per
    // pixel. A board of another format, or one that could not be created, is left untouched.
    if (board.GetBitCount() != 24 || board.GetWidth() != PREVIEW_WIDTH || board.GetHeight() != PREVIEW_HEIGHT)
        return;
    const short* o = v.offsets;
    // 1. The ground and the guide cross.
    for (const PreviewFill& f : PreviewGroundFills())
        FillBoard(board, f);
    // 2. The icon: the named image at half size, its top-left pixel's colour
    // transparent, or the standard bevelled square.
    const int ix = o[OFFSET_ICON], iy = o[OFFSET_ICON + 1];
    // Named images of another depth fall back to the standard square, as a missing one does.
    if (namedIcon && namedIcon->GetBitCount() == 8) {
        CControlBmp icon;
        if (icon.Duplicate(namedIcon)) {
            RGBQUAD palette[256] = {};
            const int entries = icon.GetPallet(palette);
            const int corner = icon.GetBufferTopLeftPtr()[0];
            // The corner pixel is a palette index, so it is checked against the number of entries
            // before its colour is looked up.
            if (corner < entries)
                icon.SetTransparentColor(CControlBmp::RGBQUADtoCOLORREF(palette[corner]));
            // A quarter of the full size is half of the reduced size, which centres the icon. An
            // icon 64 pixels wide is drawn 32 wide, starting 16 left of the centre point.
            board.Impose8BitBmpWithCompress(&icon, PREVIEW_CENTRE_X + ix - icon.GetWidth() / 4,
                                            PREVIEW_CENTRE_Y + iy - icon.GetHeight() / 4);
        }
    } else {
        for (const PreviewFill& f : CastleIconFills(CastleIconColour(colour), ix, iy))
            FillBoard(board, f);
    }
    // 3. The siege circle, centred on its offset; 4. the water-blockade ring
    // around the castle's point.
    const int half = RING_IMAGE_SIZE / 4;   // the ring image's centre at half size
    if (ring.GetBitCount() == 8) {
        // One work image serves both circles. It is cleared again before the blockade ring, or the
        // siege circle would be pasted a second time without its offset.
        ring.ClearBuffer();
        ring.SetDrawColor(1);
        DrawArc(ring, SiegeCircleArc(v.siegeRadius));
        board.Impose8BitBmpWithCompress(&ring, PREVIEW_CENTRE_X - half + o[OFFSET_SIEGE_CIRCLE],
                                        PREVIEW_CENTRE_Y - half + o[OFFSET_SIEGE_CIRCLE + 1]);
        ring.ClearBuffer();
        for (const RingArc& arc : BlockadeRingArcs(v.blockadeRadius))
            DrawArc(ring, arc);
        board.Impose8BitBmpWithCompress(&ring, PREVIEW_CENTRE_X - half, PREVIEW_CENTRE_Y - half);
    }
    // 5-8. The counts and names.
    const COLORREF white = RGB(255, 255, 255);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    const UINT middle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    CFont font;
    font.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    ShadowedText(board, "20", Moved({124, 79, 140, 95}, o[OFFSET_SIEGE_TROOPS], o[OFFSET_SIEGE_TROOPS + 1]), font,
                 middle, white, -1, -1);
    ShadowedText(board, "20", Moved({97, 75, 117, 95}, o[OFFSET_GARRISON] + 2, o[OFFSET_GARRISON + 1] + 4), font,
                 middle, white, -1, -1);
    // Both names share this rectangle: the clan name sits at its bottom and the castle name at its
    // top, each moved by its own offset.
    const RECT names = {27, 61, 187, 109};
    ShadowedText(board, "大名家名", Moved(names, o[OFFSET_CLAN_NAME] + 1, o[OFFSET_CLAN_NAME + 1]), font,
                 DT_BOTTOM | DT_CENTER | DT_SINGLELINE, RGB(180, 220, 200), -1, -1);
    CFont large;
    large.CreateFont(16, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    ShadowedText(board, "城名", Moved(names, o[OFFSET_CASTLE_NAME], o[OFFSET_CASTLE_NAME + 1]), large,
                 DT_TOP | DT_CENTER | DT_SINGLELINE, white, -1, -1);
    // 9. The war ships and their count, which ends at the glyph's right edge.
    const int gx = 87 + o[OFFSET_SHIPS], gy = 77 + o[OFFSET_SHIPS + 1];
    for (const PreviewFill& f : ShipGlyphFills(gx, gy))
        FillBoard(board, f);
    std::vector<BYTE> cells;
    // This call only supplies the width for right alignment. If the number is 15 pixels wide, it
    // starts at gx - 5 and ends at gx + 10.
    const int width = CDrawSmallNumber::Render(100, cells);
    CDC dc;
    if (dc.CreateCompatibleDC(nullptr)) {
        // A bitmap can be selected into only one device context at a time, so the old one is put
        // back before the board is used elsewhere.
        HGDIOBJ old = ::SelectObject(dc.m_hDC, board.GetHbmp());
        CDrawSmallNumber number;
        number.DrawNumber(dc, CPoint(gx + 10 - width, gy + 7), 100);
        ::SelectObject(dc.m_hDC, old);
    }
    ::GdiFlush();
}

void CCastleTypeDlg::DrawPreview()
{
    const int colour = std::clamp(m_iconColour, 0, CASTLE_COLOUR_COUNT - 1);
    // Icon choice 0 becomes index -1, for which NamedImage returns null, and that selects the
    // standard icon.
    DrawPreviewOn(m_board, m_ring, m_values, colour, NamedImage(m_values.icon[colour] - 1));
    m_preview.SetBitmap(m_board.GetHbmp());
    // The static control may be given the same bitmap handle as before, so the repaint is
    // requested explicitly. Leaving the background unerased avoids flicker while dragging.
    m_preview.Invalidate(FALSE);
    m_preview.UpdateWindow();
}

void CCastleTypeDlg::OnInfoSelect()
{
    Exchange();
    m_values.info = m_infoCombo.GetCurSel();
    ShowInfoImage();
}

void CCastleTypeDlg::OnSelectIcon()
{
    // Brings m_iconColour up to date, since the choice is stored under that colour.
    Exchange();
    const int colour = std::clamp(m_iconColour, 0, CASTLE_COLOUR_COUNT - 1);
    const int n = m_iconCombo.GetCurSel();
    const CControlBmp* named = NamedImage(n - 1);
    // Only the standard icon or an 8-bit named image is accepted. On refusal m_values stays as it
    // was and the combo returns to the stored choice.
    if (n == 0 || (named && named->GetBitCount() == 8)) {
        m_values.icon[colour] = n;
        DrawPreview();
        return;
    }
    AfxMessageBox("城アイコンには256色画像しか指定できません", MB_OK);
    m_iconCombo.SetCurSel(m_values.icon[colour]);
}

void CCastleTypeDlg::OnColour(UINT)
{
    if (!m_initialised)
        return;
    Exchange();
    m_iconCombo.SetCurSel(m_values.icon[std::clamp(m_iconColour, 0, CASTLE_COLOUR_COUNT - 1)]);
    DrawPreview();
}

void CCastleTypeDlg::OnSeasonChange(NMHDR*, LRESULT* result)
{
    // Nothing has to be saved for the tab being left, because OnBackgroundSelect stores a choice
    // as soon as it is made.
    const int tab = std::clamp(m_seasonTab.GetCurSel(), 0, CASTLE_BACKGROUND_COUNT - 1);
    m_backgroundCombo.SetCurSel(m_values.background[tab]);
    ShowBattleImage();
    *result = 0;
}

void CCastleTypeDlg::OnBackgroundSelect()
{
    Exchange();
    const int tab = std::clamp(m_seasonTab.GetCurSel(), 0, CASTLE_BACKGROUND_COUNT - 1);
    // No selection (-1) is stored as 0, the standard picture.
    m_values.background[tab] = std::max(0, m_backgroundCombo.GetCurSel());
    ShowBattleImage();
}

void CCastleTypeDlg::OnRadiusKillFocus()
{
    // Checked only when the author moves on to another control of this
    // dialog: not while a message box, another program or the closing
    // dialog takes the focus, nor on the way to Cancel.
    const HWND to = ::GetFocus();
    if (m_exchanging || m_cancelled || to == nullptr || !::IsChild(m_hWnd, to) || ::GetDlgCtrlID(to) == IDCANCEL)
        return;
    Exchange();
    DrawPreview();
}

void CCastleTypeDlg::OnMode(UINT id)
{
    // Moves the clicked radio into m_mode, which the mouse handlers use to find the marker to
    // drag.
    Exchange();
    GetDlgItem(IDC_HINT)->ShowWindow(SW_SHOW);
    m_clickArea.ShowWindow(id == IDC_CLICK_AREA_MODE ? SW_SHOW : SW_HIDE);
}

void CCastleTypeDlg::OnReset()
{
    // Only the siege circle goes back to its default position; the other markers keep their
    // offsets.
    m_values.offsets[OFFSET_SIEGE_CIRCLE] = 0;
    m_values.offsets[OFFSET_SIEGE_CIRCLE + 1] = 0;
    DrawPreview();
}

void CCastleTypeDlg::OnLButtonDown(UINT, CPoint point)
{
    const int index = MarkerOffsetIndex(m_mode);
    // A negative index means that the current mode has no marker to drag.
    if (index < 0)
        return;
    // The start point and start offset stay fixed for the whole drag. Each move is computed from
    // them, so rounding or limiting in one step does not build up in the next.
    m_dragPoint = point;
    m_dragOffset = CPoint(m_values.offsets[index], m_values.offsets[index + 1]);
    // Capture keeps the mouse messages coming when the pointer leaves the dialog.
    SetCapture();
    m_dragging = true;
}

void CCastleTypeDlg::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging)
        return;
    // The button may have been released without this window receiving the message, so a move with
    // the button up also ends the drag.
    if (!(flags & MK_LBUTTON)) {
        EndDrag();
        return;
    }
    const int index = MarkerOffsetIndex(m_mode);
    if (index < 0)
        return;
    // With a start offset of 5 and a move from x = 100 to 112, DraggedMarkerOffset receives 5 and
    // 12.
    m_values.offsets[index] = static_cast<short>(DraggedMarkerOffset(m_dragOffset.x, point.x - m_dragPoint.x));
    m_values.offsets[index + 1] = static_cast<short>(DraggedMarkerOffset(m_dragOffset.y, point.y - m_dragPoint.y));
    DrawPreview();
}

void CCastleTypeDlg::OnLButtonUp(UINT, CPoint)
{
    if (m_dragging)
        EndDrag();
}

void CCastleTypeDlg::EndDrag()
{
    m_dragging = false;
    // Capture is released only if this window still holds it, so another window's capture is not
    // disturbed.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CCastleTypeDlg::OnOK()
{
    // The click area relative to the preview's centre where it is now.
    CRect r, area;
    m_preview.GetWindowRect(&r);
    ScreenToClient(&r);
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    m_clickArea.GetRect(&area);
    short* a = m_values.offsets + OFFSET_CLICK_AREA;
    a[0] = static_cast<short>(area.left - c.x);
    a[1] = static_cast<short>(area.top - c.y);
    a[2] = static_cast<short>(area.right - c.x);
    a[3] = static_cast<short>(area.bottom - c.y);
    // The base class validates the edits once more and keeps the dialog open when a radius is out
    // of range. The flag must therefore be cleared afterwards, or later focus changes would go
    // unchecked.
    m_exchanging = true;
    CDialog::OnOK();
    m_exchanging = false;
}

void CCastleTypeDlg::OnCancel()
{
    // Set before the base class closes the dialog, because closing can take the focus from a
    // radius edit.
    m_cancelled = true;
    CDialog::OnCancel();
}
