// make_map INPUTS OUT [SHOTS]: builds the sample province map from the cached
// inputs and writes OUT/default.vmf and OUT/default.map (the same map: the
// game's default map and the one a scenario without a map of its own
// reads), and the relief alone as OUT/japan.elv for the relief-map editor.
// With SHOTS, also the relief and the map drawn over it as PNG pictures for
// people to look at.
#include "ContentError.h"
#include "ContentImage.h"
#include "SampleMap.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_map INPUTS OUT [SHOTS]\n");
        return 2;
    }
    try {
        const std::string inputs = argv[1], out = argv[2];
        const SampleGrid grid = BuildSampleGrid(inputs);
        std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
        FillSampleMap(grid, *map);
        const std::vector<unsigned char> bytes = StoreMap(*map);
        MakeFolder(out);
        WriteOutputFile(out + "/default.vmf", bytes);
        WriteOutputFile(out + "/default.map", bytes);
        WriteOutputFile(out + "/japan.elv", StoreRelief(map->m_ElvMap));

        if (argc > 3) {
            const std::string shots = argv[3];
            MakeFolder(shots);
            const int scale = 2;
            std::unique_ptr<Zo3dMap::CCtrlElvMap> relief(new Zo3dMap::CCtrlElvMap);
            std::vector<short> samples = grid.elevation;
            relief->SetElevationData(grid.width, grid.height, samples.data());
            relief->StretchElevationData(0, 0, grid.width, grid.height, grid.width * scale,
                                         grid.height * scale);
            relief->DrawAllMapOnBitmapBuffer(true, true, RGB(0, 0, 0), false);
            SavePng(relief->m_InternalBmp, shots + "/relief.png");

            map->TextureSetup();
            map->SetBrightType(0, 0);
            map->DrawMap(0, 0, grid.width, grid.height, grid.width * scale, grid.height * scale);
            map->DrawLine();
            SavePng(map->m_ElvMap.m_InternalBmp, shots + "/province_map.png");
            map->SetSeason(3);
            map->DrawMap(0, 0, grid.width, grid.height, grid.width * scale, grid.height * scale);
            map->DrawLine();
            SavePng(map->m_ElvMap.m_InternalBmp, shots + "/province_map_winter.png");
            map->SetSeason(0);

            // Each province in a colour of its own, as the national map paints clans.
            for (int k = 0; k < map->m_KuniCount; ++k)
                map->PaintKuni(k, map->m_Palette[(k * 7) % 31], true, 0, true);
            SavePng(map->m_ElvMap.m_InternalBmp, shots + "/provinces.png");
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_map: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
