/*
 * Shows a message box or, while recording, logs it and takes the answer from a queue. The log and
 * the queue live in one function-local state, created on first use; answers are used up in the
 * order they were pushed, and Reset empties both.
 */
#include "ReliefUi.h"

#include <deque>

#ifdef ZO_WINDOWS
#include "WinApp.h"
#endif

namespace ReliefUiRecorder {
namespace {

struct State {
#ifdef ZO_WINDOWS
    bool recording = false;
#else
    bool recording = true;
#endif
    std::vector<Entry> entries;
    std::deque<int> answers;
};

State& TheState()
{
    static State state;
    return state;
}

}  // namespace

void SetRecording(bool on) { TheState().recording = on; }
void Reset()
{
    TheState().entries.clear();
    TheState().answers.clear();
}
void PushAnswer(int answer) { TheState().answers.push_back(answer); }
const std::vector<Entry>& Entries() { return TheState().entries; }

}  // namespace ReliefUiRecorder

int ReliefMessageBox(const char* text, UINT type)
{
    using namespace ReliefUiRecorder;
    State& st = TheState();
    if (!st.recording) {
#ifdef ZO_WINDOWS
        return AfxMessageBox(text, type);
#endif
    }
    int answer = IDOK;
    // The low four bits hold the button set, so an added icon flag does not disturb the
    // comparison.
    const UINT buttons = type & 0x0F;
    if (!st.answers.empty()) {
        answer = st.answers.front();
        st.answers.pop_front();
    } else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
        answer = IDYES;
    }
    st.entries.push_back(Entry{text ? std::string(text) : std::string(), type, answer});
    return answer;
}
