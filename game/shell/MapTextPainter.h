// Text drawn onto the map bitmaps. The Windows build paints with GDI fonts
// (MapTextPainterGdi); the native build has no text drawing and records what
// would be drawn (CMapTextRecorder), which tests read.
#pragma once

#include "ControlBmp.h"

#include <string>
#include <vector>

#ifndef DT_CENTER
#define DT_TOP 0x0000
#define DT_CENTER 0x0001
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#endif

// A font request: height in pixels, weight, italic, character set and face
// (CP932).
struct MapFont {
    int height = 14;
    int weight = 500;
    bool italic = false;
    BYTE charset = 128;   // SHIFTJIS_CHARSET
    std::string face;
    bool operator==(const MapFont& o) const
    {
        return height == o.height && weight == o.weight && italic == o.italic &&
               charset == o.charset && face == o.face;
    }
};

class IMapTextPainter {
public:
    virtual ~IMapTextPainter() = default;
    // Draws CP932 text in rect of the bitmap, transparent background, with
    // DrawText's format flags.
    virtual void DrawText(ZoBmp::CControlBmp& bmp, const char* text, const RECT& rect,
                          COLORREF color, const MapFont& font, UINT format) = 0;
    // Width and height of the text on one line.
    virtual SIZE Measure(const char* text, const MapFont& font) = 0;
};

// Records every text drawn; measures a character as half the font height
// wide (a lead and trail byte pair as the whole height) and the font height
// high.
class CMapTextRecorder : public IMapTextPainter {
public:
    struct Entry {
        std::string text;
        RECT rect;
        COLORREF color;
        MapFont font;
        UINT format;
    };
    void DrawText(ZoBmp::CControlBmp& bmp, const char* text, const RECT& rect, COLORREF color,
                  const MapFont& font, UINT format) override;
    SIZE Measure(const char* text, const MapFont& font) override;
    std::vector<Entry> entries;
};

// The painter of the build: GDI in the Windows build, a recorder (whose
// entries nobody reads) natively.
IMapTextPainter& DefaultMapTextPainter();
