/*
 * Fills a cell grid with one line per clan and reacts to the grid's notifications. OnInitDialog
 * sets up the columns, creates the grid in place of its placeholder and copies in the lines from
 * BuildClanListLines, storing the clan number with each. OnNotify then sorts by the clicked
 * heading or opens the clan stored with the clicked line. The column number ties it together: the
 * column table, the line data and the comparison share the same numbering.
 */
#include "ClanListDlg.h"

#include "CellNotify.h"
#include "ClanInfoDlg.h"
#include "ClanTotals.h"
#include "GameHelp.h"
#include "ListCompare.h"
#include "ShellDlgUtil.h"
#include "WordAssign.h"

namespace {

int CompareClans(int a, int b, int column)
{
    return CompareDaimyou(a, b, column);
}

}  // namespace

BEGIN_MESSAGE_MAP(CClanListDlg, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CClanListDlg::CClanListDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CClanListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(ReplaceWordDaimyouke("大名家一覧"));
    m_CloseButton.SubclassDlgItem(IDOK, this);
    m_Grid.SetSeparater(1);
    m_Grid.SetFontSize(0);
    m_Grid.SetStyle(7);
    // Or-ed onto the column type, above the small type numbers, so both survive: 2 | right is
    // 0x2002.
    const int right = 0x2000;
    // The position in this table is the column number. The fill loop below uses it to index
    // isText, texts and values, and sorting passes it to CompareDaimyou, so a column inserted or
    // moved here must change there too.
    const struct {
        int type;
        int width;
        CString title;
    } columns[CLAN_LIST_COLUMNS] = {
        {2, 100, g_wordAssign[WORD_DAIMYOUKE]},
        {0 | right, 40, ReplaceWordShiro("城")},
        {2 | right, 95, ReplaceWordKokudaka("石高(直轄)")},
        {2 | right, 95, ReplaceWordKokudaka("石高(臣従含)")},
        {0 | right, 60, "町収入"},
        {0 | right, 50, ReplaceWordKouzan("鉱山")},
        {0 | right, 50, ReplaceWordBushou("武将数")},
        {0 | right, 60, ReplaceWordKibahei("騎馬兵数")},
        {0 | right, 60, ReplaceWordAshigaruhei("足軽兵数")},
        {0 | right, 60, ReplaceWordTeppou("鉄砲数")},
        {0 | right, 60, "守備兵"},
        {0 | right, 70, "資金"},
        {2 | right, 83, "外交関係"},
        {0 | right, 60, ReplaceWordKouzan("鉱山技術")},
        {0 | right, 60, "航海技術"},
        {0 | right, 100, ReplaceWordKouekisen("交易船(待機中)")},
        {0 | right, 100, ReplaceWordKouekisen("交易船(航海中)")},
        {0 | right, 90, ReplaceWordGunsen("軍船(建造中)")},
        {0 | right, 90, ReplaceWordGunsen("軍船(配備済)")},
    };
    for (int c = 0; c < CLAN_LIST_COLUMNS; ++c)
        m_Grid.SetColumn(c, columns[c].type, columns[c].width, columns[c].title, 2);
    m_Grid.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, TakePlaceholder(this, IDC_GRID_PLACE),
                    this, IDC_GRID);

    FillClanListStats();
    for (const ClanListLine& l : BuildClanListLines()) {
        const int line = m_Grid.GetLineSize();
        m_Grid.InsertLine(line, 0);
        for (int c = 0; c < CLAN_LIST_COLUMNS; ++c) {
            // The casts choose the form of SetLineItem, so a cell is stored either as a string or
            // as a number.
            if (l.isText[c])
                m_Grid.SetLineItem(line, c, static_cast<LPCSTR>(l.texts[c]));
            else
                m_Grid.SetLineItem(line, c, static_cast<double>(l.values[c]));
        }
        // Sorting changes a line's position, so the clan is kept with the line and a click never
        // takes the line index for a clan number.
        m_Grid.SetLineData(line, l.daimyou);
    }
    return TRUE;
}

BOOL CClanListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from other controls go to the base class. From the grid, code 6 is read as a
    // title notice and code 0 as a point in a line; its other codes also end in the base class.
    if (static_cast<int>(wParam) != IDC_GRID || !hdr)
        return CDialog::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    if (hdr->code == 6) {
        const int column = reinterpret_cast<const NM_CELLCTRL_TITLE*>(hdr)->column;
        if (column >= 0 && column < CLAN_LIST_COLUMNS)
            m_Grid.SortItems(CompareClans, column);
        return TRUE;
    }
    if (hdr->code == 0) {
        // The range check drops a click that does not fall on a line, before its data is read.
        const int line = reinterpret_cast<const NM_CELLCTRL_POINT*>(hdr)->line;
        if (line >= 0 && line < m_Grid.GetLineSize())
            OpenClanInfo(m_Grid.GetLineData(line));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CClanListDlg::OpenClanInfo(int daimyou)
{
    OpenClanInfoScreen(this, daimyou);
}

BOOL CClanListDlg::OnHelpInfo(HELPINFO*)
{
    return ShowGameHelp(m_hWnd);
}
