// The timed-event window over the map windows' small world: the caption,
// the message as written, the hit province painted in the event's colour and
// blinking against the plain map, with a screenshot.
#include "EventDlg.h"

#include "ScenarioEvent.h"
#include "WindowTestHelpers.h"
#include "map_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class EventDlgTest : public MapWorldTest {
protected:
    void TearDown() override
    {
        g_scenarioEvents[0].Reset();
        g_scenarioEventCount = 0;
        MapWorldTest::TearDown();
    }
};

TEST_F(EventDlgTest, HitProvinceBlinksInTheEventsColour)
{
    g_mainMapMinimumWidth = 0;
    CScenarioEvent& e = g_scenarioEvents[0];
    e.Reset();
    std::strcpy(e.name, "大雪");
    e.message = "大雪で%Year%年の兵が減りました";   // shown as written
    e.color = RGB(230, 30, 30);
    g_scenarioEventCount = 1;
    const BYTE hits[KUNI_MAX] = {0, 1};
    CEventDlg dlg;
    dlg.m_Event = 0;
    dlg.m_Hits = hits;
    const int answer = ZoTest::RunModalBox(
        [&] { return static_cast<int>(dlg.DoModal()); }, VK_ESCAPE, [&](HWND box, HWND) {
            char text[64] = {};
            ::GetWindowTextA(box, text, sizeof text);
            EXPECT_STREQ("大雪", text);
            ::GetDlgItemTextA(box, IDOK, text, sizeof text);
            EXPECT_STREQ("閉じる", text);
            HWND map = ::GetDlgItem(box, CNationalMapWnd::ID);
            ASSERT_TRUE(map != nullptr);
            EXPECT_TRUE(::GetWindowLongA(map, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(box, CEventDlg::IDC_TEXT)));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, CEventDlg::IDC_MAP_PLACE)));
            EXPECT_TRUE(dlg.m_Map.m_Blink);

            // Province 1 (right) changes between the blink phases, province 0 not.
            const RECT f = dlg.m_Map.m_FrameRect;
            const double s = dlg.m_Map.m_Scale;
            const CPoint hit(f.left + static_cast<int>(22 * s), f.top + static_cast<int>(10 * s));
            const CPoint plain(f.left + static_cast<int>(8 * s), f.top + static_cast<int>(10 * s));
            dlg.m_Map.m_Blink = false;
            const COLORREF hitPainted = ZoTest::PaintedPixel(map, hit);
            const COLORREF plainPainted = ZoTest::PaintedPixel(map, plain);
            dlg.m_Map.m_Blink = true;
            dlg.m_Map.m_BlinkPhase = true;
            EXPECT_NE(hitPainted, ZoTest::PaintedPixel(map, hit));
            EXPECT_EQ(plainPainted, ZoTest::PaintedPixel(map, plain));
            EXPECT_GT(GetRValue(hitPainted), GetGValue(hitPainted));
            dlg.m_Map.m_BlinkPhase = false;

            ZoTest::BringToFront(box);
            ZoTest::FlushPaint();
            // The dialog's own paint handler paints nothing but validates.
            RECT update;
            EXPECT_FALSE(::GetUpdateRect(box, &update, FALSE));
            RECT r;
            ::GetWindowRect(box, &r);
            EXPECT_TRUE(ZoTest::SaveScreenPng(r, "event_dlg.png"));
        });
    EXPECT_EQ(IDCANCEL, answer);
}

}  // namespace
