// The castle-type dialog under Wine: the preview's exact pixels on a board,
// marker dragging and its clamp, the radius range, the named icons and their
// depth check, the season tabs, the click area relative to the preview, and a missing picture
// folder that leaves the editor running with empty pictures.
#include "CastleTypeDlg.h"
#include "CtrlDulMap.h"
#include "ModalDriver.h"
#include "MsgBoxRecorder.h"
#include "Screenshot.h"
#include "ScenwrightEditFixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Scenwright;
using ZoBmp::CControlBmp;

namespace {

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(nullptr) {}
};
CTestApp g_app;

COLORREF BoardPixel(const CControlBmp& board, int x, int y)
{
    const BYTE* p = board.GetBufferTopLeftPtr() - static_cast<ptrdiff_t>(y) * board.GetWidthBytes() + 3 * x;
    return RGB(p[2], p[1], p[0]);
}

// The editing fixture with a program folder of the test's choice.
class CFolderApp : public CEditTestApp {
public:
    const char* ProgramFolder() const override { return folder.c_str(); }
    std::string folder;
};

class CastleTypeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.folder = ZoProgramFolder();
        previous = SetScenwrightApp(&app);
        ZoMsgBoxRecorder::SetRecording(true);
        ZoMsgBoxRecorder::Reset();
        dlg.m_pDoc = env.doc.get();
        dlg.m_title = "城タイプID : 平山城";
        dlg.m_values.siegeRadius = 20;
        dlg.m_values.blockadeRadius = 30;
    }
    void TearDown() override
    {
        SetScenwrightApp(previous);
        ZoMsgBoxRecorder::Reset();
        ZoMsgBoxRecorder::SetRecording(false);
    }
    static void Click(CWnd& w, int id) { ::SendMessageW(w.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
    static void Drag(CWnd& w, CPoint from, CPoint to)
    {
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const auto& e : ZoMsgBoxRecorder::Entries())
            texts.push_back(e.text);
        return texts;
    }

    CEditEnv env;
    CFolderApp app;
    IScenwrightApp* previous = nullptr;
    CCastleTypeDlg dlg;
};

TEST_F(CastleTypeDlgTest, PreviewGroundCrossAndIconBevel)
{
    CControlBmp board, ring;
    ASSERT_TRUE(board.CreateBitmap(PREVIEW_WIDTH, PREVIEW_HEIGHT, 24, 0, nullptr));
    ASSERT_TRUE(CCastleTypeDlg::CreateRingImage(ring));
    CastleTypeChoices v;
    v.siegeRadius = 1;
    v.blockadeRadius = 1;
    v.offsets[OFFSET_ICON] = 50;   // the red icon's square: (147, 25) to (167, 45)
    v.offsets[OFFSET_ICON + 1] = -50;
    CCastleTypeDlg::DrawPreviewOn(board, ring, v, 1, nullptr);
    const struct {
        int x, y;
        COLORREF color;
    } cases[] = {
        {5, 5, RGB(93, 164, 39)},       // ground
        {104, 5, RGB(93, 164, 39)},
        {105, 5, RGB(233, 221, 165)},   // the cross: x 105-108, y 83-86
        {108, 160, RGB(233, 221, 165)},
        {109, 5, RGB(93, 164, 39)},
        {5, 83, RGB(233, 221, 165)},
        {210, 86, RGB(233, 221, 165)},
        {5, 87, RGB(93, 164, 39)},
        {157, 35, RGB(255, 50, 50)},    // the icon's base colour
        {157, 25, RGB(242, 140, 140)},  // top edge
        {157, 26, RGB(238, 170, 170)},  // inner light
        {147, 35, RGB(242, 140, 140)},  // left edge
        {148, 35, RGB(238, 170, 170)},
        {147, 25, RGB(238, 170, 170)},  // the corner, filled last
        {157, 43, RGB(127, 25, 25)},    // inner shadow
        {157, 44, RGB(63, 12, 12)},     // bottom edge
        {165, 35, RGB(127, 25, 25)},
        {166, 35, RGB(63, 12, 12)},
        {167, 35, RGB(93, 164, 39)},    // right of the square
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardPixel(board, c.x, c.y), c.color) << c.x << "," << c.y;

    // A radius of 50 (and anything above it) puts the siege circle's red at
    // 50 pixels left of its centre; moved by (-20, 10).
    v.offsets[OFFSET_ICON] = 80;
    v.siegeRadius = 300;
    v.offsets[OFFSET_SIEGE_CIRCLE] = -20;
    v.offsets[OFFSET_SIEGE_CIRCLE + 1] = 30;
    CCastleTypeDlg::DrawPreviewOn(board, ring, v, 1, nullptr);
    auto reddish = [](COLORREF c) { return GetRValue(c) > GetGValue(c) + 40; };
    EXPECT_TRUE(reddish(BoardPixel(board, 107 - 20 - 50, 85 + 30)));
    EXPECT_FALSE(reddish(BoardPixel(board, 107 - 20 - 56, 85 + 30)));
    EXPECT_FALSE(reddish(BoardPixel(board, 107 - 20 - 44, 85 + 30)));
}

TEST_F(CastleTypeDlgTest, DraggingMovesTheModesMarkerWithinTheClamp)
{
    // Markers apart from one another, as a castle type would place them.
    const short start[CASTLE_OFFSET_COUNT] = {0, 0, 0, -24, 0, 22, 0, 0, -34, 8, 5, 0, -10, -10, 10, 10, 12, 6};
    std::copy(start, start + CASTLE_OFFSET_COUNT, dlg.m_values.offsets);
    short before[CASTLE_OFFSET_COUNT] = {};
    bool saved = false;
    bool hintBefore = true, hintAfter = false, areaShown = false;
    ModalDriver driver([&](CDialog& w) {
        w.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpPending();
        saved = ZoSaveWindowScreenshot(w.m_hWnd, "scenwright_castle_type_markers.png");
        // No mode yet: a drag changes nothing.
        hintBefore = w.GetDlgItem(CCastleTypeDlg::IDC_HINT)->IsWindowVisible() != FALSE;
        Drag(w, CPoint(300, 100), CPoint(350, 120));
        std::copy(dlg.m_values.offsets, dlg.m_values.offsets + CASTLE_OFFSET_COUNT, before);
        // The icon, 200 pixels right and 30 up: x stops at 80.
        Click(w, 1129);
        hintAfter = w.GetDlgItem(CCastleTypeDlg::IDC_HINT)->IsWindowVisible() != FALSE;
        Drag(w, CPoint(100, 100), CPoint(300, 70));
        // Mode 4 moves the siege troops (not the ships before them).
        Click(w, 1131);
        Drag(w, CPoint(100, 100), CPoint(90, 400));
        // A move without the button ends the drag.
        Click(w, 1133);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
        w.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 100));
        w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 100));
        Click(w, CCastleTypeDlg::IDC_CLICK_AREA_MODE);
        areaShown = dlg.m_clickArea.IsWindowVisible() != FALSE;
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    for (int i = 0; i < CASTLE_OFFSET_COUNT; ++i)
        EXPECT_EQ(before[i], start[i]) << i;
    EXPECT_TRUE(saved);
    EXPECT_FALSE(hintBefore);
    EXPECT_TRUE(hintAfter);
    EXPECT_TRUE(areaShown);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_ICON], 80);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_ICON + 1], -30);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_SIEGE_TROOPS], -5);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_SIEGE_TROOPS + 1], 80);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_SHIPS], -34);
    EXPECT_EQ(dlg.m_values.offsets[OFFSET_CASTLE_NAME + 1], -24);
    EXPECT_EQ(dlg.m_mode, 6);
}

TEST_F(CastleTypeDlgTest, RadiiOutsideOneToFiftyKeepTheDialogOpen)
{
    int stillOpen = 0;
    ModalDriver driver([&](CDialog& w) {
        for (const char* text : {"51", "0", "x"}) {
            w.SetDlgItemText(CCastleTypeDlg::IDC_BLOCKADE_RADIUS, text);
            w.SendMessage(WM_COMMAND, IDOK);
            stillOpen += ::IsWindowVisible(w.m_hWnd) ? 1 : 0;
        }
        // Leaving an edit with a value out of range says so too.
        w.SetDlgItemText(CCastleTypeDlg::IDC_BLOCKADE_RADIUS, "50");
        w.GetDlgItem(CCastleTypeDlg::IDC_SIEGE_RADIUS)->SetFocus();
        w.SetDlgItemText(CCastleTypeDlg::IDC_SIEGE_RADIUS, "60");
        w.GetDlgItem(CCastleTypeDlg::IDC_INFO_COMBO)->SetFocus();
        w.SetDlgItemText(CCastleTypeDlg::IDC_SIEGE_RADIUS, "1");
        w.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(stillOpen, 3);
    EXPECT_EQ(dlg.m_values.blockadeRadius, 50);
    EXPECT_EQ(dlg.m_values.siegeRadius, 1);
    const std::vector<std::string> texts = Messages();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "1 から 50 までの整数を入力してください。");
    EXPECT_EQ(texts[3], texts[0]);
}

TEST_F(CastleTypeDlgTest, ARefusedRadiusIsToldOnceAndNotAgainOnTheWayOut)
{
    bool backInTheEdit = false;
    ModalDriver driver([&](CDialog& w) {
        CWnd* siege = w.GetDlgItem(CCastleTypeDlg::IDC_SIEGE_RADIUS);
        siege->SetFocus();
        w.SetDlgItemText(CCastleTypeDlg::IDC_SIEGE_RADIUS, "99");
        w.SendMessage(WM_COMMAND, IDOK);
        backInTheEdit = ::GetFocus() == siege->m_hWnd;
        // The focus going to another window (a message box takes it so) or
        // to Cancel is no reason to tell again.
        HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr);
        ::SetFocus(other);
        ::SetActiveWindow(w.m_hWnd);
        siege->SetFocus();
        ::DestroyWindow(other);
        w.GetDlgItem(IDCANCEL)->SetFocus();
        siege->SetFocus();
        // Escape: the dialog closes without a word.
        w.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(backInTheEdit);
    EXPECT_EQ(Messages(), std::vector<std::string>{"1 から 50 までの整数を入力してください。"});
}

TEST_F(CastleTypeDlgTest, ColoursKeepTheirIconsAndOnly256ColourImagesServe)
{
    // Two named images: an 8-bit one and a 24-bit one.
    ZoDulMap::CCtrlDulMap& map = *env.doc->Map();
    map.m_ImageCount = 2;
    ASSERT_TRUE(map.m_Image[0].CreateBitmap(8, 8, 8, 2, nullptr));
    ASSERT_TRUE(map.m_Image[1].CreateBitmap(8, 8, 24, 0, nullptr));
    map.m_ImageId[0] = "旗A";
    map.m_ImageId[1] = "写真";
    dlg.m_values.info = 5;   // named image 1
    dlg.m_values.background[1] = 2;   // summer: named image 1
    int items = 0, refusedShows = -1, redShows = -1, blueShows = -1, summerChoice = -1, navalChoice = -1;
    bool infoShown = false, summerShown = false, navalShown = false;
    ModalDriver driver([&](CDialog& w) {
        items = dlg.m_iconCombo.GetCount();
        infoShown = dlg.m_infoWork.GetWidth() == 8 && dlg.m_infoPicture.GetBitmap() == dlg.m_infoWork.GetHbmp();
        dlg.m_iconCombo.SetCurSel(2);   // the 24-bit image: refused
        w.SendMessage(WM_COMMAND, MAKEWPARAM(CCastleTypeDlg::IDC_ICON_COMBO, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(dlg.m_iconCombo.m_hWnd));
        refusedShows = dlg.m_iconCombo.GetCurSel();
        dlg.m_iconCombo.SetCurSel(1);
        w.SendMessage(WM_COMMAND, MAKEWPARAM(CCastleTypeDlg::IDC_ICON_COMBO, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(dlg.m_iconCombo.m_hWnd));
        Click(w, 1120);   // red keeps the standard icon
        redShows = dlg.m_iconCombo.GetCurSel();
        Click(w, 1119);
        blueShows = dlg.m_iconCombo.GetCurSel();
        // Each season tab shows its own choice: summer the named image, the
        // naval tab its standard picture.
        auto showTab = [&](int tab) {
            dlg.m_seasonTab.SetCurSel(tab);
            NMHDR n = {dlg.m_seasonTab.m_hWnd, CCastleTypeDlg::IDC_SEASON_TAB, static_cast<UINT>(TCN_SELCHANGE)};
            w.SendMessage(WM_NOTIFY, CCastleTypeDlg::IDC_SEASON_TAB, reinterpret_cast<LPARAM>(&n));
        };
        showTab(1);
        summerChoice = dlg.m_backgroundCombo.GetCurSel();
        summerShown = dlg.m_battleWork.GetWidth() == 8 &&
                      dlg.m_backgroundPicture.GetBitmap() == dlg.m_battleWork.GetHbmp();
        showTab(4);
        navalChoice = dlg.m_backgroundCombo.GetCurSel();
        navalShown = dlg.m_backgroundPicture.GetBitmap() == dlg.m_battlePictures[4].GetHbmp();
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(items, 3);
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(refusedShows, 0);
    EXPECT_EQ(redShows, 0);
    EXPECT_EQ(blueShows, 1);
    EXPECT_EQ(summerChoice, 2);
    EXPECT_TRUE(summerShown);
    EXPECT_EQ(navalChoice, 0);
    EXPECT_TRUE(navalShown);
    EXPECT_EQ(dlg.m_values.icon[0], 1);
    EXPECT_EQ(dlg.m_values.icon[1], 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"城アイコンには256色画像しか指定できません"});
}

TEST_F(CastleTypeDlgTest, ClickAreaIsStoredRelativeToThePreviewCentre)
{
    dlg.m_values.offsets[OFFSET_CLICK_AREA] = -10;
    dlg.m_values.offsets[OFFSET_CLICK_AREA + 1] = -12;
    dlg.m_values.offsets[OFFSET_CLICK_AREA + 2] = 10;
    dlg.m_values.offsets[OFFSET_CLICK_AREA + 3] = 8;
    CRect shown;
    CPoint centre;
    ModalDriver driver([&](CDialog& w) {
        dlg.m_clickArea.GetRect(&shown);
        centre = dlg.m_previewCentre;
        // The dialog moves; the area is then set 5 pixels further right.
        w.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CRect moved = shown;
        moved.OffsetRect(5, 0);
        dlg.m_clickArea.SetRect(moved);
        Click(w, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, CRect(centre.x - 10, centre.y - 12, centre.x + 10, centre.y + 8));
    const short* a = dlg.m_values.offsets + OFFSET_CLICK_AREA;
    EXPECT_EQ(a[0], -5);
    EXPECT_EQ(a[1], -12);
    EXPECT_EQ(a[2], 15);
    EXPECT_EQ(a[3], 8);
}

TEST_F(CastleTypeDlgTest, PictureFolderBesideTheProgramOrTheMessage)
{
    // The build puts the standard pictures beside the programs.
    const bool built = std::filesystem::exists(ZoProgramFolder() + "picture\\shiro.jpg");
    bool loaded = false;
    {
        ModalDriver driver([&](CDialog& w) {
            loaded = dlg.m_infoPictures[0].GetWidth() > 0 && dlg.m_battlePictures[4].GetWidth() > 0 &&
                     dlg.m_infoPicture.GetBitmap() == dlg.m_infoPictures[0].GetHbmp();
            Click(w, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    if (built) {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(env.prompts().messages.empty());
    }
    // No folder: the message, empty pictures, and the dialog still works.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "zo_castle_type_no_pictures" / "bin";
    std::filesystem::create_directories(empty);
    app.folder = empty.string() + "\\";
    env.prompts().messages.clear();
    CCastleTypeDlg second;
    second.m_pDoc = env.doc.get();
    second.m_values.siegeRadius = second.m_values.blockadeRadius = 10;
    bool empties = false;
    ModalDriver driver([&](CDialog& w) {
        empties = second.m_infoPictures[0].GetHbmp() == nullptr && second.m_battlePictures[0].GetHbmp() == nullptr;
        Click(w, IDOK);
    });
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_TRUE(empties);
    EXPECT_EQ(env.prompts().messages, std::vector<std::string>{"pictureフォルダがありません"});
    std::filesystem::remove_all(empty.parent_path());
}

}  // namespace
