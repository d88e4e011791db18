// Recording side of the message boxes (see MsgBox.h).
#include "MsgBox.h"

#include <deque>

namespace ZoMsgBoxRecorder {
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

void Reset()
{
    // The recording switch stays as it was.
    TheState().entries.clear();
    TheState().answers.clear();
}

void SetRecording(bool on) { TheState().recording = on; }
bool IsRecording() { return TheState().recording; }
void PushAnswer(int answer) { TheState().answers.push_back(answer); }
const std::vector<Entry>& Entries() { return TheState().entries; }

// A question box takes the oldest pushed answer. When none is waiting, the button with the focus
// answers, so kYesNo gives 7 with focusSecond and 6 without it. A kOk box returns 1 and takes
// nothing from the queue.
int Record(Kind kind, const char* text, bool focusSecond, int style)
{
    State& st = TheState();
    int answer = 1;
    if (kind != kOk) {
        const int first = kind == kYesNo ? 6 : 1;
        const int second = kind == kYesNo ? 7 : 2;
        if (!st.answers.empty()) {
            answer = st.answers.front();
            st.answers.pop_front();
        } else {
            answer = focusSecond ? second : first;
        }
    }
    // A null text is stored as an empty one, since std::string must not be built from a null
    // pointer.
    st.entries.push_back(Entry{kind, text ? std::string(text) : std::string(), focusSecond, style, answer});
    return answer;
}

}  // namespace ZoMsgBoxRecorder
