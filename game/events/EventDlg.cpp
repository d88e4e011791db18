/*
 * Shows one timed event in a dialog: OnInitDialog builds the map and the message pane over
 * placeholder controls, then paints the provinces marked in the hit row and starts the blink.
 * m_Event and m_Hits must be set before the dialog opens, since they are read only there.
 */
#include "EventDlg.h"

#include "GameHelp.h"
#include "MapPixels.h"
#include "ScenarioEvent.h"
#include "TextPlace.h"
#include "World.h"

BEGIN_MESSAGE_MAP(CEventDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CEventDlg::CEventDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CEventDlg::~CEventDlg()
{
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

BOOL CEventDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDOK, this);
    // An index outside these bounds leaves e null; the window then still opens, with an empty
    // message and a map that does not blink.
    const bool known = m_Event >= 0 && m_Event < g_scenarioEventCount && m_Event < SCENARIO_EVENT_MAX;
    const CScenarioEvent* e = known ? &g_scenarioEvents[m_Event] : nullptr;
    if (e)
        SetWindowText(e->name);

    m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                   TakePlaceRect(this, IDC_MAP_PLACE), this, CNationalMapWnd::ID);
    // The plain map, which the hit provinces blink against.
    MapPixels::CopyBitmap(m_Map.m_CleanBmp, m_Map.m_Bmp);

    CreateTextInPlace(this, IDC_TEXT_PLACE, m_TextCtrl, false);
    m_TextCtrl.SetText(e ? static_cast<LPCSTR>(e->message) : "", true, false);

    if (e && m_Hits) {
        const int count = g_kuniCount < KUNI_MAX ? g_kuniCount : KUNI_MAX;
        for (int k = 0; k < count; ++k)
            if (m_Hits[k])
                m_Map.PaintKuni(k, e->color, false, 0, true);
        m_Map.DrawLine();
        m_Map.m_Blink = true;
    }
    return TRUE;
}

void CEventDlg::OnPaint()
{
    CPaintDC dc(this);
}

BOOL CEventDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
