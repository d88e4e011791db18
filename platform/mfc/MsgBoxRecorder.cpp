// Recording side of the message boxes (see MsgBox.h).
#include "MsgBoxRecorder.h"

#include <deque>

namespace ZoMsgBoxRecorder {
namespace {

// One flag, one log and one answer queue serve both recording functions, and neither of them tests
// the flag, so the caller has to ask IsRecording first.
struct State {
#ifdef ZO_WINDOWS
    bool recording = false;
#else
    bool recording = true;
#endif
    std::vector<Entry> entries;
    std::deque<int> answers;
};

// Built on the first call, so it is ready even when a static initializer elsewhere records a box.
State& TheState()
{
    static State state;
    return state;
}

}  // namespace

void Reset()
{
    TheState().entries.clear();
    TheState().answers.clear();
}

void SetRecording(bool on) { TheState().recording = on; }
bool IsRecording() { return TheState().recording; }
void PushAnswer(int answer) { TheState().answers.push_back(answer); }
// The reference is to the live list, so a later record may move its entries and Reset empties it.
const std::vector<Entry>& Entries() { return TheState().entries; }

int Record(Kind kind, const char* text, bool focusSecond, int style)
{
    State& st = TheState();
    int answer = 1;
    // An OK box returns 1 and leaves the queue alone; a queued answer waits for the next question.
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
    st.entries.push_back(Entry{kind, text ? std::string(text) : std::string(), focusSecond, style, answer, 0});
    return answer;
}

int RecordTyped(const char* text, unsigned int type)
{
    // Buttons of each MB_ form, left to right, as IDOK .. IDNO.
    static const int kButtons[6][3] = {
        {1, 0, 0}, {1, 2, 0}, {3, 4, 5}, {6, 7, 2}, {6, 7, 0}, {4, 2, 0},
    };
    // Indexed by form, whose order differs from Kind's: form 2 is kAbortRetryIgnore, which is 5 in
    // the enum.
    static const Kind kKinds[6] = {kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel};
    unsigned int form = type & 0xFu;
    if (form > 5)
        form = 0;
    unsigned int def = (type >> 8) & 0xFu;  // MB_DEFBUTTON1..3 as 0..2
    // A default the form lacks falls back to the first button. Type 0x104 gives form 4, def 1 and
    // answer 7; 0x201 names a third button that form 1 lacks, so it gives 1.
    if (def > 2 || kButtons[form][def] == 0)
        def = 0;
    State& st = TheState();
    int answer = kButtons[form][def];
    if (form != 0 && !st.answers.empty()) {
        answer = st.answers.front();
        st.answers.pop_front();
    }
    st.entries.push_back(
        Entry{kKinds[form], text ? std::string(text) : std::string(), def == 1, 0, answer, type});
    return answer;
}

}  // namespace ZoMsgBoxRecorder
