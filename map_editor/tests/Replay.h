// Random tool operations on a document, for the seeded replay test, the fuzz
// target and the benchmark fixture.
#pragma once

#include "MapFixture.h"
#include "ScriptedEditorUi.h"

namespace Replay {

// One operation chosen by op (any value) with the parameters a, b, c (any
// values): clicks of the tools on existing items or near them, drags with
// and without Shift, deletes of the selection, dialogs answered from the
// parameters, texture-set, region and province list operations.
void Step(CMapwrightDoc& d, ScriptedEditorUi& ui, unsigned op, unsigned a, unsigned b, unsigned c);

// A 3 x 3 grid of square provinces sharing borders, with via points, on a
// 48 x 40 relief; provinces and a region.
std::unique_ptr<CMapwrightDoc> GridDoc();

}  // namespace Replay
