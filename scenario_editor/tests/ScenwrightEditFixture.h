// The fixture of the editing tests: a small scenario with clans, castles,
// routes with waypoints, generals, relations, seasonal and condition events,
// guns, trade and labels, loaded into a document whose views are recorders.
#pragma once

#include "ScenwrightDefaults.h"
#include "ScenwrightFixture.h"
#include "ScenwrightViewsRecorder.h"

#include <memory>
#include <string>
#include <vector>

extern const char kEditScenario[];

// Provinces as squares of map pixels: (province, left, top, right, bottom).
struct KuniSquare {
    int kuni, left, top, right, bottom;
};
// Gives the document's map a width and height and square provinces that
// DetectKuni finds.
void SetMapGeometry(CScenwrightDoc& doc, int width, int height, const std::vector<KuniSquare>& squares);

// Test defaults for new clans and generals that the game accepts.
class CEditTestApp : public IScenwrightApp {
public:
    CEditTestApp();
    int GetMaxLineLength() const override { return 300; }
    const Scenwright::DAIMYOU_DATA& DefaultDaimyou() const override { return daimyou; }
    const Scenwright::BUSHOU_DATA& DefaultBushou() const override { return bushou; }
    Scenwright::DAIMYOU_DATA daimyou;
    Scenwright::BUSHOU_DATA bushou;
};

class CEditEnv {
public:
    explicit CEditEnv(const std::string& text = kEditScenario, int kuniCount = 8);
    ~CEditEnv();
    CScenwrightTestEnv env;
    CEditTestApp app;
    CViewsRecorder views;
    std::unique_ptr<CScenwrightDoc> doc;
    CPromptRecorder& prompts() { return env.prompts; }
    CTableViewRecorder& table() { return views.Table(); }
    // Prompts and view logs emptied, the modified flag cleared.
    void Reset();
};

// Inserts a clan, a general and a castle made from the default records into
// the document (the castle as the first row, below every province) and
// returns the code of the game's reader for the written scenario; -1 when an
// insertion is refused. The fixture's own defaults are in force afterwards.
int GameCodeOfNewRows(CEditEnv& e, const Scenwright::DefaultRecords& records);

// Every primary route has exactly one mirror at its other end that names
// the origin castle, and the other way round; every waypoint run ends in a
// terminator inside the pool. Returns "" or what is wrong.
std::string CheckRoutes(const CScenwrightDoc& doc);

// Adds a primary route from castle a to castle b with waypoints (map pixels)
// and rebuilds the mirrors.
void AddTestRoute(CScenwrightDoc& doc, int a, int b, BYTE kind, BYTE drawing, BYTE invisible,
                  const std::vector<POINT>& points, BYTE hloop = 0);
