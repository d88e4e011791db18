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
    // The whole translated text.
    const std::string& Text() const { return m_text; }

private:
    void Translate();

    std::string m_text;
    size_t m_pos = 0;
    bool m_eof = false;
    bool m_open = false;
};
