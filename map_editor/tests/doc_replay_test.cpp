// Seeded replays of random tool operations: the geometry stays sound after
// every step and the document survives save and load unchanged.
#include "MsgBoxRecorder.h"
#include "Random.h"
#include "Replay.h"

#include <gtest/gtest.h>

using namespace MapFixture;

namespace {

// Joins two draws into one number, one of them shifted up by 15 bits and the other filling the
// bits below, which gives a wider range than a single draw.
unsigned Draw() { return static_cast<unsigned>(MsRand()) << 15 | static_cast<unsigned>(MsRand()); }

// Runs steps random operations on d and checks the geometry after each one. The seed and the step
// count fix the sequence, so the step named in a failure can be reached again. It returns void
// because of the ASSERT macros, and these leave this function, not the test that called it.
void ReplaySteps(CMapwrightDoc& d, unsigned seed, int steps, int checkEvery)
{
    ScriptedEditorUi ui;
    MsSrand(seed);
    for (int i = 1; i <= steps; ++i) {
        // Four numbers are drawn for each step before the operation is known, whether or not it
        // uses them all, so the kind of operation does not change how many are drawn here.
        const unsigned op = Draw(), a = Draw(), b = Draw(), c = Draw();
        Replay::Step(d, ui, op, a, b, c);
        // Random clicks may raise refusal messages. They are expected here and thrown away so that
        // they do not pile up over hundreds of steps.
        ZoMsgBoxRecorder::Reset();
        ASSERT_TRUE(IsSound(d)) << "step " << i << " op " << op % 16;
        // Drawing, saving and reloading run just every checkEvery steps and once more at the end.
        // The count starts at 1, so 400 steps with 40 give ten rounds, the first after step 40.
        if (i % checkEvery == 0 || i == steps) {
            const int w = d.m_elvMap.m_Width, h = d.m_elvMap.m_Height;
            d.RenderWindow(RECT{0, 0, w, h}, SIZE{w, h});
            const std::vector<BYTE> saved = StoreBytes(d);
            // A new document for each round, so nothing from an earlier load can hide a value that
            // was not stored.
            std::unique_ptr<CMapwrightDoc> back(new CMapwrightDoc);
            ASSERT_EQ(LoadBytes(*back, saved), kLoaded) << "step " << i;
            std::string why;
            ASSERT_TRUE(TablesEqual(d, *back, &why)) << "step " << i << ": " << why;
        }
    }
}

// Each seed starts from a grid map of its own, so a failure depends on that seed alone and not on
// the runs before it.
TEST(DocReplayTest, RandomToolsOnTheGridMap)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::unique_ptr<CMapwrightDoc> d = Replay::GridDoc();
        ReplaySteps(*d, seed, 400, 40);
    }
}

// The same replay on a real map, with fewer steps: 200 with a full check every 50, so four rounds.
TEST(DocReplayTest, RandomToolsOnTheSampleMap)
{
    const std::vector<BYTE> bytes = ReadFile(SampleMapPath());
    if (bytes.empty())
        GTEST_SKIP() << "no sample map in this build";
    std::unique_ptr<CMapwrightDoc> d(new CMapwrightDoc);
    ASSERT_EQ(LoadBytes(*d, bytes), kLoaded);
    ReplaySteps(*d, 7, 200, 50);
}

}  // namespace
