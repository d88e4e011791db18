// Command routing through message maps and command user interface updates.
#include "Afx.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum : UINT { kSave = 100, kUndo = 101, kPlain = 102, kNothing = 103, kSeasonFirst = 110, kSeasonLast = 113,
              kPassOn = 120 };

class CTarget : public CCmdTarget {
public:
    std::vector<UINT> m_ran;
    int m_season = 111;
    void OnSave() { m_ran.push_back(kSave); }
    void OnPlain() { m_ran.push_back(kPlain); }
    void OnSeason(UINT id) { m_ran.push_back(id); }
    void OnUpdateUndo(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateSave(CCmdUI* ui) { ui->SetText("保存"); }
    void OnUpdateSeason(CCmdUI* ui) { ui->SetRadio(ui->m_nID == static_cast<UINT>(m_season)); }
    void OnUpdatePassOn(CCmdUI* ui) { ui->SetCheck(2); ui->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTarget, CCmdTarget)
    ON_COMMAND(kSave, OnSave)
    ON_COMMAND(kPlain, OnPlain)
    ON_COMMAND_RANGE(kSeasonFirst, kSeasonLast, OnSeason)
    ON_UPDATE_COMMAND_UI(kUndo, OnUpdateUndo)
    ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
    ON_UPDATE_COMMAND_UI_RANGE(kSeasonFirst, kSeasonLast, OnUpdateSeason)
    ON_UPDATE_COMMAND_UI(kPassOn, OnUpdatePassOn)
END_MESSAGE_MAP()

}  // namespace

TEST(CmdUI, UpdateHandlersAndHandlerlessCommands)
{
    CTarget t;
    struct Case {
        UINT id;
        BOOL handled;   // an update handler took it
        bool enabled;   // after the update with disable-if-no-handler
        int check;
        int radio;
        const char* text;
    } cases[] = {
        {kUndo, TRUE, false, -1, -1, nullptr},      // the handler disables it
        {kSave, TRUE, true, -1, -1, "保存"},         // no Enable call: a command handler exists
        {kPlain, FALSE, true, -1, -1, nullptr},     // command handler only: enabled
        {kNothing, FALSE, false, -1, -1, nullptr},  // neither: disabled
        {111, TRUE, true, -1, 1, nullptr},          // range handlers
        {112, TRUE, true, -1, 0, nullptr},
        {kPassOn, FALSE, false, 2, -1, nullptr},    // ContinueRouting: not taken
    };
    for (const Case& c : cases) {
        CRecordingCmdUI ui(c.id);
        EXPECT_EQ(ui.Update(&t), c.handled) << c.id;
        EXPECT_EQ(ui.m_enabled, c.enabled) << c.id;
        EXPECT_EQ(ui.m_check, c.check) << c.id;
        EXPECT_EQ(ui.m_radio, c.radio) << c.id;
        EXPECT_EQ(ui.m_textSet, c.text != nullptr) << c.id;
        if (c.text != nullptr) {
            EXPECT_STREQ(ui.m_text, c.text);
        }
    }
    // Without disable-if-no-handler nothing is enabled or disabled for it.
    CRecordingCmdUI ui(kNothing);
    ui.Update(&t, FALSE);
    EXPECT_FALSE(ui.m_enableSet);
    // Asking for the handler runs no command.
    EXPECT_TRUE(t.m_ran.empty());
}

TEST(CmdUI, CommandsRunTheirHandlers)
{
    CTarget t;
    EXPECT_TRUE(t.OnCmdMsg(kSave, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(t.OnCmdMsg(112, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(t.OnCmdMsg(kUndo, CN_COMMAND, nullptr, nullptr));
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(t.OnCmdMsg(kPlain, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &t);
    EXPECT_EQ(t.m_ran, (std::vector<UINT>{kSave, 112}));
}

TEST(CmdUI, WaitCursorsNest)
{
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    {
        CWaitCursor outer;
        CWaitCursor inner;
        EXPECT_EQ(AfxGetWaitCursorCount(), 2);
        inner.Restore();
    }
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    CCmdTarget t;
    t.EndWaitCursor();  // an unmatched End is ignored
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}
