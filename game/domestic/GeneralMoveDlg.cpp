/*
 * Runs the movement order as a two-step choice on the map, with m_SourceChosen telling which step
 * a click belongs to. OnMapClick first checks a source castle and passes it to ShowSource, which
 * computes the route costs; the next castle clicked goes to ChooseDestination, which checks it
 * against those costs. Once the force is chosen, the ships and generals are ordered off and the
 * dialog ends. m_ByWater must be set before the dialog opens, as the legend, the costs and the
 * checks all depend on it.
 */
#include "GeneralMoveDlg.h"

#include "BushouRows.h"
#include "GunsenTable.h"
#include "GameUi.h"
#include "MapColors.h"
#include "MoveOrder.h"
#include "ScenarioTables.h"
#include "WordAssign.h"
#include "World.h"

#include <algorithm>

namespace {

COLORREF RoadColor(int entry)
{
    const RGBQUAD q = RoadPalette()[entry];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A sample of a road as the map draws it: solid, or dashes of 5 every 7.
void DrawRoadSample(CDisplayBoard& board, int x0, int x1, int y, int thickness, bool dash, COLORREF color)
{
    // A solid line advances by its whole length and so is drawn once. Dashes from 8 to 48 start at
    // 8, 15, 22, 29, 36 and 43, and the end of each is cut at x1.
    for (int x = x0; x < x1; x += dash ? 7 : x1 - x0) {
        RECT r = {x, y - thickness / 2, dash ? std::min(x + 5, x1) : x1, y - thickness / 2 + thickness};
        board.FillSolidRect(&r, color);
    }
}

}  // namespace

CGeneralMoveDlg::CGeneralMoveDlg(CWnd* pParent) : CMapOrderDlg(IDD, pParent) {}

CGeneralMoveDlg::~CGeneralMoveDlg() = default;

BOOL CGeneralMoveDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(ReplaceWordBushou("武将移動"));
    m_SourceChosen = 0;
    m_Source = -1;
    m_BesiegerMove = 0;
    SetUpMap({IDC_BOARD, IDC_KUNI, IDC_SWITCH, IDC_LEGEND, IDCANCEL}, "ＭＳ Ｐゴシック", 50);
    m_Board.SetSinkMode(true);
    m_Legend.Create(TakePlaceholder(*this, IDC_LEGEND), this);
    m_Legend.SetBackColor(RGB(120, 120, 120), true);
    m_Legend.SetSinkMode(true);
    m_Legend.SetTextColor(RGB(255, 255, 255));
    m_Legend.SetShadowColor(RGB(0, 0, 0));
    m_Legend.SetTextShadowMode(true);
    m_Legend.SetFont(&m_BoardFont);
    // DrawLegend uses the board's width and font, so it comes after the board is created and
    // styled.
    DrawLegend();
    ShowBoardText(ReplaceWordShiro("移動元の城を指定してください"));
    return TRUE;
}

void CGeneralMoveDlg::DrawLegend()
{
    m_Legend.ClearBoard();
    const int line = 16;
    CString text;
    // Costs are held in tenths. The limit is shown in whole units, so 105 reads 10, while the rows
    // below keep one decimal, so 15 reads 1.5.
    text.Format("移動コスト%d以内で移動可能", g_distanceLimit / 10);
    RECT top = {0, 2, m_Legend.m_Width, 2 + line};
    m_Legend.DrawText(text, &top, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    struct Row {
        int word;
        int cost;
        int thickness;
        bool dash;
        int entry;
    };
    std::vector<Row> rows;
    if (m_ByWater)
        rows.push_back({WORD_SUIRO, g_roadCost[ROUTE_SEA], 2, true, ROADPAL_SEA});
    else
        rows = {{WORD_SHUKAIDOU, g_roadCost[ROUTE_BROAD], 4, false, ROADPAL_BROAD},
                {WORD_SHOUKAIDOU, g_roadCost[ROUTE_NARROW], 2, false, ROADPAL_NARROW},
                {WORD_SANRO, g_roadCost[ROUTE_MOUNTAIN], 2, true, ROADPAL_NARROW}};
    for (size_t i = 0; i < rows.size(); ++i) {
        // The heading takes the first line, so the rows start at y 18, 34 and 50.
        const int y = 2 + line * static_cast<int>(i + 1);
        DrawRoadSample(m_Legend, 8, 48, y + line / 2, rows[i].thickness, rows[i].dash, RoadColor(rows[i].entry));
        text.Format("%s 移動コスト %.1f", static_cast<LPCSTR>(g_wordAssign[rows[i].word]), rows[i].cost / 10.0);
        RECT r = {56, y, m_Legend.m_Width, y + line};
        m_Legend.DrawText(text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    m_Legend.Invalidate(FALSE);
}

void CGeneralMoveDlg::ShowSource(int shiro, bool besiegerMove)
{
    m_Source = shiro;
    m_BesiegerMove = besiegerMove ? 1 : 0;
    m_SourceChosen = 1;
    ShowBoardText(ReplaceWordShiro("移動先の城を指定してください"));
    m_Map.m_SelectedShiro = shiro;
    // Fills m_RouteCost, which ChooseDestination later passes to its check; a source must
    // therefore be set through this method.
    CalcMoveCosts(g_playerDaimyou, shiro, m_ByWater != 0, m_Map.m_RouteCost);
    m_Map.m_DistanceMode = true;
    RedrawMap();
}

void CGeneralMoveDlg::ClearSource()
{
    m_SourceChosen = 0;
    m_Source = -1;
    m_Map.m_SelectedShiro = -1;
    m_Map.m_DistanceMode = false;
    ShowBoardText(ReplaceWordShiro("移動元の城を指定してください"));
    RedrawMap();
}

void CGeneralMoveDlg::OnMapClick()
{
    const int c = m_Map.m_ClickedShiro;
    const bool valid = c >= 0 && c < g_shiroCount;
    if (!m_SourceChosen) {
        if (valid) {
            const MOVE_SOURCE source = CheckMoveSource(g_playerDaimyou, c, m_ByWater != 0);
            // A refusal text and `selectable` are separate answers: a notice may be shown and the
            // castle still be taken as the source.
            if (!source.refusal.IsEmpty())
                GameUi().Notice(source.refusal);
            if (source.selectable) {
                ShowSource(c, source.besiegerMove);
                return;
            }
            RedrawMap();
        }
        ShowClickedProvince();
        return;
    }
    // A click off the castles keeps the chosen source and only shows the province.
    if (!valid) {
        ShowClickedProvince();
        return;
    }
    // Clicking the source again takes the choice back.
    if (c == m_Source) {
        ClearSource();
        return;
    }
    ChooseDestination(c);
}

void CGeneralMoveDlg::ChooseDestination(int c)
{
    const bool byWater = m_ByWater != 0;
    const CString refusal = CheckMoveDestination(g_playerDaimyou, c, byWater, m_Map.m_RouteCost);
    // After a refusal, or when the force dialogs are left without a choice, the source stays
    // chosen and the player can click another destination.
    if (!refusal.IsEmpty()) {
        GameUi().Notice(refusal);
        return;
    }
    Force force;
    if (!ChooseForce(m_Source, c, byWater, false, &force))
        return;
    // Entry i of `ships` belongs to entry i of `clans`, so both lists must have the same length.
    for (size_t i = 0; i < force.clans.size(); ++i)
        g_gunsenTable.SendGunsen(m_Source, force.clans[i], c, force.ships[i], m_BesiegerMove != 0);
    OrderMove(force.generals, c);
    EndOrder(IDOK);
}
