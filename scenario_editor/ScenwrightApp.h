// CScenwrightApp: the scenario editor's application: start-up, the user
// settings, the registered default records of new rows, zoom forwarding and
// help; it is also the editor's prompts (message boxes) and application seam.
#pragma once

#include "AfxWin.h"
#include "ScenwrightRecords.h"
#include "ScenwrightSeams.h"

class CScenwrightDoc;
class CMultiDocTemplate;

// The registered defaults copied into new clans, castles and generals.
extern Scenwright::DAIMYOU_DATA g_defaultDaimyou;
extern Scenwright::SHIRO_DATA g_defaultShiro;
extern Scenwright::BUSHOU_DATA g_defaultBushou;
// The program's folder (drive and directory with the separator).
extern char g_programFolder[200];
extern char g_helpPath[MAX_PATH + 32];

class CScenwrightApp : public CWinApp, public IScenwrightApp, public IScenwrightPrompts {
public:
    CScenwrightApp();

    double m_nameDispRate = 2.0;
    int m_maxLineLength = 300;
    int m_osCheck = 0;
    HCURSOR m_hCursorSizeAll = nullptr;
    HCURSOR m_hCursorArrow = nullptr;
    UINT m_clipboardFormat = 0;
    CMultiDocTemplate* m_pDocTemplate = nullptr;

    BOOL InitInstance() override;
    // Start-up after the command line was read.
    BOOL StartUp(CCommandLineInfo& cmdInfo);
    // The default records from the profile (empty IDs and names).
    void LoadDefaultRecords();
    // Every open scenario document.
    std::vector<CScenwrightDoc*> Docs();

    // The application seam.
    int GetMaxLineLength() const override { return m_maxLineLength; }
    const Scenwright::DAIMYOU_DATA& DefaultDaimyou() const override { return g_defaultDaimyou; }
    const Scenwright::BUSHOU_DATA& DefaultBushou() const override { return g_defaultBushou; }
    const Scenwright::SHIRO_DATA& DefaultShiro() const override { return g_defaultShiro; }
    const char* ProgramFolder() const override { return g_programFolder; }

    // The prompts: the framework's message boxes and the map side's
    // selection and resource-usage dialogs.
    void MessageOk(const char* text) override;
    bool AskOkCancel(const char* text, bool questionIcon) override;
    bool AskYesNo(const char* text) override;
    bool SelectDaimyou(CScenwrightDoc& doc, int& value) override;
    bool SelectBushou(CScenwrightDoc& doc, int shiro, int kuni, int& value) override;
    void ShowResourceUsage(CScenwrightDoc& doc) override;

    void OnUserSettings();
    void OnZoom(int direction);

protected:
    void OnAppAbout();
    void OnHelp();
    void OnZoomUp() { OnZoom(1); }
    void OnZoomDown() { OnZoom(-1); }
    DECLARE_MESSAGE_MAP()
};

CScenwrightApp* ScenwrightAppObject();

// The rate table of the user settings: index of the first entry not below
// the rate (the last for a larger rate).
int NameRateIndex(double rate);
extern const double g_nameRates[8];
