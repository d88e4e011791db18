// The Windows game interface hands notices and questions to the message
// boxes with their focus flags (recorded here, so nothing is shown).
#include "GameUiWin.h"

#include "MsgBox.h"

#include <gtest/gtest.h>

TEST(GameUiWin, NoticesAndQuestionsGoToTheMessageBoxes)
{
    ZoMsgBoxRecorder::SetRecording(true);
    ZoMsgBoxRecorder::Reset();
    CGameUiWin ui;
    ui.Notice("お知らせ");
    ZoMsgBoxRecorder::PushAnswer(IDNO);
    EXPECT_EQ(IDNO, ui.AskYesNo("続けますか", true));
    EXPECT_EQ(IDCANCEL, ui.AskOkCancel("よろしいですか", true));
    ui.DebugNotice("Debug Message : x");
    const auto& e = ZoMsgBoxRecorder::Entries();
    ASSERT_EQ(4u, e.size());
    EXPECT_EQ(ZoMsgBoxRecorder::kOk, e[0].kind);
    EXPECT_EQ("お知らせ", e[0].text);
    EXPECT_EQ(ZoMsgBoxRecorder::kYesNo, e[1].kind);
    EXPECT_TRUE(e[1].focusSecond);
    EXPECT_EQ(ZoMsgBoxRecorder::kOkCancel, e[2].kind);
    EXPECT_TRUE(e[2].focusSecond);
    EXPECT_EQ("Debug Message : x", e[3].text);
    ZoMsgBoxRecorder::Reset();
    ZoMsgBoxRecorder::SetRecording(false);
}
