/*
 * Stores each draw request as an entry instead of painting it, and estimates text sizes from the
 * CP932 bytes alone. Outside Windows a subclass that discards the requests but inherits the
 * estimate becomes the default painter.
 */
#include "MapTextPainter.h"

#include "Cp932.h"

void CMapTextRecorder::DrawText(ZoBmp::CControlBmp&, const char* text, const RECT& rect,
                                COLORREF color, const MapFont& font, UINT format)
{
    entries.push_back(Entry{text ? text : "", rect, color, font, format});
}

// Counts half-widths of half the font height: one ASCII letter and one double-byte character make
// 3, so at height 12 the width is 3 * 12 / 2 = 18.
SIZE CMapTextRecorder::Measure(const char* text, const MapFont& font)
{
    int halves = 0;
    for (const char* p = text; p && *p; ++p) {
        // A lead byte right before the terminator counts as one half, which keeps ++p from
        // stepping over the end.
        if (IsCp932LeadByte(static_cast<BYTE>(*p)) && p[1]) {
            ++p;
            halves += 2;
        } else {
            ++halves;
        }
    }
    return SIZE{halves * font.height / 2, font.height};
}

#ifndef ZO_WINDOWS
namespace {
// The native build draws no text: it measures as the recorder does.
class CNoTextPainter : public CMapTextRecorder {
public:
    void DrawText(ZoBmp::CControlBmp&, const char*, const RECT&, COLORREF, const MapFont&,
                  UINT) override
    {
    }
};
}  // namespace

IMapTextPainter& DefaultMapTextPainter()
{
    static CNoTextPainter s_painter;
    return s_painter;
}
#endif
