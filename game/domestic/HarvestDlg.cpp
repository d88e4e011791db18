/*
 * Shows the crops by colour and lets the player pick a tax level, which OnOK stores in m_TaxLevel
 * for the caller to read. With a loaded map, OnInitDialog lays a map window over the placeholder
 * control and paints the provinces once. Without one the placeholder stays visible, and OnDrawItem
 * has DrawCrops fill it with a table. The caller's crop array is not copied, so it must outlive
 * the dialog.
 */
#include "HarvestDlg.h"

#include "CtrlDulMap.h"
#include "GameHelp.h"
#include "ScenarioTables.h"

#include <algorithm>

const COLORREF CHarvestDlg::kGoodColor = RGB(255, 255, 100);
const COLORREF CHarvestDlg::kNormalColor = RGB(200, 200, 20);
const COLORREF CHarvestDlg::kPoorColor = RGB(200, 100, 50);

BEGIN_MESSAGE_MAP(CHarvestDlg, CDialog)
    ON_WM_DRAWITEM()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CHarvestDlg::CHarvestDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CHarvestDlg::~CHarvestDlg()
{
    // The handle is null when no map was created or when closing the dialog has already destroyed
    // its child window.
    if (m_Map.m_hWnd)
        m_Map.DestroyWindow();
}

COLORREF CHarvestDlg::CropColor(int crop)
{
    // Only the sign counts: 2 and 1 are both good, 0 is normal and -1 is poor.
    return crop > 0 ? kGoodColor : crop < 0 ? kPoorColor : kNormalColor;
}

BOOL CHarvestDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}

BOOL CHarvestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_OkButton.SubclassDlgItem(IDOK, this);
    m_BlackBrush.CreateSolidBrush(RGB(0, 0, 0));
    // A level outside 0 to 8 falls back to 4, so one radio button is checked even for a value such
    // as -1.
    const int level = m_TaxLevel >= 0 && m_TaxLevel <= 8 ? m_TaxLevel : 4;
    CheckRadioButton(IDC_TAX_FIRST, IDC_TAX_FIRST + 8, IDC_TAX_FIRST + level);
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    if (map.m_PolygonCount > 0 && map.m_KuniCount > 0) {
        CWnd* place = GetDlgItem(IDC_MAP);
        CRect area;
        place->GetWindowRect(&area);
        // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
        // client coordinates.
        ScreenToClient(&area);
        place->ShowWindow(SW_HIDE);
        m_Map.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, area, this,
                       CNationalMapWnd::ID);
        // The smaller count keeps the loop inside both the crop array and the map's provinces.
        const int count = std::min(m_CropCount, map.m_KuniCount);
        for (int k = 0; k < count && m_Crops; ++k)
            m_Map.PaintKuni(k, CropColor(m_Crops[k]), false, 0, false);
        m_Map.DrawLine();
        m_Map.Invalidate();
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CHarvestDlg::OnOK()
{
    for (int i = 0; i <= 8; ++i)
        if (IsDlgButtonChecked(IDC_TAX_FIRST + i) == BST_CHECKED)
            m_TaxLevel = i;
    CDialog::OnOK();
}

void CHarvestDlg::DrawCrops(HDC dc, const RECT& area)
{
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (!m_Crops || m_CropCount <= 0)
        return;
    const ZoDulMap::CCtrlDulMap& map = GetMapCtrl();
    const int areaWidth = static_cast<int>(area.right - area.left);
    // Columns are at least 70 pixels wide unless the area itself is narrower. An area 700 wide and
    // 200 high with 66 provinces gives 10 columns and, rounded up, 7 rows; 200 / 7 = 28 is then
    // limited to a height of 18.
    const int columns = std::max(1, areaWidth / 70);
    const int rows = (m_CropCount + columns - 1) / columns;
    const int width = areaWidth / columns;
    const int height = std::max(1, std::min(18, static_cast<int>(area.bottom - area.top) / rows));
    ::SetBkMode(dc, TRANSPARENT);
    HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    for (int k = 0; k < m_CropCount; ++k) {
        // Cells run left to right, then down: with 10 columns, province 13 sits in column 3 of row
        // 1, both counted from 0.
        RECT cell = {area.left + (k % columns) * width, area.top + (k / columns) * height, 0, 0};
        cell.right = cell.left + width;
        cell.bottom = cell.top + height;
        HBRUSH fill = ::CreateSolidBrush(CropColor(m_Crops[k]));
        ::FillRect(dc, &cell, fill);
        ::DeleteObject(fill);
        ::FrameRect(dc, &cell, static_cast<HBRUSH>(m_BlackBrush.GetSafeHandle()));
        if (k < map.m_KuniCount && map.m_pKuni) {
            // The name is converted from code page 932 and drawn with the wide call, so it does
            // not depend on the system's ANSI code page.
            wchar_t name[40] = {};
            ::MultiByteToWideChar(932, 0, map.m_pKuni[k].Name, -1, name, 40);
            RECT text = cell;
            text.left += 3;
            ::DrawTextW(dc, name, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    ::SelectObject(dc, font);
}

void CHarvestDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item)
{
    if (nIDCtl == IDC_MAP) {
        DrawCrops(item->hDC, item->rcItem);
        return;
    }
    // These are the legend swatches, filled with the same constants as the provinces so that the
    // key matches the picture.
    const COLORREF color = nIDCtl == IDC_GOOD ? kGoodColor : nIDCtl == IDC_NORMAL ? kNormalColor : kPoorColor;
    HBRUSH fill = ::CreateSolidBrush(color);
    ::FillRect(item->hDC, &item->rcItem, fill);
    ::DeleteObject(fill);
    ::FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(m_BlackBrush.GetSafeHandle()));
}
