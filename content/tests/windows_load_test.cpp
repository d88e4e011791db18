// The content installed beside the Windows programs, opened by the Windows
// build of the map library and of the scenario reader, as the game opens it.
#include "ControlBmp.h"
#include "CtrlDulMap.h"
#include "MsgBox.h"
#include "ScenarioReader.h"
#include "World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tests run in build/windows/content; the programs are in build/windows/bin.
const std::string kBin = "../bin/";

TEST(InstalledContent, DefaultMapLoads)
{
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
    ASSERT_EQ(map->LoadDulMap((kBin + "default.vmf").c_str()), ZoDulMap::DULMAP_LOADED);
    EXPECT_EQ(map->m_KuniCount, 68);
    EXPECT_EQ(map->m_RegionCount, 8);
    map->TextureSetup();
}

TEST(InstalledContent, ScenarioLoadsWithoutAMessage)
{
    ZoMsgBoxRecorder::SetRecording(true);
    ZoMsgBoxRecorder::Reset();
    CScenarioReader reader;
    EXPECT_EQ(reader.LoadScenarioFile((kBin + "spring1560.snr").c_str()), 0);
    EXPECT_TRUE(ZoMsgBoxRecorder::Entries().empty())
        << ZoMsgBoxRecorder::Entries().front().text;
    EXPECT_GE(g_shiroCount, 140);
}

TEST(InstalledContent, PicturesAndMusicAreThere)
{
    for (const char* file : {"picture/title.jpg", "picture/kumo.jpg", "picture/GunsenUnitLeft.bmp",
                             "opening1560.jpg"}) {
        ZoBmp::CControlBmp bmp;
        EXPECT_TRUE(bmp.LoadImageFile((kBin + file).c_str(), true)) << file;
    }
    for (const char* file : {"main.mid", "battle.mid"}) {
        FILE* f = std::fopen((kBin + file).c_str(), "rb");
        EXPECT_NE(f, nullptr) << file;
        if (f)
            std::fclose(f);
    }
}

}  // namespace
