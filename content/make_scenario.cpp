// make_scenario SOURCE MAP OUT [SHOTS]: builds the sample scenario of spring 1560
// from the source tables in SOURCE (content/scenario) and the generated
// province map MAP, and writes it as OUT (CP932, CR LF). With SHOTS, also a
// picture of the map with the castles and routes as the game loaded them.
#include "ContentError.h"
#include "ContentImage.h"
#include "MsgBox.h"
#include "SampleScenario.h"
#include "ScenarioReader.h"
#include "World.h"

#include <cstdio>
#include <memory>

// Builds the scenario text against the loaded province map and writes it as CP932. Only with a
// fifth argument is the written file read back through the game's reader, which fills the global
// castle table that the drawing loops use, so the picture shows what the game understood. Map,
// routes and castle markers go onto one bitmap in that order, each layer covering the one before.
// A ContentError returns 1, and a scenario written before a later step failed stays on disk.
int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_scenario SOURCE MAP OUT [SHOTS]\n");
        return 2;
    }
    try {
        std::unique_ptr<ZoDulMap::CCtrlDulMap> map(new ZoDulMap::CCtrlDulMap);
        if (map->LoadDulMap(argv[2]) != ZoDulMap::DULMAP_LOADED)
            throw ContentError(std::string("cannot load the province map ") + argv[2]);
        WriteOutputFile(argv[3], ToCp932Crlf(BuildScenarioText(argv[1], *map)));
        if (argc == 5) {
            ZoMsgBoxRecorder::SetRecording(true);
            CScenarioReader reader;
            if (reader.LoadScenarioFile(argv[3]) != 0)
                throw ContentError(std::string("the game's reader refuses ") + argv[3]);
            const int scale = 2;
            map->TextureSetup();
            map->SetBrightType(0, 0);
            map->DrawMap(0, 0, map->GetMapWidth(), map->GetMapHeight(), map->GetMapWidth() * scale,
                         map->GetMapHeight() * scale);
            map->DrawLine();
            ZoBmp::CControlBmp& bmp = map->m_ElvMap.m_InternalBmp;
            // Castle positions count 128 units to a map pixel. Multiplying before dividing keeps
            // the half pixels: 12864 gives 201 at scale 2, where dividing first would give 200.
            auto px = [&](long v) { return static_cast<int>(v * scale / 128); };
            // A route list ends at its first -1 or after ten entries, and each entry is an index
            // into the same castle table.
            for (int s = 0; s < g_shiroCount; ++s)
                for (int r = 0; r < 10 && g_shiroInit[s].route[r] != -1; ++r) {
                    const SHIRO_INIT& a = g_shiroInit[s];
                    const SHIRO_INIT& b = g_shiroInit[a.route[r]];
                    bmp.SetDrawColor(a.routeKind[r] == 3 ? RGB(150, 220, 255) : RGB(255, 240, 160));
                    bmp.DrawLine(px(a.x), px(a.y), px(b.x), px(b.y));
                }
            for (int s = 0; s < g_shiroCount; ++s) {
                const SHIRO_INIT& c = g_shiroInit[s];
                // Castles of one clan share a colour. The remainder plus 55 keeps each channel
                // between 55 and 254 for clan numbers from 0 up: clan 1 gets 152, 112, 86.
                const COLORREF colour = RGB((c.daimyou * 97) % 200 + 55, (c.daimyou * 57) % 200 + 55,
                                            (c.daimyou * 31) % 200 + 55);
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int x = px(c.x) + dx, y = px(c.y) + dy;
                        // The marker of a castle near the frame's edge is clipped here, since the
                        // bytes are written straight into the bitmap.
                        if (x < 0 || y < 0 || x >= bmp.GetWidth() || y >= bmp.GetHeight())
                            continue;
                        BYTE* p = PixelAt(bmp, x, y);
                        const bool edge = dx == -2 || dx == 2 || dy == -2 || dy == 2;
                        // The bytes of a pixel lie in the order blue, green, red. The outer ring
                        // of the 5 x 5 marker is black, the inner 3 x 3 has the clan's colour.
                        p[0] = edge ? 0 : GetBValue(colour);
                        p[1] = edge ? 0 : GetGValue(colour);
                        p[2] = edge ? 0 : GetRValue(colour);
                    }
            }
            MakeFolder(argv[4]);
            SavePng(bmp, std::string(argv[4]) + "/scenario_map.png");
        }
    } catch (const ContentError& e) {
        std::fprintf(stderr, "make_scenario: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
