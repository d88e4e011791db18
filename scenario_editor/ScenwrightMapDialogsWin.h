// The real dialogs behind the document's map-edit and selection seams.
#pragma once

#include "ScenwrightMapSeams.h"

class CScenwrightMapDialogsWin : public IScenwrightMapDialogs {
public:
    bool EditRouteType(CScenwrightDoc& doc, Scenwright::RouteTypeValues& values) override;
    bool EditLabel(CScenwrightDoc& doc, Scenwright::LabelValues& values) override;
    SIZE LabelTextExtent(const char* text, int height, bool bold, bool italic) override;
    // Installs the dialogs unless another implementation is installed.
    static void InstallDefault();
};

// The selection dialogs for the prompts of the list-from-map fill: false
// when cancelled, else the choice (clan -1: by a variable).
bool RunDaimyouSelectDlg(CScenwrightDoc& doc, int& value);
bool RunBushouSelectDlg(CScenwrightDoc& doc, int shiro, int kuni, int& value);
// The resource-usage dialog of the document's command.
void RunResourceUsageDlg(CScenwrightDoc& doc);
