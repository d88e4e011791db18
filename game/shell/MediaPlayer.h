// The player of the compressed background music (mp3, wma): one media graph
// that renders a file, runs it and loops it by rewinding whenever the graph
// reports the end of the track or an error that ends playback. The graph
// sits behind IMediaGraph: the Windows program uses the system's filter
// graph (DirectShowGraph.h), tests use a fake. Failures are silent: Play
// returns false and the player stays idle.
#pragma once

#include <functional>
#include <memory>
#include <string>

// The message the graph posts its events with (WM_USER + 291).
constexpr unsigned MEDIA_GRAPH_MESSAGE = 0x0400 + 291;

class IMediaGraph {
public:
    virtual ~IMediaGraph() = default;
    // Renders the file (false also when nothing of it reaches a renderer).
    virtual bool Render(const std::wstring& path) = 0;
    // Queries the control, event and seeking interfaces.
    virtual bool QueryInterfaces() = 0;
    // Events go to the window with the message; null detaches them.
    virtual bool SetNotifyWindow(void* window, unsigned message) = 0;
    virtual void Run() = 0;
    virtual void Stop() = 0;
    // The next pending event without waiting (its parameters freed); false
    // when there is none.
    virtual bool NextEvent(long* code) = 0;
    // The current position (in the graph's units) and a rewind to 0.
    virtual long long Position() = 0;
    virtual void Rewind() = 0;
};

class CMediaPlayer {
public:
    using GraphFactory = std::function<std::unique_ptr<IMediaGraph>()>;

    CMediaPlayer();
    virtual ~CMediaPlayer();
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    // Replaces what plays by the file (a CP932 path) and starts it; false
    // when any step fails (the player is then idle).
    bool Play(const char* path);
    // Stops and releases the graph (notifications detached first).
    void Close();
    // Handles the pending graph events (the main window's message 1315).
    void OnGraphNotify();
    bool IsPlaying() const { return m_Graph != nullptr; }

    // The window that receives the graph's events.
    void* m_NotifyWindow = nullptr;
    // Makes a graph; the default is the system's filter graph (none natively).
    GraphFactory m_Factory;

private:
    std::unique_ptr<IMediaGraph> m_Graph;
    bool m_Rewound = false;
    long long m_RewindPosition = 0;
};

// The codes that rewind: completion, user abort, error abort, stream errors
// (stopped and still playing), error still playing, end of segment.
bool IsMediaRewindCode(long code);

// The game's one player.
extern CMediaPlayer g_mediaPlayer;
