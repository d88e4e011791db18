#include "GameUiRecorder.h"

void CGameUiRecorder::PushAnswer(int answer)
{
    m_answers.push_back(answer);
}

void CGameUiRecorder::PushPath(const std::string& path)
{
    m_paths.push_back(path);
}

void CGameUiRecorder::Reset()
{
    m_entries.clear();
    m_answers.clear();
    m_paths.clear();
}

std::vector<std::string> CGameUiRecorder::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const Entry& e : m_entries)
        if (e.kind == kind)
            texts.push_back(e.text);
    return texts;
}

int CGameUiRecorder::NextAnswer(int focused)
{
    if (m_answers.empty())
        return focused;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void CGameUiRecorder::Notice(const char* text)
{
    Entry e{kNotice, text ? text : ""};
    e.answer = IDOK;
    m_entries.push_back(e);
}

void CGameUiRecorder::DebugNotice(const char* text)
{
    Entry e{kDebugNotice, text ? text : ""};
    e.answer = IDOK;
    m_entries.push_back(e);
}

int CGameUiRecorder::AskYesNo(const char* text, bool focusNo)
{
    Entry e{kYesNo, text ? text : ""};
    e.focusSecond = focusNo;
    e.answer = NextAnswer(focusNo ? IDNO : IDYES);
    m_entries.push_back(e);
    return e.answer;
}

int CGameUiRecorder::AskOkCancel(const char* text, bool focusCancel)
{
    Entry e{kOkCancel, text ? text : ""};
    e.focusSecond = focusCancel;
    e.answer = NextAnswer(focusCancel ? IDCANCEL : IDOK);
    m_entries.push_back(e);
    return e.answer;
}

int CGameUiRecorder::AskRecruit(int reserveIndex, const char* question)
{
    Entry e{kRecruit, question ? question : ""};
    e.reserveIndex = reserveIndex;
    e.answer = NextAnswer(IDOK);
    m_entries.push_back(e);
    return e.answer;
}

bool CGameUiRecorder::Choose(Kind kind, const GameFileChoice& choice, std::string* path)
{
    Entry e{kind, ""};
    e.file = choice;
    if (!m_paths.empty()) {
        e.path = m_paths.front();
        m_paths.pop_front();
    }
    e.answer = e.path.empty() ? IDCANCEL : IDOK;
    m_entries.push_back(e);
    if (e.answer != IDOK)
        return false;
    if (path)
        *path = e.path;
    return true;
}

bool CGameUiRecorder::ChooseOpenFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(kOpenFile, choice, path);
}

bool CGameUiRecorder::ChooseSaveFile(const GameFileChoice& choice, std::string* path)
{
    return Choose(kSaveFile, choice, path);
}
