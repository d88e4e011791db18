// The main dialog as the automatic-progress screen's host: its ranking mode
// is the turn flow's, its end request the flow's, and the phase ends are
// the flow's.
#include "MainDlg.h"
#include "ScreenTimes.h"

int CMainDlg::GetShowRanking() const { return m_Flow.m_colorByRanking; }

void CMainDlg::SetShowRanking(int on) { m_Flow.m_colorByRanking = on; }

bool CMainDlg::EndRequested() const { return m_Flow.m_exitRequested || m_Flow.m_programEnded; }

void CMainDlg::EndPhase(int phase)
{
    const ScreenTimes::Scope timed(ScreenTimes::RULES);
    m_Flow.EndPhase(phase);
}

void CMainDlg::PaintRanking()
{
    if (!m_NationalMap.m_hWnd)
        return;
    {
        const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_CASTLES);
        m_NationalMap.PaintShiroByList(g_topDaimyou, g_rankColors, g_topDaimyouCount);
    }
    const ScreenTimes::Scope timed(ScreenTimes::NATIONAL_PAINT);
    m_NationalMap.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
