// The editor's dialogs under Wine: their checks, their arithmetic on the
// controls, and screenshots of the previews.
#include "AfxWin.h"
#include "BarrelDlg.h"
#include "CanvasSizeDlg.h"
#include "ElevationImportDlg.h"
#include "PasteDlg.h"
#include "ReliefClipboard.h"
#include "ReliefDisplayDlg.h"
#include "ReliefPasteState.h"
#include "ReliefwrightDoc.h"
#include "ReliefwrightRes.h"
#include "RotateDlg.h"
#include "ScaleDlg.h"
#include "Screenshot.h"
#include "SectorDlg.h"
#include "SinkDlg.h"
#include "WindowTestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace ReliefWindowTest;

namespace {

// The framework looks for one application object when it creates dialogs, so it has to exist even
// though it is never run.
CWinApp g_testApp("ReliefwrightDialogTest");

// Runs a dialog modally with a script run from its initialisation.
template <class Dlg>
class Scripted : public Dlg {
public:
    // Has to be set before the dialog opens; calling an empty std::function throws.
    std::function<void(Scripted&)> script;
    BOOL OnInitDialog() override
    {
        // The base class goes first, so the script finds the controls created and filled with
        // their start values.
        Dlg::OnInitDialog();
        // The script runs inside the initialisation, before the modal loop starts. A script that
        // ends with Ok or Cancel lets DoModal return without any input.
        script(*this);
        return TRUE;
    }
    // Makes the protected handler callable from a script; it runs the same checks as a press of
    // the button.
    void Ok() { this->OnOK(); }
    void Cancel() { this->OnCancel(); }
    bool IsOpen() const { return this->m_nModalResult < 0 || this->ContinueModal(); }
};

CString Text(CWnd& dlg, int id)
{
    CString s;
    dlg.GetDlgItemText(id, s);
    return s;
}

}  // namespace

TEST(ReliefDialogs, CanvasSizeRange)
{
    Messages messages;
    Scripted<CCanvasSizeDlg> dlg;
    dlg.m_nWidth = 640;
    dlg.m_nHeight = 400;
    std::vector<int> results;
    dlg.script = [&](Scripted<CCanvasSizeDlg>& d) {
        EXPECT_EQ(Text(d, IDC_CANVAS_WIDTH), CString("640"));
        // A refused OK leaves the dialog open, so both bad widths and then the good one are tried
        // in a single run. The log size after each try shows one message per refusal.
        for (const char* w : {"0", "10001"}) {
            d.SetDlgItemText(IDC_CANVAS_WIDTH, w);
            d.Ok();
            results.push_back(static_cast<int>(Messages::Log().size()));
        }
        // The limits themselves are allowed: 10000 as the largest side and 1 as the smallest.
        d.SetDlgItemText(IDC_CANVAS_WIDTH, "10000");
        d.SetDlgItemText(IDC_CANVAS_HEIGHT, "1");
        d.Ok();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(results, (std::vector<int>{1, 2}));   // each refusal one message
    EXPECT_EQ(dlg.m_nWidth, 10000);
    EXPECT_EQ(dlg.m_nHeight, 1);
}

TEST(ReliefDialogs, ScaleRoundsAndRefuses)
{
    struct Case {
        const char* width;
        const char* height;
        int resultW, resultH;
        // Null where the sizes are to be accepted; otherwise the one message expected, and the
        // result sizes do not matter.
        const char* message;
    };
    // 0.1 % of 400 is 0.4 and rounds to 0, which is too small. 0.08 % of 640 is 0.512 and rounds
    // to 1, which is still accepted. 6000 % of 640 is 38400, which is too large.
    const Case cases[] = {
        {"50", "50", 320, 200, nullptr},
        {"0.1", "0.1", 0, 0, "サイズが小さすぎます"},
        {"0.08", "50", 1, 200, nullptr},
        {"6000", "50", 0, 0, "サイズが大きすぎます"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case empties the log, so messages of an earlier case are not
        // counted.
        Messages messages;
        Scripted<CScaleDlg> dlg;
        dlg.m_nGridWidth = 640;
        dlg.m_nGridHeight = 400;
        dlg.script = [&](Scripted<CScaleDlg>& d) {
            EXPECT_EQ(Text(d, IDC_SCALE_WIDTH_PIXEL), CString("640"));
            EXPECT_FALSE(d.GetDlgItem(IDC_SCALE_WIDTH_PIXEL)->IsWindowEnabled());
            d.SetDlgItemText(IDC_SCALE_WIDTH_PERCENT, c.width);
            d.SetDlgItemText(IDC_SCALE_HEIGHT_PERCENT, c.height);
            d.Ok();
            // The refused dialog is still open and needs Cancel, or DoModal would wait for input.
            if (c.message)
                d.Cancel();
        };
        const INT_PTR result = dlg.DoModal();
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL) << c.width;
            EXPECT_EQ(Messages::Log(), std::vector<std::string>{c.message}) << c.width;
        } else {
            EXPECT_EQ(result, IDOK) << c.width;
            EXPECT_EQ(dlg.m_nResultWidth, c.resultW) << c.width;
            EXPECT_EQ(dlg.m_nResultHeight, c.resultH) << c.width;
        }
    }
    // Pixel mode takes the pixel edits.
    Scripted<CScaleDlg> dlg;
    dlg.m_nGridWidth = 640;
    dlg.m_nGridHeight = 400;
    dlg.script = [](Scripted<CScaleDlg>& d) {
        d.CheckRadioButton(IDC_SCALE_BY_PERCENT, IDC_SCALE_BY_PIXEL, IDC_SCALE_BY_PIXEL);
        // Setting the mark from code sends no click, so the notification that switches the edits
        // over is sent by hand.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCALE_BY_PIXEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_SCALE_BY_PIXEL)->GetSafeHwnd()));
        EXPECT_TRUE(d.GetDlgItem(IDC_SCALE_WIDTH_PIXEL)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_SCALE_WIDTH_PERCENT)->IsWindowEnabled());
        d.SetDlgItemText(IDC_SCALE_WIDTH_PIXEL, "1000");
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nResultWidth, 1000);
    // The height edit was left alone and still holds the grid's own 400.
    EXPECT_EQ(dlg.m_nResultHeight, 400);
}

TEST(ReliefDialogs, SinkWithoutASelectionTakesTheWholeArea)
{
    Scripted<CSinkDlg> dlg;
    // Set before the dialog opens, because the initialisation decides from it which area is
    // offered and preselected.
    dlg.m_bHasSelection = false;
    dlg.script = [](Scripted<CSinkDlg>& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_SINK_SELECTION)->IsWindowEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SINK_WHOLE), 1u);
        d.SetDlgItemText(IDC_SINK_AMOUNT, "25");
        d.CheckDlgButton(IDC_SINK_KEEP_LAND, 1);
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // 1 stands for the whole area and 0 for the selection, as the second dialog shows.
    EXPECT_EQ(dlg.m_nArea, 1);
    EXPECT_EQ(dlg.m_nAmount, 25);
    EXPECT_TRUE(dlg.m_bKeepLand);

    Scripted<CSinkDlg> with;
    with.m_bHasSelection = true;
    with.script = [](Scripted<CSinkDlg>& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_SINK_SELECTION)->IsWindowEnabled());
        d.Ok();
    };
    ASSERT_EQ(with.DoModal(), IDOK);
    EXPECT_EQ(with.m_nArea, 0);
}

TEST(ReliefDialogs, RotateAngle)
{
    Scripted<CRotateDlg> dlg;
    dlg.script = [](Scripted<CRotateDlg>& d) {
        EXPECT_EQ(Text(d, IDC_ROTATE_ANGLE), CString("0"));
        // Negative angles are accepted and keep their sign.
        d.SetDlgItemText(IDC_ROTATE_ANGLE, "-45");
        d.Ok();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nAngle, -45);
}

TEST(ReliefDialogs, BarrelStartsAtTheZoomThatFitsAndFollowsTheSliders)
{
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{100, 100}, Case{640, 400}}) {
        Scripted<CBarrelDlg> dlg;
        dlg.m_nGridWidth = c.w;
        dlg.m_nGridHeight = c.h;
        dlg.script = [&](Scripted<CBarrelDlg>& d) {
            // The expected zoom is worked out from the preview's real size, which depends on the
            // dialog font.
            EXPECT_EQ(d.m_nZoom, ReliefDialogMath::FitZoomIndex(c.w, c.h, d.m_rcPreview.Width(),
                                                                 d.m_rcPreview.Height()));
            // The slider starts at an eighth of the width in whole cells: 12 for 100 and 80 for
            // 640.
            EXPECT_EQ(d.m_nAmount, c.w / 8);
            // Moving a slider from code sends no scroll message, so the next line sends the one
            // that makes the dialog read the new position.
            d.m_amountSlider.SetPos(c.w / 4);
            d.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(d.m_amountSlider.GetSafeHwnd()));
            d.Ok();
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // The same curve is computed directly for a quarter of the width and an unmoved centre.
        // The dialog has to return these coefficients, not those of its start position.
        const ReliefDialogMath::BarrelCurve k = ReliefDialogMath::ComputeBarrelCurve(c.w, c.h, c.w / 4, 0);
        EXPECT_DOUBLE_EQ(dlg.m_curve.A, k.A);
        EXPECT_DOUBLE_EQ(dlg.m_curve.C, k.C);
    }
    // The preview is about 460 x 400 pixels: 100 x 100 fits at 1/1, 640 x 400 at 1/2.
    Scripted<CBarrelDlg> probe;
    probe.m_nGridWidth = 640;
    probe.m_nGridHeight = 400;
    probe.script = [](Scripted<CBarrelDlg>& d) {
        EXPECT_EQ(d.m_nZoom, 1);
        d.Cancel();
    };
    probe.DoModal();
}

TEST(ReliefDialogs, PreviewScreenshots)
{
    CBarrelDlg barrel;
    // The grid size has to be known before Create, since the sliders and the preview are set up
    // from it.
    barrel.m_nGridWidth = 640;
    barrel.m_nGridHeight = 400;
    ASSERT_TRUE(barrel.Create(IDD_BARREL));
    barrel.m_centreSlider.SetPos(-150);
    barrel.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(barrel.m_centreSlider.GetSafeHwnd()));
    barrel.ShowWindow(SW_SHOW);
    // These dialogs are modeless, so nothing paints them until the test pumps the messages itself.
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(barrel.GetSafeHwnd(), "relief_barrel.png"));
    // The object lives on the stack, so its window is closed before the object goes.
    barrel.DestroyWindow();

    CSectorDlg sector;
    sector.m_nGridWidth = 640;
    sector.m_nGridHeight = 400;
    ASSERT_TRUE(sector.Create(IDD_SECTOR));
    EXPECT_EQ(Text(sector, IDC_SECTOR_ANGLE_TEXT), CString("30度"));
    EXPECT_EQ(Text(sector, IDC_SECTOR_INNER_TEXT), CString("50％"));
    sector.m_angleSlider.SetPos(120);
    sector.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(sector.m_angleSlider.GetSafeHwnd()));
    // The text beside the slider follows the scroll message, without any paint.
    EXPECT_EQ(Text(sector, IDC_SECTOR_ANGLE_TEXT), CString("120度"));
    sector.ShowWindow(SW_SHOW);
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(sector.GetSafeHwnd(), "relief_sector.png"));
    sector.DestroyWindow();
}

namespace {

// A 2 x 2 24-bit bitmap file.
void WriteBmp(const std::string& path)
{
    const BYTE bytes[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Leaves only this helper; the test goes on and fails at its first use of the picture.
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
}

// GetObjectW returns 0 for a handle that is no longer an object, which lets the test see whether a
// bitmap has been freed.
bool IsBitmap(HBITMAP h)
{
    BITMAP info;
    return h && ::GetObjectW(h, sizeof info, &info) == sizeof info;
}

}  // namespace

TEST(ReliefDialogs, DisplaySettingsKeepExactlyThePictureTheOpenerKeeps)
{
    const std::string path = "relief_display_test.bmp";
    WriteBmp(path);
    // The opener's picture. Exactly one of it and the newly loaded one may survive the dialog: the
    // old one after Cancel, the new one after OK.
    HBITMAP previous = CReliefDisplayDlg::LoadPicture(path.c_str());
    ASSERT_TRUE(IsBitmap(previous));

    // Load, then Cancel: the previous picture stays, the new one is freed.
    HBITMAP loaded = nullptr;
    {
        Scripted<CReliefDisplayDlg> dlg;
        dlg.m_hPicture = previous;
        dlg.script = [&](Scripted<CReliefDisplayDlg>& d) {
            EXPECT_TRUE(d.GetDlgItem(IDC_DISPLAY_OVERLAY)->IsWindowEnabled());
            // The offsets depend on the overlay mark, not on the picture alone. Loading a picture
            // sets the mark and so enables them.
            EXPECT_FALSE(d.GetDlgItem(IDC_DISPLAY_OFFSET_X)->IsWindowEnabled());
            ASSERT_TRUE(d.LoadPictureFile(path.c_str()));
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_DISPLAY_OVERLAY), 1u);
            EXPECT_TRUE(d.GetDlgItem(IDC_DISPLAY_OFFSET_X)->IsWindowEnabled());
            d.Cancel();
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The member points to the opener's picture again, not to the freed one.
        EXPECT_EQ(dlg.m_hPicture, previous);
    }
    EXPECT_TRUE(IsBitmap(previous));

    // An unreadable file: the message, the path cleared, the picture kept.
    {
        Messages messages;
        Scripted<CReliefDisplayDlg> dlg;
        dlg.m_hPicture = previous;
        // A path that is already there shows that the failed load clears it.
        dlg.m_strPath = "old.bmp";
        dlg.script = [&](Scripted<CReliefDisplayDlg>& d) {
            EXPECT_FALSE(d.LoadPictureFile("no_such_picture.bmp"));
            EXPECT_EQ(Text(d, IDC_DISPLAY_PATH), CString(""));
            // OK after a failed load is accepted and must not free the picture it still has.
            d.Ok();
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_hPicture, previous);
        EXPECT_EQ(Messages::Log(), std::vector<std::string>{"ファイルが開けません"});
    }

    // Load, then OK: the new picture is kept, the previous one freed.
    {
        Scripted<CReliefDisplayDlg> dlg;
        dlg.m_hPicture = previous;
        dlg.script = [&](Scripted<CReliefDisplayDlg>& d) {
            ASSERT_TRUE(d.LoadPictureFile(path.c_str()));
            d.SetDlgItemText(IDC_DISPLAY_OFFSET_X, "12");
            d.Ok();
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // From here on the test owns the new picture; the dialog object goes at the end of the
        // block without freeing it.
        loaded = dlg.m_hPicture;
        EXPECT_NE(loaded, previous);
        EXPECT_TRUE(dlg.m_bOverlay);
        EXPECT_EQ(dlg.m_nOffsetX, 12);
    }
    EXPECT_TRUE(IsBitmap(loaded));
    // Asked before another bitmap is made, because Windows may give the value of a freed handle to
    // a new object.
    EXPECT_FALSE(IsBitmap(previous));
    ::DeleteObject(loaded);
    std::remove(path.c_str());
}

namespace {

// A window that records the commands the paste panel sends it.
class CCommandSink : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the command id; the high word would hold a notification code. Returning
        // TRUE marks the command as handled, so it goes no further.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

}  // namespace

TEST(ReliefDialogs, PastePanelSendsItsCommandsToTheView)
{
    CCommandSink view;
    // A hidden window is enough, since only the messages it receives matter.
    ASSERT_TRUE(view.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    CPasteDlg panel(&view);
    ASSERT_TRUE(panel.Create(&view));
    EXPECT_EQ(panel.IsDlgButtonChecked(IDC_PASTE_ADD), 1u);   // "加算" preselected
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    panel.CheckRadioButton(IDC_PASTE_OVERWRITE, IDC_PASTE_SUBTRACT, IDC_PASTE_SUBTRACT);
    // The same button sends another command now: the panel reads its radio marks at the moment of
    // the press.
    panel.SendMessage(WM_COMMAND, IDOK, 0);
    panel.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(view.commands, (std::vector<UINT>{ID_PASTE_ADD, ID_PASTE_SUBTRACT, ID_PASTE_CANCEL}));
    EXPECT_TRUE(::IsWindow(panel.GetSafeHwnd()));   // the panel does not close itself
    EXPECT_FALSE(panel.m_bDestroyed);
    // Windows destroys an owned window together with its owner, and the panel has to notice this
    // without a Cancel.
    view.DestroyWindow();                            // the panel goes with its owner
    EXPECT_TRUE(panel.m_bDestroyed);
}

namespace {

// A tile file of w x h big-endian samples and its header.
void WriteTile(const std::string& base, int w, int h, const std::function<short(int, int)>& f)
{
    std::FILE* tile = std::fopen((base + ".DEM").c_str(), "wb");
    ASSERT_NE(tile, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Keeps the bit pattern of negative heights: -9999 becomes 55537, written as 0xD8 and
            // then 0xF1.
            const WORD v = static_cast<WORD>(f(x, y));
            std::fputc(v >> 8, tile);
            std::fputc(v & 0xFF, tile);
        }
    std::fclose(tile);
    std::FILE* header = std::fopen((base + ".HDR").c_str(), "wb");
    ASSERT_NE(header, nullptr);
    // The header names the rows before the columns, so h comes before w.
    std::fprintf(header, "BYTEORDER      M\r\nNROWS         %d\r\nNCOLS         %d\r\n", h, w);
    std::fclose(header);
}

}  // namespace

TEST(ReliefDialogs, ImportWizardOnSmallTiles)
{
    // Two tiles side by side: a ridge running across both, ocean at the bottom.
    auto height = [](int x, int y) -> short {
        if (y > 250)
            return -9999;
        // 0 at the middle of each tile in row 120, where the height is 2500. At the tile border it
        // is 150 * 150 / 30 = 750, so the ridge still stands 1750 high there and joins the next
        // tile.
        const int d = (y - 120) * (y - 120) / 8 + ((x % 300) - 150) * ((x % 300) - 150) / 30;
        return static_cast<short>(d < 2500 ? 2500 - d : 0);
    };
    WriteTile("relief_w_tile", 300, 300, height);
    // The east tile continues the same function 300 columns further on, so the two files fit
    // together without a step.
    WriteTile("relief_e_tile", 300, 300, [&](int x, int y) { return height(x + 300, y); });

    Messages messages;
    std::vector<short> result;
    int resultW = 0, resultH = 0;
    CElevationImportDlg dlg;
    // The samples are copied inside the callback, so nothing depends on how long the dialog keeps
    // its buffer.
    dlg.m_onResult = [&](int w, int h, short* samples) {
        resultW = w;
        resultH = h;
        result.assign(samples, samples + static_cast<size_t>(w) * h);
    };
    ASSERT_TRUE(dlg.Create(IDD_IMPORT));
    dlg.ShowWindow(SW_SHOW);

    // Step 0: the counts.
    dlg.SetDlgItemText(IDC_IMPORT_COLUMNS, "11");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dlg.m_nStep, 0);
    dlg.SetDlgItemText(IDC_IMPORT_COLUMNS, "2");
    dlg.SetDlgItemText(IDC_IMPORT_ROWS, "1");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dlg.m_nStep, 1);
    // The buttons are numbered by column * 10 + row, so 10 is column 1, row 0, the second of the
    // two tiles.
    EXPECT_TRUE(::IsWindow(dlg.m_tileButtons[10].GetSafeHwnd()));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());

    // Step 1: the files; NEXT only once every tile has one.
    dlg.SetTileFile(0, 0, "relief_w_tile.DEM");
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    dlg.SetTileFile(1, 0, "relief_e_tile.DEM");
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    CString mark;
    dlg.m_tileButtons[10].GetWindowText(mark);
    EXPECT_EQ(mark, CString("○"));
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dlg.m_nStep, 2);
    EXPECT_EQ(dlg.m_nTileWidth, 300);
    // The mosaic is 2 * 300 = 600 samples wide. Adding 1 after the division makes the step large
    // enough for the picture to stay narrower than the frame.
    EXPECT_EQ(dlg.m_nPreviewStep, 600 / dlg.m_rcFrame.Width() + 1);

    // Step 2: drag the area (a zero-height drag keeps NEXT disabled).
    const CPoint o = dlg.PreviewOrigin();
    auto drag = [&](CPoint from, CPoint to) {
        dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        dlg.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        dlg.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    drag(CPoint(o.x + 10, o.y + 10), CPoint(o.x + 200, o.y + 10));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    drag(CPoint(o.x - 50, o.y - 50), CPoint(o.x + 5000, o.y + 5000));   // clamped: the whole mosaic
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.GetSafeHwnd(), "relief_import_step2.png"));
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(dlg.m_nStep, 3);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_IMPORT_RATIO)->IsWindowVisible());
    EXPECT_EQ(Text(dlg, IDC_IMPORT_PROMPT), CString("縮小比を指定してください（1分の1以下を推奨）"));
    PumpPending();
    EXPECT_TRUE(ZoSaveWindowScreenshot(dlg.GetSafeHwnd(), "relief_import_step3.png"));

    // Step 3: a ratio of 0 is refused; 2 gives the grid.
    dlg.SetDlgItemText(IDC_IMPORT_RATIO, "0");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    // The recorder has been alive since the first step, so the log holds the refused column count
    // as well as the refused ratio.
    EXPECT_EQ(Messages::Log(), (std::vector<std::string>{"10以下を指定してください",
                                                          "縮小比は１以上を指定してください"}));
    dlg.SetDlgItemText(IDC_IMPORT_RATIO, "2");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    // 600 x 300 samples reduced by 2 in both directions.
    ASSERT_EQ(resultW, 300);
    ASSERT_EQ(resultH, 150);
    // Ocean, below zero, becomes 0, while land at exactly 0 is raised to 1, so the two stay apart
    // in the grid.
    auto converted = [](short v) -> short { return v < 0 ? 0 : (v == 0 ? 1 : v); };
    // Column 75 and row 60 come from sample (150, 120), the top of the ridge at 2500.
    EXPECT_EQ(result[60 * 300 + 75], converted(height(150, 120)));
    // The last cell comes from sample (598, 298), below row 250 and so in the ocean.
    EXPECT_EQ(result[149 * 300 + 299], 0);   // ocean
    dlg.DestroyWindow();
    for (const char* f : {"relief_w_tile.DEM", "relief_w_tile.HDR", "relief_e_tile.DEM", "relief_e_tile.HDR"})
        std::remove(f);
}

TEST(ReliefDocumentDialogs, TransformsRunThroughTheirDialogsAndUndo)
{
    // The document has no view or frame here; its handlers are called directly and open their
    // dialogs all the same.
    CReliefwrightDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetModifiedFlag(FALSE);
    {
        // The step is ready before the handler runs, because the handler does not return until its
        // dialog is closed.
        ModalSequence driver({{[](HWND d) {
            SetItem(d, IDC_CANVAS_WIDTH, L"700");
            SetItem(d, IDC_CANVAS_HEIGHT, L"300");
        }, IDOK}});
        doc.OnTransCanvas();
        EXPECT_EQ(ModalSequence::Done(), 1u);
    }
    EXPECT_EQ(doc.m_ElvMap.m_Width, 700);
    EXPECT_EQ(doc.m_ElvMap.m_Height, 300);
    EXPECT_TRUE(doc.IsModified());
    {
        ModalSequence driver({{[](HWND d) { SetItem(d, IDC_ROTATE_ANGLE, L"90"); }, IDOK}});
        doc.OnTransRotate();
    }
    // A quarter turn swaps the sides of the 700 x 300 grid.
    EXPECT_EQ(doc.m_ElvMap.m_Width, 300);
    doc.OnEditUndo();
    EXPECT_EQ(doc.m_ElvMap.m_Width, 700);
    {
        ModalSequence driver({{nullptr, IDCANCEL}});   // Cancel changes nothing
        doc.OnTransBarrel();
    }
    // The Undo above used up the kept grid, and the cancelled dialog must not have kept a new one.
    EXPECT_FALSE(doc.CanUndo());
    {
        // OK with the values the dialog starts with, so the resulting width is read back below and
        // not written out.
        ModalSequence driver({{nullptr, IDOK}});
        doc.OnTransSector();
    }
    EXPECT_TRUE(doc.CanUndo());
    const int sectorWidth = doc.m_ElvMap.m_Width;
    {
        ModalSequence driver({{[](HWND d) {
            SetItem(d, IDC_SCALE_WIDTH_PERCENT, L"50");
            SetItem(d, IDC_SCALE_HEIGHT_PERCENT, L"50");
        }, IDOK}});
        doc.OnTransScale();
    }
    // Half the width, rounded to the nearest cell in whole numbers: 701 would give (35050 + 50) /
    // 100 = 351.
    EXPECT_EQ(doc.m_ElvMap.m_Width, (sectorWidth * 50 + 50) / 100);
    {
        // The mark is changed in the dialog only; Cancel has to leave the document's setting as it
        // was.
        ModalSequence driver({{[](HWND d) { ::CheckDlgButton(d, IDC_DISPLAY_RELIEF, BST_UNCHECKED); }, IDCANCEL}});
        doc.OnDisplaySettings();
    }
    EXPECT_TRUE(doc.m_bRelief);
    {
        ModalSequence driver({{[](HWND d) { ::CheckDlgButton(d, IDC_DISPLAY_RELIEF, BST_UNCHECKED); }, IDOK}});
        doc.OnDisplaySettings();
    }
    EXPECT_FALSE(doc.m_bRelief);
}

TEST(ReliefClipboardTest, HeightsTravelBetweenDocumentsThroughTheClipboard)
{
    const UINT format = ReliefClipboard::RegisterFormat();
    ASSERT_NE(format, 0u);
    EXPECT_EQ(format, ReliefClipboard::RegisterFormat());   // a second copy gets the same id

    CReliefwrightDoc source;
    source.OnNewDocument();
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            source.m_ElvMap.m_Elevation[y * source.m_ElvMap.m_Stride + x] = static_cast<short>(x + y);
    // The corners are given in reverse and both belong to the block: columns 5 to 7 and rows 5 to
    // 9 make 3 x 5.
    ReliefClipboard::Copy(nullptr, format, source.m_ElvMap, CRect(7, 9, 5, 5));
    ASSERT_TRUE(ReliefClipboard::HasBlock(format));
    std::vector<short> samples;
    int w = 0, h = 0;
    ASSERT_EQ(ReliefClipboard::Read(nullptr, format, samples, w, h), ReliefClipboard::ReadResult::block);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
    // Each height is x + y, so the first sample is 5 + 5 = 10 and the last is 7 + 9 = 16.
    EXPECT_EQ(samples.front(), 10);
    EXPECT_EQ(samples.back(), 16);

    CReliefwrightDoc target;
    target.OnNewDocument();
    CReliefPasteState paste;
    Zo3dMap::CCtrlElvMap preview;
    bool enlarged = false;
    ASSERT_TRUE(paste.Begin(target, samples, w, h, CPoint(100, 50), preview, 1, enlarged));
    EXPECT_TRUE(paste.Confirm(target, 1));
    // The upper-left sample of the block lands at the given point (100, 50), on a grid that was
    // flat at 0.
    EXPECT_EQ(target.m_ElvMap.m_Elevation[50 * 641 + 100], 10);

    // A damaged block counts as none.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The clipboard needs movable memory. It owns the block once it has been handed over, so the
    // test does not free it.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, 6);
    BYTE* p = static_cast<BYTE*>(::GlobalLock(memory));
    const BYTE shortBlock[6] = {2, 0, 2, 0, 1, 0};
    std::memcpy(p, shortBlock, 6);
    ::GlobalUnlock(memory);
    ::SetClipboardData(format, memory);
    ::CloseClipboard();
    EXPECT_EQ(ReliefClipboard::Read(nullptr, format, samples, w, h), ReliefClipboard::ReadResult::none);

    // A one-cell-wide selection copies nothing.
    ReliefClipboard::Copy(nullptr, format, source.m_ElvMap, CRect(5, 5, 5, 9));
    // Whether the damaged block is still there or the clipboard is empty, no readable block may be
    // found.
    EXPECT_EQ(ReliefClipboard::Read(nullptr, format, samples, w, h), ReliefClipboard::ReadResult::none);
}
