#include "ScenarioStream.h"

#include "FileUtil.h"

bool CScenarioStream::Open(const char* path)
{
    Close();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    Translate(bytes.data(), bytes.size());
    return true;
}

void CScenarioStream::OpenBytes(const char* data, size_t size)
{
    Close();
    Translate(data, size);
}

void CScenarioStream::Translate(const char* data, size_t size)
{
    m_text.clear();
    m_text.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\x1A')
            break;
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            continue;
        m_text.push_back(data[i]);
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
