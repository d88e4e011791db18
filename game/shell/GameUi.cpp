#include "GameUi.h"

// The quiet answers: the envoy is sent home, the hostage refused, the
// surrendered generals stay prisoners.
int IGameUi::AskEnvoyVisit(const char*, int, int, bool* hostage)
{
    if (hostage)
        *hostage = false;
    return IDCANCEL;
}

int IGameUi::ChooseHostage(int, int* reserveIndex)
{
    if (reserveIndex)
        *reserveIndex = -1;
    return IDCANCEL;
}

void IGameUi::ShowSurrender(int, const int*) {}

namespace {

// Drops notices, answers every question with its initially focused button
// and cancels file choices.
class CQuietGameUi : public IGameUi {
public:
    void Notice(const char*) override {}
    int AskYesNo(const char*, bool focusNo) override { return focusNo ? IDNO : IDYES; }
    int AskOkCancel(const char*, bool focusCancel) override { return focusCancel ? IDCANCEL : IDOK; }
    void DebugNotice(const char*) override {}
    bool ShowsDebugNotices() const override { return false; }
    bool ChooseOpenFile(const GameFileChoice&, std::string*) override { return false; }
    bool ChooseSaveFile(const GameFileChoice&, std::string*) override { return false; }
    int AskRecruit(int, const char*) override { return IDOK; }
};

CQuietGameUi s_quiet;
IGameUi* s_current = nullptr;

}  // namespace

IGameUi& GameUi()
{
    return s_current ? *s_current : s_quiet;
}

IGameUi* SetGameUi(IGameUi* ui)
{
    IGameUi* previous = s_current;
    s_current = ui;
    return previous;
}
