/*
 * Plays one file at a time through a graph made by the factory, and loops it by rewinding on end
 * events. Play drops the old graph before building the next, OnGraphNotify works through the
 * pending events, and Close tears everything down. Whether m_Graph is set is the whole playing or
 * idle state.
 */
#include "MediaPlayer.h"

#include "Cp932.h"

#include <cstring>

namespace {

// Compared with the converted path, so it counts wide characters, not CP932 bytes.
constexpr size_t kMaxPathChars = 260;

#if !defined(ZO_WINDOWS)
std::unique_ptr<IMediaGraph> NoGraph() { return nullptr; }
#endif

}  // namespace

// The Windows program's default graph factory (DirectShowGraph.cpp); the
// native build has no graph.
#if defined(ZO_WINDOWS)
std::unique_ptr<IMediaGraph> CreateDirectShowGraph();
#endif

CMediaPlayer g_mediaPlayer;

bool IsMediaRewindCode(long code)
{
    switch (code) {
    case 1: case 2: case 3: case 6: case 7: case 8: case 28:
        return true;
    default:
        return false;
    }
}

CMediaPlayer::CMediaPlayer()
{
#if defined(ZO_WINDOWS)
    m_Factory = CreateDirectShowGraph;
#else
    m_Factory = NoGraph;
#endif
}

CMediaPlayer::~CMediaPlayer() { Close(); }

bool CMediaPlayer::Play(const char* path)
{
    Close();
    if (!path || !m_Factory)
        return false;
    const std::wstring wide = Cp932ToWide(path, std::strlen(path));
    if (wide.empty() || wide.size() > kMaxPathChars)
        return false;
    m_Graph = m_Factory();
    if (!m_Graph)
        return false;
    // The steps run in this order and stop at the first failure. The window is attached before Run
    // so that the events of a very short track are reported too.
    if (!m_Graph->Render(wide) || !m_Graph->QueryInterfaces() ||
        !m_Graph->SetNotifyWindow(m_NotifyWindow, MEDIA_GRAPH_MESSAGE)) {
        Close();
        return false;
    }
    m_Rewound = false;
    m_Graph->Run();
    return true;
}

void CMediaPlayer::Close()
{
    // Makes Close harmless on an idle player, as when Play or the destructor calls it.
    if (!m_Graph)
        return;
    m_Graph->Stop();
    m_Graph->SetNotifyWindow(nullptr, 0);
    m_Graph.reset();
    m_Rewound = false;
}

void CMediaPlayer::OnGraphNotify()
{
    if (!m_Graph)
        return;
    long code = 0;
    while (m_Graph && m_Graph->NextEvent(&code)) {
        if (!IsMediaRewindCode(code))
            continue;
        // A graph that ends again without having played since its last
        // rewind would flood the window with events: it is closed.
        if (m_Rewound && m_Graph->Position() <= m_RewindPosition) {
            Close();
            return;
        }
        m_Graph->Rewind();
        m_Rewound = true;
        // Read back after the rewind as the mark for the next end event: if the position has not
        // passed it by then, nothing was played.
        m_RewindPosition = m_Graph->Position();
        // One rewind answers one notification; events still queued wait for the next.
        return;
    }
}
