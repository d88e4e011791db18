// The envoy's target on the national map: a province click lists the clans
// there, a row click closes with the clan once the choice is confirmed.
#include "EnvoyTargetDlg.h"

#include "dlg_test_helpers.h"
#include "map_fixture.h"

namespace {

using namespace DlgTest;

class EnvoyTargetDlgTest : public MapWorldTest {};

TEST_F(EnvoyTargetDlgTest, ProvinceClickListsItsClansAndARowChoosesOne)
{
    g_mainMapMinimumWidth = 0;
    AddMapClans(3);
    AddMapShiro(20 * 128, 10 * 128, 1, 1);
    AddMapShiro(24 * 128, 12 * 128, 1, 2);
    g_shiro[0].kokudaka = 123456;
    g_playerDaimyou = 0;
    g_activeDaimyouCount = 3;
    CEnvoyTargetDlg dlg;
    dlg.m_Mode = 6;
    const int answer = ZoTest::RunModalBox([&] { return static_cast<int>(dlg.DoModal()); }, VK_SHIFT,
                                           [&](HWND box, HWND) {
        char caption[64] = {};
        ::GetWindowTextA(box, caption, sizeof caption);
        EXPECT_STREQ("捕虜交換大名家選択", caption);
        EXPECT_EQ("国を指定し、捕虜交換する大名家を選んでください", ItemText(box, CEnvoyTargetDlg::IDC_MESSAGE));
        CNationalMapWnd& map = dlg.m_Map;
        const RECT f = map.m_FrameRect;
        map.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM(f.left + static_cast<int>(22 * map.m_Scale), f.top + static_cast<int>(10 * map.m_Scale)));
        HWND list = ::GetDlgItem(box, CEnvoyTargetDlg::IDC_LIST);
        ASSERT_EQ(2, ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        EXPECT_EQ("C1", ListText(list, 0, 0));
        EXPECT_EQ("1", ListText(list, 0, 1));
        EXPECT_EQ("12万3456石", ListText(list, 0, 2));
        Shoot(box, "envoy_target.png");
        Select(list, 1);
        NotifyClick(box, CEnvoyTargetDlg::IDC_LIST);  // confirmed by the quiet interface
    });
    EXPECT_EQ(IDOK, answer);
    EXPECT_EQ(2, dlg.m_ChosenDaimyou);
}

}  // namespace
