/*
 * Exercises the three places a game message or question can end up: the default interface, which
 * answers by itself, a recorder put in its place by CScopedGameUi, and a message handler that
 * takes notices before the interface sees them. ShowGameMessage and GameUi() are global entry
 * points, so a test that redirects them has to undo it, by scope or by hand.
 */
#include "GameMessage.h"
#include "GameUi.h"
#include "GameUiRecorder.h"

#include <gtest/gtest.h>

TEST(GameUi, QuietInterfaceAnswersWithTheFocusedButton)
{
    IGameUi& ui = GameUi();
    // The flag moves the focus to the second button: false answers Yes, true answers No.
    EXPECT_EQ(IDYES, ui.AskYesNo("q", false));
    EXPECT_EQ(IDNO, ui.AskYesNo("q", true));
    EXPECT_EQ(IDOK, ui.AskOkCancel("q", false));
    EXPECT_EQ(IDCANCEL, ui.AskOkCancel("q", true));
    EXPECT_EQ(IDOK, ui.AskRecruit(0, "q"));
    std::string path = "unchanged";
    EXPECT_FALSE(ui.ChooseOpenFile(GameFileChoice(), &path));
    EXPECT_FALSE(ui.ChooseSaveFile(GameFileChoice(), &path));
    EXPECT_EQ("unchanged", path);
}

TEST(GameUi, RecorderKeepsCallsInOrderAndAnswersFromItsQueue)
{
    CGameUiRecorder recorder;
    // Declared after the recorder so that it is destroyed first, while the recorder still exists.
    CScopedGameUi scope(&recorder);
    recorder.PushAnswer(IDNO);
    recorder.PushAnswer(IDCANCEL);
    recorder.PushPath("C:\\save\\a.vsv");

    ShowGameMessage("お知らせ");
    // The notice took no answer, so IDNO, pushed first, is still at the head of the queue.
    EXPECT_EQ(IDNO, GameUi().AskYesNo("続けますか", false));
    EXPECT_EQ(IDCANCEL, GameUi().AskRecruit(7, "登用しますか"));
    // Queue empty: the initially focused button.
    EXPECT_EQ(IDCANCEL, GameUi().AskOkCancel("よろしいですか", true));
    GameUi().DebugNotice("Debug Message : x");
    GameFileChoice choice;
    choice.title = "t";
    choice.filter = "Save (*.vsv)|*.vsv||";
    choice.folder = "C:\\save";
    choice.defaultName = "a.vsv";
    std::string path;
    EXPECT_TRUE(GameUi().ChooseSaveFile(choice, &path));
    EXPECT_EQ("C:\\save\\a.vsv", path);
    EXPECT_FALSE(GameUi().ChooseOpenFile(choice, &path));  // nothing queued: cancel

    const auto& e = recorder.Entries();
    ASSERT_EQ(7u, e.size());
    EXPECT_EQ(CGameUiRecorder::kNotice, e[0].kind);
    EXPECT_EQ("お知らせ", e[0].text);
    EXPECT_EQ(CGameUiRecorder::kYesNo, e[1].kind);
    EXPECT_FALSE(e[1].focusSecond);
    EXPECT_EQ(IDNO, e[1].answer);
    EXPECT_EQ(CGameUiRecorder::kRecruit, e[2].kind);
    EXPECT_EQ(7, e[2].reserveIndex);
    EXPECT_EQ("登用しますか", e[2].text);
    EXPECT_EQ(CGameUiRecorder::kOkCancel, e[3].kind);
    EXPECT_TRUE(e[3].focusSecond);
    EXPECT_EQ(CGameUiRecorder::kDebugNotice, e[4].kind);
    EXPECT_EQ(CGameUiRecorder::kSaveFile, e[5].kind);
    EXPECT_EQ("a.vsv", e[5].file.defaultName);
    EXPECT_EQ("Save (*.vsv)|*.vsv||", e[5].file.filter);
    EXPECT_EQ(IDOK, e[5].answer);
    EXPECT_EQ(CGameUiRecorder::kOpenFile, e[6].kind);
    EXPECT_EQ(IDCANCEL, e[6].answer);
    // DebugNotice has its own kind, so only the ShowGameMessage text is returned here.
    EXPECT_EQ((std::vector<std::string>{"お知らせ"}), recorder.Texts(CGameUiRecorder::kNotice));
}

TEST(GameUi, HandlerTakesMessagesBeforeTheInterface)
{
    // Static because a lambda without captures cannot reach an ordinary local variable.
    static int handled = 0;
    CGameUiRecorder recorder;
    CScopedGameUi scope(&recorder);
    GameMessageHandler previous = SetGameMessageHandler([](LPCSTR) { ++handled; });
    ShowGameMessage("x");
    SetGameMessageHandler(previous);
    EXPECT_EQ(1, handled);
    EXPECT_TRUE(recorder.Entries().empty());
}
