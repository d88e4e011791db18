/*
 * Gives the document its application settings, prompts and name renderer through three getters,
 * each returning the installed object or a static default. The setters swap a plain pointer and
 * return the old one, so a caller can restore it by passing it back. Installed objects are not
 * owned or deleted here and must outlive their use. The same code sizes the pixel buffers into
 * which names are rendered.
 */
#include "ScenwrightSeams.h"

#include "AfxMsgBox.h"

#include <cstring>

void CPixelBuffer::Resize(int width, int height)
{
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    // Stride() reads m_width, so both sizes must be set first. The old pixels are dropped and all
    // bytes become 0.
    m_bits.assign(static_cast<size_t>(Stride()) * static_cast<size_t>(m_height), 0);
}

void CNameImageRecorder::Render(CPixelBuffer& slot, const char* text, COLORREF color)
{
    entries.push_back({text, color});
    // The slot still gets its size, so it is not left empty although nothing is drawn.
    SizeNameImage(slot, text);
}

void SizeNameImage(CPixelBuffer& slot, const char* text)
{
    // 6 pixels per byte of a 12-pixel font, plus one pixel each way.
    slot.Resize(static_cast<int>(std::strlen(text)) * 6 + 1, 12 + 1);
}

const Scenwright::DAIMYOU_DATA& IScenwrightApp::DefaultDaimyou() const
{
    // One zeroed record shared by all callers; the reference stays valid until the program ends.
    static const Scenwright::DAIMYOU_DATA record = {};
    return record;
}

const Scenwright::BUSHOU_DATA& IScenwrightApp::DefaultBushou() const
{
    static const Scenwright::BUSHOU_DATA record = {};
    return record;
}

const Scenwright::SHIRO_DATA& IScenwrightApp::DefaultShiro() const
{
    static const Scenwright::SHIRO_DATA record = {};
    return record;
}

namespace {

class CDefaultApp : public IScenwrightApp {
public:
    int GetMaxLineLength() const override { return 300; }
};

class CDefaultPrompts : public IScenwrightPrompts {
public:
    void MessageOk(const char* text) override { AfxMessageBox(text, MB_OK); }
    bool AskOkCancel(const char* text, bool questionIcon) override
    {
        return AfxMessageBox(text, MB_OKCANCEL | (questionIcon ? MB_ICONQUESTION : 0u)) == IDOK;
    }
    bool AskYesNo(const char* text) override { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }
    // Without a dialog the choice counts as cancelled and value stays untouched.
    bool SelectDaimyou(CScenwrightDoc&, int&) override { return false; }
    bool SelectBushou(CScenwrightDoc&, int, int, int&) override { return false; }
};

CDefaultApp s_defaultApp;
CDefaultPrompts s_defaultPrompts;

// GDI draws the names on Windows; without a window system a name image
// only gets its size.
class CNameImageSizer : public INameImageRenderer {
public:
    void Render(CPixelBuffer& slot, const char* text, COLORREF color) override
    {
#ifdef ZO_WINDOWS
        RenderNameImageGdi(slot, text, color);
#else
        (void)color;
        SizeNameImage(slot, text);
#endif
    }
};
CNameImageSizer s_defaultRenderer;
IScenwrightApp* s_app = nullptr;
IScenwrightPrompts* s_prompts = nullptr;
INameImageRenderer* s_renderer = nullptr;

template <class T>
T* Swap(T*& slot, T* value)
{
    T* old = slot;
    slot = value;
    return old;
}

}  // namespace

IScenwrightApp* SetScenwrightApp(IScenwrightApp* app) { return Swap(s_app, app); }
IScenwrightPrompts* SetScenwrightPrompts(IScenwrightPrompts* prompts) { return Swap(s_prompts, prompts); }
INameImageRenderer* SetNameImageRenderer(INameImageRenderer* renderer) { return Swap(s_renderer, renderer); }

IScenwrightApp& ScenwrightApp() { return s_app ? *s_app : s_defaultApp; }
IScenwrightPrompts& ScenwrightPrompts() { return s_prompts ? *s_prompts : s_defaultPrompts; }
INameImageRenderer& NameImageRenderer() { return s_renderer ? *s_renderer : s_defaultRenderer; }
