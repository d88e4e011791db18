// Text at the Win32 boundary: the programs keep CP932 bytes, the window
// functions take UTF-16. Every call into a W function converts here.
#pragma once

#include "Afx.h"
#include "Cp932.h"

#include <string>

inline std::wstring AfxWide(LPCSTR text)
{
    return text != nullptr ? Cp932ToWide(std::string(text)) : std::wstring();
}

inline CString AfxNarrow(const wchar_t* text, int length = -1)
{
    if (text == nullptr)
        return CString();
    std::wstring w = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
    return CString(WideToCp932(w).c_str());
}

// A resource name given as MAKEINTRESOURCE(id) or as CP932 text.
class AfxResName {
public:
    explicit AfxResName(LPCSTR name)
    {
        if (IS_INTRESOURCE(name))
            m_id = reinterpret_cast<LPCWSTR>(name);
        else
            m_text = AfxWide(name);
    }
    LPCWSTR Get() const { return m_id != nullptr ? m_id : m_text.c_str(); }

private:
    LPCWSTR m_id = nullptr;
    std::wstring m_text;
};
