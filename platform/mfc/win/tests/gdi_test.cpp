/*
 * Drives GDI drawing, regions, palettes, the clipboard, menus and the file dialog through their
 * MFC-style classes, then checks the outcome by reading back pixels, handles and strings. The
 * drawing tests share a fixture that gives each test a new bitmap; they paint it white and probe
 * points on both sides of an edge, so an off-by-one shows. Narrow literals have to reach these
 * calls as CP932, because lengths are counted in its bytes. The clipboard and dialog tests act on
 * the real desktop session and so need an interactive one.
 */
#include "AfxWin.h"
#include "WinText.h"
#include "test_ids.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 64 x 32 screen-compatible memory DC with a bitmap selected.
class MemoryDcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CClientDC screen(CWnd::GetDesktopWindow());
        ASSERT_TRUE(m_dc.CreateCompatibleDC(&screen));
        // Made from the screen DC on purpose: a new memory DC holds a 1 x 1 monochrome bitmap, and
        // a bitmap compatible with that would lose the colours tested below.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&screen, 64, 32));
        m_oldBitmap = m_dc.SelectObject(&m_bitmap);
        ASSERT_NE(nullptr, m_oldBitmap);
    }
    // Members are destroyed in reverse order, so m_bitmap goes before m_dc. GDI does not delete a
    // bitmap that is still selected, hence the swap back here.
    void TearDown() override { m_dc.SelectObject(m_oldBitmap); }
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
};

TEST_F(MemoryDcTest, AreasAndFramesHitTheExpectedPixels)
{
    m_dc.FillSolidRect(0, 0, 64, 32, RGB(255, 255, 255));
    // Right and bottom edges are exclusive: this fills 2 to 5 on both axes, so (5, 5) is coloured
    // and (6, 6) stays white. The call also leaves its colour behind as the DC's background
    // colour.
    m_dc.FillSolidRect(CRect(2, 2, 6, 6), RGB(10, 20, 30));
    EXPECT_EQ(RGB(10, 20, 30), m_dc.GetPixel(2, 2));
    EXPECT_EQ(RGB(10, 20, 30), m_dc.GetPixel(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(6, 6));
    EXPECT_EQ(RGB(10, 20, 30), m_dc.GetBkColor());

    // The corners shared by two edges go to the second colour. The top edge is red for x 10 to 18,
    // while (19, 10) belongs to the right edge and (10, 19) to the bottom one.
    m_dc.Draw3dRect(CRect(10, 10, 20, 20), RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(10, 10));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(18, 10));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(19, 10));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(10, 19));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(11, 11));

    CBrush black(RGB(0, 0, 0));
    m_dc.FrameRect(CRect(30, 2, 34, 6), &black);
    EXPECT_EQ(RGB(0, 0, 0), m_dc.GetPixel(30, 2));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(31, 3));

    // Clipping keeps a fill inside the region.
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(40, 0, 44, 4));
    m_dc.SelectClipRgn(&clip);
    m_dc.FillSolidRect(36, 0, 20, 20, RGB(0, 255, 0));
    // Clipping has to be lifted before the checks, since GetPixel returns CLR_INVALID for a point
    // outside the clip region. The fill spans x 36 to 55, but only 40 to 43 may turn green.
    m_dc.SelectClipRgn(nullptr);
    EXPECT_EQ(RGB(0, 255, 0), m_dc.GetPixel(40, 0));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(39, 0));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(44, 4));

    // Lines with a geometric dashed pen and a plain one.
    LOGBRUSH brush = { BS_SOLID, RGB(0, 0, 0), 0 };
    CPen dashed;
    ASSERT_TRUE(dashed.CreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 2, &brush));
    CPen solid(PS_SOLID, 1, RGB(200, 0, 0));
    CPen* oldPen = m_dc.SelectObject(&solid);
    m_dc.MoveTo(0, 30);
    // LineTo leaves out its end point but moves the current position there, so this inks x 0 to 9
    // and the dashed line below goes on from (10, 30) without a MoveTo.
    m_dc.LineTo(10, 30);
    EXPECT_EQ(RGB(200, 0, 0), m_dc.GetPixel(5, 30));
    // Selecting returns what was selected before, to be selected back.
    EXPECT_EQ(solid.m_hObject, m_dc.SelectObject(&dashed)->m_hObject);
    m_dc.LineTo(30, 30);
    // Both pens are locals that die before m_dc, so neither may stay selected at the end of the
    // test.
    m_dc.SelectObject(oldPen);
    EXPECT_EQ(oldPen->m_hObject, ::GetCurrentObject(m_dc, OBJ_PEN));
}

TEST_F(MemoryDcTest, Cp932TextIsMeasuredAndDrawnAsCharacters)
{
    CFont font;
    // A positive height asks for the cell height, not the character height, which is why the
    // measured cy below is exactly 12.
    ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, 500, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH, "ＭＳ Ｐゴシック"));
    LOGFONTA lf = {};
    ASSERT_EQ(static_cast<int>(sizeof(LOGFONTA)), font.GetLogFont(&lf));
    EXPECT_STREQ("ＭＳ Ｐゴシック", lf.lfFaceName);
    EXPECT_EQ(SHIFTJIS_CHARSET, lf.lfCharSet);

    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&lf));
    CFont* oldFont = m_dc.SelectObject(&copy);
    // The length is in bytes: one character, two bytes. Its second byte is 0x5C, the ASCII
    // backslash, so code that works byte by byte would measure it wrongly.
    CSize one = m_dc.GetTextExtent("表", 2);
    CSize two = m_dc.GetTextExtent(CString("表表"));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(12, one.cy);
    EXPECT_EQ(2 * one.cx, two.cx);  // two characters, not four bytes

    m_dc.FillSolidRect(0, 0, 64, 32, RGB(255, 255, 255));
    // With an opaque background the cell around each glyph would be painted too; this way only the
    // strokes change pixels.
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextColor(RGB(0, 0, 0));
    EXPECT_TRUE(m_dc.TextOut(0, 0, CString("武将")));
    int dark = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 32; ++x)
            dark += m_dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(dark, 10);
    CRect box(0, 14, 64, 32);
    EXPECT_GT(m_dc.DrawText("兵", -1, box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX), 0);
    m_dc.SelectObject(oldFont);
}

TEST_F(MemoryDcTest, CurvesStretchedCopiesAndDashesLandWhereExpected)
{
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF grey = RGB(128, 128, 128);
    m_dc.FillSolidRect(0, 0, 64, 32, white);
    CPen pen(PS_SOLID, 1, black);
    CBrush fill(grey);
    CPen* oldPen = m_dc.SelectObject(&pen);
    CBrush* oldBrush = m_dc.SelectObject(&fill);

    // A box of 21 covers pixels 0 to 20, which puts the centre on pixel 10 and the top of the
    // outline at (10, 0).
    EXPECT_TRUE(m_dc.Ellipse(0, 0, 21, 21));
    EXPECT_EQ(grey, m_dc.GetPixel(10, 10));
    EXPECT_EQ(white, m_dc.GetPixel(1, 1));  // outside the curve, inside the box
    EXPECT_EQ(black, m_dc.GetPixel(10, 0));

    // A quarter from east to north (counter-clockwise).
    EXPECT_TRUE(m_dc.Pie(CRect(22, 0, 42, 20), CPoint(42, 10), CPoint(32, 0)));
    // The centre is (32, 10), so this point lies in the upper right quarter. A clockwise sweep
    // would fill the other three quarters and colour the two points checked next.
    EXPECT_EQ(grey, m_dc.GetPixel(36, 5));
    EXPECT_EQ(white, m_dc.GetPixel(27, 15));
    EXPECT_EQ(white, m_dc.GetPixel(27, 5));

    // The upper half of a circle, outline only.
    EXPECT_TRUE(m_dc.Arc(CRect(44, 0, 64, 20), CPoint(64, 10), CPoint(44, 10)));
    EXPECT_EQ(black, m_dc.GetPixel(54, 0));
    // Arc does not use the selected brush, so the inside stays white. The point at y 19 would be
    // black if the arc ran clockwise through the bottom.
    EXPECT_EQ(white, m_dc.GetPixel(54, 5));
    EXPECT_EQ(white, m_dc.GetPixel(54, 19));
    m_dc.SelectObject(oldBrush);
    m_dc.SelectObject(oldPen);

    // Two source pixels stretched over an 8 x 4 block.
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(&m_dc));
    CBitmap pair;
    ASSERT_TRUE(pair.CreateCompatibleBitmap(&m_dc, 2, 1));
    CBitmap* oldPair = source.SelectObject(&pair);
    source.SetPixel(0, 0, RGB(255, 0, 0));
    source.SetPixel(1, 0, RGB(0, 0, 255));
    // This mode repeats source pixels without blending. Each of the two covers 4 columns and all 4
    // rows: red on x 0 to 3, blue on 4 to 7, for y 22 to 25.
    m_dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_EQ(COLORONCOLOR, m_dc.GetStretchBltMode());
    EXPECT_TRUE(m_dc.StretchBlt(0, 22, 8, 4, &source, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(0, 22));
    EXPECT_EQ(RGB(255, 0, 0), m_dc.GetPixel(3, 25));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(4, 22));
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(7, 25));
    EXPECT_EQ(white, m_dc.GetPixel(8, 22));
    // pair is destroyed before source, so it has to be deselected first.
    source.SelectObject(oldPair);

    // A geometric dashed pen leaves gaps along its line; a solid one none.
    LOGBRUSH brush = { BS_SOLID, black, 0 };
    CPen dashed;
    ASSERT_TRUE(dashed.CreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 1, &brush));
    oldPen = m_dc.SelectObject(&dashed);
    m_dc.MoveTo(0, 30);
    m_dc.LineTo(64, 30);
    m_dc.SelectObject(oldPen);
    int inked = 0;
    int changes = 0;
    for (int x = 0; x < 64; ++x) {
        inked += m_dc.GetPixel(x, 30) == black ? 1 : 0;
        changes += x > 0 && m_dc.GetPixel(x, 30) != m_dc.GetPixel(x - 1, 30) ? 1 : 0;
    }
    // The bounds are loose because dash lengths are left to GDI. A solid line would ink all 64
    // pixels with no change; three changes need at least four runs, two inked and two blank.
    EXPECT_GT(inked, 16);
    EXPECT_LT(inked, 56);
    EXPECT_GE(changes, 3);
}

TEST(GdiObjects, RegionsAndPalettesAnswerAsBuilt)
{
    CRgn box;
    CRgn hole;
    CRgn ring;
    ASSERT_TRUE(box.CreateRectRgn(0, 0, 20, 20));
    ASSERT_TRUE(hole.CreateEllipticRgn(5, 5, 15, 15));
    // CombineRgn writes into an existing region, so the target needs a handle first, even an empty
    // one.
    ASSERT_TRUE(ring.CreateRectRgn(0, 0, 0, 0));
    // The result tells the kind of region: a square with a hole is not a single rectangle. The
    // hole leaves the bounding box unchanged.
    EXPECT_EQ(COMPLEXREGION, ring.CombineRgn(&box, &hole, RGN_DIFF));
    EXPECT_TRUE(ring.PtInRegion(1, 1));
    EXPECT_FALSE(ring.PtInRegion(10, 10));
    CRect bounds;
    ring.GetRgnBox(&bounds);
    EXPECT_EQ(CRect(0, 0, 20, 20), bounds);
    EXPECT_EQ(COMPLEXREGION, ring.OffsetRgn(100, 0));
    EXPECT_FALSE(ring.PtInRegion(1, 1));
    EXPECT_TRUE(ring.PtInRegion(101, 1));

    // LOGPALETTE has room for one entry; the two in more follow it in memory and make up the three
    // that palNumEntries announces.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } colours = {};
    colours.header.palVersion = 0x300;
    colours.header.palNumEntries = 3;
    PALETTEENTRY* entries = colours.header.palPalEntry;
    entries[0] = { 0, 0, 0, 0 };
    entries[1] = { 250, 10, 10, 0 };
    entries[2] = { 10, 10, 250, 0 };
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&colours.header));
    EXPECT_EQ(3, palette.GetEntryCount());
    EXPECT_EQ(1u, palette.GetNearestPaletteIndex(RGB(255, 0, 0)));
    // Not an exact match: the squared distance to entry 2 is 100 + 100 + 2500 = 2700, against
    // 40000 to black.
    EXPECT_EQ(2u, palette.GetNearestPaletteIndex(RGB(0, 0, 200)));
}

TEST(Clipboard, TextAndPrivateFormatsRoundTrip)
{
    // The steps build on each other: this text must be on the clipboard first, so that its absence
    // after the private data is set proves the replacement.
    ASSERT_TRUE(AfxClipboardSetText(nullptr, "武将\t兵数\r\nソ"));
    CString text;
    ASSERT_TRUE(AfxClipboardGetText(nullptr, text));
    EXPECT_STREQ("武将\t兵数\r\nソ", text);

    UINT format = AfxClipboardRegisterFormat("SCENWRIGHT");
    ASSERT_NE(0u, format);
    EXPECT_EQ(format, AfxClipboardRegisterFormat("SCENWRIGHT"));
    const BYTE cell[] = { 1, 0, 0, 0, 0x95, 0x5C, 0 };
    ASSERT_TRUE(AfxClipboardSetData(nullptr, format, cell, sizeof(cell)));
    EXPECT_TRUE(AfxClipboardHasFormat(format));
    EXPECT_FALSE(AfxClipboardHasFormat(CF_UNICODETEXT));  // the private data replaced the text
    CByteArray read;
    ASSERT_TRUE(AfxClipboardGetData(nullptr, format, read));
    // A global memory block can be larger than requested, so the size is a lower bound and only
    // the bytes written are compared.
    ASSERT_GE(read.GetSize(), static_cast<INT_PTR>(sizeof(cell)));
    EXPECT_EQ(0, std::memcmp(cell, read.GetData(), sizeof(cell)));
    EXPECT_FALSE(AfxClipboardGetText(nullptr, text));
    // text still held the earlier string, so this shows that a failed read clears it.
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Menu, ResourceMenusChangeTextStateAndChecks)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(2u, file->GetMenuItemCount());
    CString label;
    menu.GetMenuString(0, label, MF_BYPOSITION);
    EXPECT_STREQ("ファイル(&F)", label);

    // The ID appears twice: first to find the item, then as the ID of the changed item.
    EXPECT_TRUE(file->ModifyMenu(ID_MENU_SECOND, MF_BYCOMMAND | MF_STRING, ID_MENU_SECOND, "上書き保存(&S)"));
    file->GetMenuString(ID_MENU_SECOND, label, MF_BYCOMMAND);
    EXPECT_STREQ("上書き保存(&S)", label);
    // Renaming a popup keeps its sub-menu.
    EXPECT_TRUE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP | MF_STRING,
                                reinterpret_cast<UINT_PTR>(file->m_hMenu), "城情報(&S)"));
    EXPECT_EQ(file->m_hMenu, menu.GetSubMenu(0)->m_hMenu);

    file->EnableMenuItem(ID_MENU_FIRST, MF_BYCOMMAND | MF_GRAYED);
    file->CheckMenuItem(ID_MENU_SECOND, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE((file->GetMenuState(ID_MENU_FIRST, MF_BYCOMMAND) & MF_GRAYED) != 0);
    EXPECT_TRUE((file->GetMenuState(ID_MENU_SECOND, MF_BYCOMMAND) & MF_CHECKED) != 0);

    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_TRUE(popup.AppendMenu(MF_STRING, 3000, "尾張"));
    // A separator counts as an item, hence the count of 2.
    EXPECT_TRUE(popup.AppendMenu(MF_SEPARATOR));
    EXPECT_EQ(2u, popup.GetMenuItemCount());
    EXPECT_EQ(3000u, popup.GetMenuItemID(0));
}

}  // namespace

namespace {

TEST(FileDialog, OpenReturnsTheChosenPathInCp932)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    // The last character before the dot ends in byte 0x5C in CP932, like a path separator. A
    // bytewise search for the last backslash would cut the name there. The file must exist because
    // OFN_FILEMUSTEXIST rejects a missing one.
    std::wstring path = std::wstring(folder) + L"地図ソ.vmf";
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    CString cp932Path = AfxNarrow(path.c_str());

    CFileDialog dialog(TRUE, "vmf", cp932Path, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       "地図ファイル (*.vmf)|*.vmf|すべてのファイル (*.*)|*.*||");
    dialog.m_ofn.lpstrTitle = "地図を開く";
    INT_PTR result;
    {
        // Has to exist before DoModal, which blocks until the dialog closes. The path is preset as
        // the file name, so OK alone selects it.
        MessageBoxCloser closer;  // presses OK on the dialog once it shows
        result = dialog.DoModal();
    }
    ::DeleteFileW(path.c_str());
    // Checked after the temporary file is deleted, so a failure here does not leave it behind.
    ASSERT_EQ(IDOK, result);
    EXPECT_STREQ(cp932Path, dialog.GetPathName());
    EXPECT_STREQ("地図ソ.vmf", dialog.GetFileName());
    EXPECT_STREQ("vmf", dialog.GetFileExt());
    EXPECT_STREQ("地図ソ", dialog.GetFileTitle());
    // Filter indexes start at 1, so this is the *.vmf entry.
    EXPECT_EQ(1u, dialog.m_ofn.nFilterIndex);
}

}  // namespace
