// The message boxes of the build without windows record and answer as told.
#include "MsgBox.h"

#include <gtest/gtest.h>

TEST(MsgBoxRecorder, RecordsTextStyleAndAnswers)
{
    ZoMsgBoxRecorder::Reset();
    SetMsgBoxStyle(1);
    ZoMsgBox("城が落ちました");
    ZoMsgBoxRecorder::PushAnswer(2);
    EXPECT_EQ(ZoMsgBoxOkCancel("続けますか", false), 2);
    // with no answer queued, the initially focused button answers
    EXPECT_EQ(ZoMsgBoxOkCancel("a", true), 2);
    EXPECT_EQ(ZoMsgBoxYesNo("b", false), 6);
    EXPECT_EQ(ZoMsgBoxYesNo("c", true), 7);
    const auto& e = ZoMsgBoxRecorder::Entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, ZoMsgBoxRecorder::kOk);
    EXPECT_EQ(e[0].text, "城が落ちました");
    EXPECT_EQ(e[0].style, 1);
    EXPECT_EQ(e[1].kind, ZoMsgBoxRecorder::kOkCancel);
    EXPECT_EQ(e[1].answer, 2);
    EXPECT_TRUE(e[2].focusSecond);
    EXPECT_EQ(e[4].kind, ZoMsgBoxRecorder::kYesNo);
    ZoMsgBoxRecorder::Reset();
    EXPECT_TRUE(ZoMsgBoxRecorder::Entries().empty());
    SetMsgBoxStyle(0);
}
