#include "ScenarioStream.h"

#include "Afx.h"

#include <vector>

bool CScenarioStream::Open(const char* path)
{
    Close();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return false;
    std::vector<char> bytes;
    char chunk[65536];
    for (;;) {
        const UINT got = file.Read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk)
            break;
    }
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
