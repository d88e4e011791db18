/*
 * Holds a whole scenario in memory, taken from a file or from bytes. Both ways of opening drop the
 * old contents first and translate last, so a file that cannot be read leaves IsOpen false.
 */
#include "ScenarioStream.h"

#include "FileUtil.h"

bool CScenarioStream::Open(const char* path)
{
    Close();
    if (!ReadWholeFile(path, m_text))
        return false;
    Translate();
    return true;
}

void CScenarioStream::OpenBytes(const char* data, size_t size)
{
    Close();
    m_text.assign(data, size);
    Translate();
}

// In place: the text ends at the first Ctrl-Z, and each CR directly before a
// line feed goes.
void CScenarioStream::Translate()
{
    const size_t end = m_text.find('\x1A');
    if (end != std::string::npos)
        m_text.resize(end);
    char* const text = &m_text[0];
    const size_t size = m_text.size();
    size_t out = m_text.find('\r');
    if (out != std::string::npos) {
        // Writing at out never overtakes reading at i, so one buffer is enough. "a\r\nb" becomes
        // "a\nb".
        for (size_t i = out; i < size; ++i) {
            if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
                continue;
            text[out++] = text[i];
        }
        m_text.resize(out);
    }
    m_pos = 0;
    m_eof = false;
    m_open = true;
}

void CScenarioStream::Close()
{
    m_text.clear();
    m_text.shrink_to_fit();
    m_pos = 0;
    m_eof = false;
    m_open = false;
}
