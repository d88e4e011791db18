/*
 * Runs one of three development commands on the castles ticked in a list; the kind given to the
 * constructor selects the texts, the column widths and the values shown. Castle numbers travel as
 * item data from the filling of the list to the execution. There is no pending plan: the execute
 * button passes the ticked castles to ExecuteDevelop at once. After success a result column
 * appears and the buttons for choosing and executing are disabled, so the command runs once per
 * dialog.
 */
#include "DevelopDlg.h"

#include "WordAssign.h"
#include "World.h"

namespace {

struct Texts {
    int word;             // the command's scenario word
    int valueWord;        // the value columns' word
    const char* instruction;
    const char* columns[3];
    int widths[3];
    int resultWidth;
};

// Indexed by m_Kind, so the rows must stand in the order of the DevelopKind values.
const Texts kTexts[3] = {
    {WORD_KAIKON, WORD_KOKUDAKA, "新田開墾する城を指定してください", {"城", "現在石高", "最大石高"}, {120, 100, 100}, 100},
    {WORD_RAKUICHI, WORD_KEIZAI, "楽市楽座を行う城を指定してください", {"城", "現在経済", "最大経済"}, {120, 80, 80}, 80},
    {WORD_KOUZAN_KAIHATSU, WORD_KOUZAN, "鉱山開発を行う城を指定してください", {"城", "現在鉱山", "最大鉱山"}, {120, 120, 120}, 80},
};

}  // namespace

// The execute button's number differs between the dialogs, so three numbers lead to the same
// handler; m_ExecuteId tells which one this dialog has.
BEGIN_MESSAGE_MAP(CDevelopDlg, CHelpDialog)
    ON_BN_CLICKED(1107, OnSelectAll)
    ON_BN_CLICKED(1054, OnExecute)
    ON_BN_CLICKED(1055, OnExecute)
    ON_BN_CLICKED(1162, OnExecute)
END_MESSAGE_MAP()

CDevelopDlg::CDevelopDlg(UINT idd, DevelopKind kind, int executeId, CWnd* pParent)
    : CHelpDialog(idd, pParent), m_Kind(kind), m_ExecuteId(executeId)
{
}

CDevelopDlg::~CDevelopDlg() = default;

BOOL CDevelopDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_CloseButton.SubclassDlgItem(IDCANCEL, this);
    m_ExecuteButton.SubclassDlgItem(m_ExecuteId, this);
    m_SelectAllButton.SubclassDlgItem(IDC_SELECT_ALL, this);
    const Texts& t = kTexts[m_Kind];
    SetWindowText(g_wordAssign[t.word]);
    // Two replacements are nested because the instruction contains both the word for castle and
    // the command's own word.
    SetDlgItemText(IDC_TEXT, ReplaceWord(t.word, ReplaceWordShiro(t.instruction)));
    SetDlgItemText(IDC_HINT, ReplaceWordBushou("政治力の高い武将が国内にいると効果が上がります"));
    m_List.SubclassDlgItem(IDC_LIST, this);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_List.InsertColumn(0, ReplaceWordShiro(t.columns[0]), LVCFMT_LEFT, t.widths[0]);
    for (int c = 1; c < 3; ++c)
        m_List.InsertColumn(c, ReplaceWord(t.valueWord, t.columns[c]), LVCFMT_LEFT, t.widths[c]);
    const std::vector<int> castles = ListDevelopShiro(m_Kind, g_playerDaimyou, m_Kuni);
    for (size_t i = 0; i < castles.size(); ++i) {
        const int item = m_List.InsertItem(static_cast<int>(i), g_shiroInit[castles[i]].name);
        m_List.SetItemText(item, 1, DevelopValueText(m_Kind, DevelopValue(m_Kind, castles[i])));
        m_List.SetItemText(item, 2, DevelopValueText(m_Kind, DevelopMaximum(m_Kind, castles[i])));
        m_List.SetItemData(item, castles[i]);
    }
    CenterWindow(AfxGetMainWnd());
    return TRUE;
}

void CDevelopDlg::OnSelectAll()
{
    const int count = m_List.GetItemCount();
    bool all = true;
    // Works as a toggle: if every castle is ticked, all ticks are cleared; if even one is not, all
    // are set.
    for (int i = 0; i < count; ++i)
        all = all && m_List.GetCheck(i);
    for (int i = 0; i < count; ++i)
        m_List.SetCheck(i, !all);
}

void CDevelopDlg::OnExecute()
{
    std::vector<int> castles;
    for (int i = 0; i < m_List.GetItemCount(); ++i)
        if (m_List.GetCheck(i))
            castles.push_back(static_cast<int>(m_List.GetItemData(i)));
    // With any other result the dialog stays as it is, and the player can change the choice and
    // try again.
    if (ExecuteDevelop(m_Kind, g_playerDaimyou, castles) != DEVELOP_DONE)
        return;
    m_List.InsertColumn(3, "実行結果", LVCFMT_LEFT, kTexts[m_Kind].resultWidth);
    for (int i = 0; i < m_List.GetItemCount(); ++i) {
        const int castle = static_cast<int>(m_List.GetItemData(i));
        // The values are read again for all castles, ticked or not. Column 1 keeps the figure from
        // before, so the two can be compared.
        m_List.SetItemText(i, 3, DevelopValueText(m_Kind, DevelopValue(m_Kind, castle)));
    }
    // Disabling the button also keeps the result column from being inserted a second time.
    GetDlgItem(m_ExecuteId)->EnableWindow(FALSE);
    GetDlgItem(IDC_SELECT_ALL)->EnableWindow(FALSE);
}
