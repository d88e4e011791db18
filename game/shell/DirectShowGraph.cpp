// The system's filter graph behind IMediaGraph (Windows only).
#include "MediaPlayer.h"

#include <windows.h>
#include <dshow.h>

namespace {

// The pointer is cleared after the release, so a second call on it does nothing.
template <typename T>
void ReleaseIf(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

class CDirectShowGraph : public IMediaGraph {
public:
    // The interfaces obtained from the graph are released before the graph itself. Those never
    // obtained are null and skipped, so a partly prepared object can be destroyed too.
    ~CDirectShowGraph() override
    {
        ReleaseIf(m_Seeking);
        ReleaseIf(m_Event);
        ReleaseIf(m_Control);
        ReleaseIf(m_Graph);
    }

    bool Create()
    {
        return SUCCEEDED(::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                            reinterpret_cast<void**>(&m_Graph)));
    }

    bool Render(const std::wstring& path) override
    {
        // DirectShow reports missing sound with a success code, which SUCCEEDED alone would let
        // through. m_Graph is used unchecked because CreateDirectShowGraph hands out only objects
        // whose Create succeeded.
        const HRESULT hr = m_Graph->RenderFile(path.c_str(), nullptr);
        // Music without its sound rendered is a failure too.
        return SUCCEEDED(hr) && hr != VFW_S_AUDIO_NOT_RENDERED;
    }

    bool QueryInterfaces() override
    {
        // The chain stops at the first failure and leaves the later pointers null, which is why
        // the methods below test their own pointer.
        return SUCCEEDED(m_Graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_Control))) &&
               SUCCEEDED(m_Graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_Event))) &&
               SUCCEEDED(m_Graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_Seeking)));
    }

    bool SetNotifyWindow(void* window, unsigned message) override
    {
        return m_Event &&
               SUCCEEDED(m_Event->SetNotifyWindow(reinterpret_cast<OAHWND>(window), static_cast<long>(message), 0));
    }

    void Run() override
    {
        if (m_Control)
            m_Control->Run();
    }

    void Stop() override
    {
        if (m_Control)
            m_Control->Stop();
    }

    bool NextEvent(long* code) override
    {
        if (!m_Event)
            return false;
        LONG_PTR p1 = 0, p2 = 0;
        long c = 0;
        // A timeout of 0 returns at once, and an empty queue counts as failure, so a caller can
        // loop until false.
        if (FAILED(m_Event->GetEvent(&c, &p1, &p2, 0)))
            return false;
        // Event parameters may own memory or references, which have to be given back after each
        // successful GetEvent.
        m_Event->FreeEventParams(c, p1, p2);
        *code = c;
        return true;
    }

    long long Position() override
    {
        LONGLONG now = 0;
        if (!m_Seeking || FAILED(m_Seeking->GetCurrentPosition(&now)))
            return 0;
        return now;
    }

    void Rewind() override
    {
        if (!m_Seeking)
            return;
        LONGLONG zero = 0;
        // Only the current position moves to the start; the stop position stays as it is.
        m_Seeking->SetPositions(&zero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
    }

private:
    IGraphBuilder* m_Graph = nullptr;
    IMediaControl* m_Control = nullptr;
    IMediaEventEx* m_Event = nullptr;
    IMediaSeeking* m_Seeking = nullptr;
};

}  // namespace

std::unique_ptr<IMediaGraph> CreateDirectShowGraph()
{
    // The static makes this run once. Its result does not matter: if COM is unusable, Create fails
    // and the caller gets null.
    static const bool comReady = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) || true;
    (void)comReady;
    auto graph = std::make_unique<CDirectShowGraph>();
    if (!graph->Create())
        return nullptr;
    return graph;
}
