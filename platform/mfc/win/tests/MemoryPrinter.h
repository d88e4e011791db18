// A printer for the window tests: draws into a bitmap in memory and records
// its jobs and pages. With m_present false it behaves as if no printer were
// installed.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CMemoryPrinter : public CPrinterSeam {
public:
    bool m_present = true;
    std::vector<std::string> m_jobs;
    int m_pages = 0;
    HBITMAP m_bitmap = nullptr;
    HDC OpenPrinter(CPrintInfo*, BOOL* pCancelled) override
    {
        *pCancelled = FALSE;
        if (!m_present)
            return nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 850;
        bi.bmiHeader.biHeight = -1100;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ::SelectObject(dc, m_bitmap);
        return dc;
    }
    int StartDoc(HDC, LPCTSTR name) override
    {
        m_jobs.push_back(name);
        return 1;
    }
    int StartPage(HDC) override { return 1; }
    int EndPage(HDC) override { return ++m_pages; }
    int EndDoc(HDC) override { return 1; }
    void ClosePrinter(HDC dc) override
    {
        ::DeleteDC(dc);
        ::DeleteObject(m_bitmap);
    }
};
