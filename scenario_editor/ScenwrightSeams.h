// What the scenario document needs of the editor's application, views and
// dialogs. The window code implements these interfaces; tests and headless
// runs install recorders. Without an installed implementation the document
// uses the defaults below (the framework's message boxes, which record
// natively; a line length of 300; no views).
#pragma once

#include "Afx.h"
#include "ScenwrightRecords.h"

#include <string>
#include <vector>

class CScenwrightDoc;

// A 24-bit pixel image owned by the document (rendered clan and castle
// names). Rows are bottom-up, each padded to 4 bytes, as in a DIB.
class CPixelBuffer {
public:
    CPixelBuffer() = default;
    void Clear()
    {
        m_width = m_height = 0;
        m_bits.clear();
        m_bits.shrink_to_fit();
    }
    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return (m_width * 3 + 3) & ~3; }
    BYTE* Bits() { return m_bits.data(); }
    const BYTE* Bits() const { return m_bits.data(); }
    bool IsEmpty() const { return m_bits.empty(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_bits;
};

// The application: the MaxLineLength setting (read at every written line)
// and the registered default records that new clans, generals and castles
// copy (all zero unless the application registered its own).
class IScenwrightApp {
public:
    virtual ~IScenwrightApp() = default;
    virtual int GetMaxLineLength() const = 0;
    virtual const Scenwright::DAIMYOU_DATA& DefaultDaimyou() const;
    virtual const Scenwright::BUSHOU_DATA& DefaultBushou() const;
    virtual const Scenwright::SHIRO_DATA& DefaultShiro() const;
};

// The editor's prompts.
class IScenwrightPrompts {
public:
    virtual ~IScenwrightPrompts() = default;
    virtual void MessageOk(const char* text) = 0;
    virtual bool AskOkCancel(const char* text) = 0;   // true for OK
    virtual bool AskYesNo(const char* text) = 0;      // true for Yes
    // The clan and general selection dialogs; -1 when cancelled.
    virtual int SelectDaimyou(CScenwrightDoc& doc) = 0;
    virtual int SelectBushou(CScenwrightDoc& doc, int shiro, int kuni) = 0;
};

// The table view and the map view of a document's frame. Every operation
// has an empty default so a view implements what it has.
class IScenwrightViews {
public:
    virtual ~IScenwrightViews() = default;
    virtual int CurrentPage() const { return 0; }
    virtual void UpdateKuniAreaList() {}
    virtual void UpdateMainMapAreaLine() {}
    virtual void UpdateDaimyouLine(int row) {}
    virtual void UpdateShiroTypeLine(int row) {}
    virtual void UpdateDoumeiLine(int row) {}
    virtual void UpdateEventLine(int row) {}
    virtual void UpdateConditionalEventLine(int row) {}
    virtual void UpdateBushouLine(int row) {}
    virtual void UpdateConditionLine(int event, int row) {}
    virtual void UpdateHappeningLine(int event, int row) {}
    virtual void UpdateShiroList() {}
    virtual void UpdateDoumeiList() {}
    virtual void UpdateBushouList() {}
    virtual void StoreEditValues() {}
    virtual void ClearClipboard() {}
    virtual void RedrawMapView() {}
    virtual void SetStatusText(const char* text) {}
};

// Renders a name for the map: the text in the 12-pixel "ＭＳ ゴシック" font on
// a 24-bit image one pixel larger each way. The default draws with GDI in the
// Windows build and only sizes the image (6 pixels per byte) natively.
class INameImageRenderer {
public:
    virtual ~INameImageRenderer() = default;
    virtual void Render(CPixelBuffer& slot, const char* text, COLORREF color) = 0;
};

// Installs an implementation (nullptr: back to the default); returns the
// previous one, nullptr when the default was in use.
IScenwrightApp* SetScenwrightApp(IScenwrightApp* app);
IScenwrightPrompts* SetScenwrightPrompts(IScenwrightPrompts* prompts);
INameImageRenderer* SetNameImageRenderer(INameImageRenderer* renderer);

IScenwrightApp& ScenwrightApp();
IScenwrightPrompts& ScenwrightPrompts();
INameImageRenderer& NameImageRenderer();

void SizeNameImage(CPixelBuffer& slot, const char* text);
#ifdef ZO_WINDOWS
void RenderNameImageGdi(CPixelBuffer& slot, const char* text, COLORREF color);
#endif

// A renderer that records what it was asked to draw (tests).
class CNameImageRecorder : public INameImageRenderer {
public:
    struct Entry {
        std::string text;
        COLORREF color;
    };
    void Render(CPixelBuffer& slot, const char* text, COLORREF color) override;
    std::vector<Entry> entries;
};
