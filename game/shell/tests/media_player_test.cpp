// The media player against a fake graph: failing steps, rewinds, a graph
// that ends again without playing, Close twice.
#include "MediaPlayer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Owned by the fixture and only pointed to by each fake graph, so what a graph writes in its
// destructor can still be read.
struct Log {
    std::string calls;
    // -1 matches none of the steps, so no step is made to fail.
    int failAt = -1;  // 0 render, 1 query, 2 notify
    std::deque<long> events;
    long long position = 0;
};

class FakeGraph : public IMediaGraph {
public:
    explicit FakeGraph(Log* log) : m_Log(log) {}
    ~FakeGraph() override { m_Log->calls += "release;"; }
    bool Render(const std::wstring& path) override
    {
        m_Log->calls += "render;";
        return m_Log->failAt != 0 && !path.empty();
    }
    bool QueryInterfaces() override { return m_Log->failAt != 1; }
    bool SetNotifyWindow(void* window, unsigned message) override
    {
        // Only a null window together with message 0 counts as a detach.
        m_Log->calls += window || message ? "notify;" : "detach;";
        return m_Log->failAt != 2;
    }
    void Run() override { m_Log->calls += "run;"; }
    void Stop() override { m_Log->calls += "stop;"; }
    bool NextEvent(long* code) override
    {
        if (m_Log->events.empty())
            return false;
        *code = m_Log->events.front();
        m_Log->events.pop_front();
        return true;
    }
    long long Position() override { return m_Log->position; }
    void Rewind() override
    {
        m_Log->calls += "rewind;";
        m_Log->position = 0;
    }

private:
    Log* m_Log;
};

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake tests this pointer for null and nothing more, so the log's address will do as a
        // window.
        player.m_NotifyWindow = &log;
        player.m_Factory = [this] { return std::make_unique<FakeGraph>(&log); };
    }
    // Must stay above the player: members are destroyed in reverse order, and a graph the player
    // still holds writes to the log as it goes.
    Log log;
    CMediaPlayer player;
};

TEST_F(MediaPlayerTest, FailingStepsLeaveThePlayerIdle)
{
    for (int step = 0; step < 3; ++step) {
        log.failAt = step;
        log.calls.clear();
        EXPECT_FALSE(player.Play("bgm.mp3")) << step;
        EXPECT_FALSE(player.IsPlaying());
        // Only the graph's destructor writes "release;", so the graph must be gone and not just
        // stopped.
        EXPECT_NE(std::string::npos, log.calls.find("release;"));
        EXPECT_EQ(std::string::npos, log.calls.find("run;"));
    }
    player.m_Factory = [] { return std::unique_ptr<IMediaGraph>(); };
    EXPECT_FALSE(player.Play("bgm.mp3"));
}

TEST_F(MediaPlayerTest, OverlongPathFailsWithoutAGraph)
{
    const std::string path(261, 'a');
    EXPECT_FALSE(player.Play(path.c_str()));
    // A graph made and dropped again would have left "release;" here.
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(player.Play(std::string(260, 'a').c_str()));
}

TEST_F(MediaPlayerTest, RewindsOnceAndClosesAGraphThatDoesNotAdvance)
{
    ASSERT_TRUE(player.Play("曲.mp3"));
    EXPECT_EQ("render;notify;run;", log.calls);
    log.calls.clear();
    // Not 0, so the completion below counts as the end of real playing.
    log.position = 500;
    log.events = {10, 1, 3};  // another event, completion, an error
    // Takes 10 without effect, rewinds on 1 and leaves 3 queued for the next call.
    player.OnGraphNotify();
    EXPECT_EQ("rewind;", log.calls);
    EXPECT_EQ(1u, log.events.size());  // stopped after the first rewind
    log.position = 20;                 // played since: rewinds again
    player.OnGraphNotify();
    EXPECT_EQ("rewind;rewind;", log.calls);
    // The last rewind put the position back to 0 and nothing has moved it since.
    log.events = {28};                 // ends again at once: closed
    player.OnGraphNotify();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ("rewind;rewind;stop;detach;release;", log.calls);
    // With the graph gone, a late notification and repeated closes add no calls.
    player.OnGraphNotify();
    player.Close();
    player.Close();
    EXPECT_EQ("rewind;rewind;stop;detach;release;", log.calls);
}

TEST(MediaCodes, RewindCodes)
{
    for (long code : {1, 2, 3, 6, 7, 8, 28})
        EXPECT_TRUE(IsMediaRewindCode(code)) << code;
    for (long code : {0, 4, 5, 9, 27, 29})
        EXPECT_FALSE(IsMediaRewindCode(code)) << code;
}

}  // namespace
