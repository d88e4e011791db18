// A scenario file opened for reading in text mode: the whole file is read at
// once and CR LF pairs become single line feeds, the same in both builds, as
// the C library's "rt" mode does on Windows; like that mode, a Ctrl-Z byte
// (0x1A) ends the text. GetByte returns -1 at the end and sets the
// end-of-file state.
#pragma once

#include <string>

class CScenarioStream {
public:
    bool Open(const char* path);
    void OpenBytes(const char* data, size_t size);
    void Close();
    bool IsOpen() const { return m_open; }

    int GetByte()
    {
        if (m_pos < m_text.size())
            return static_cast<unsigned char>(m_text[m_pos++]);
        m_eof = true;
        return -1;
    }
    bool AtEnd() const { return m_eof; }
    // Moves past the bytes from the reading position on that the table
    // marks (up to the end of the text at most); points start at them and
    // gives their count. The end-of-file state does not change.
    size_t TakeRun(const bool (&marked)[256], const char*& start)
    {
        const char* const text = m_text.data();
        const size_t size = m_text.size();
        size_t p = m_pos;
        while (p < size && marked[static_cast<unsigned char>(text[p])])
            ++p;
        start = text + m_pos;
        const size_t n = p - m_pos;
        m_pos = p;
        return n;
    }
    // The whole translated text.
    const std::string& Text() const { return m_text; }

private:
    void Translate();

    std::string m_text;
    size_t m_pos = 0;
    bool m_eof = false;
    bool m_open = false;
};
