// The scenario editor's document: one whole scenario, read from and written
// to a scenario file (.snr, CP932 text). The file's layout is kept in the
// section-order text: every key or section the editor reads becomes a marker
// ("&#Title#&") and every other line is kept as it was read, so a saved file
// keeps its order, comments and the lines the editor does not read.
#pragma once

#include "Afx.h"
#include "Document.h"
#include "IdIndex.h"
#include "ScenwrightRecords.h"
#include "ScenwrightMapGeometry.h"
#include "ScenwrightMapSeams.h"
#include "ScenwrightSeams.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZoDulMap {
class CCtrlDulMap;
}

namespace Scenwright {

constexpr int SCENARIO_VERSION = 11;    // the version the editor writes
constexpr int MAX_KUNI = 250;
constexpr int WORD_COUNT = 50;
constexpr int SPECIAL_PICTURE_COUNT = 9;
constexpr int MAX_SHIRO_TYPE = 1000;
constexpr int ID_LENGTH = 25;
constexpr int LINE_CAPACITY = 1000;     // logical line buffer (999 bytes kept)
constexpr int TOKEN_CAPACITY = 1000;
constexpr int BLOCK_LINE_CAPACITY = 10301;
constexpr int BLOCK_TOKEN_CAPACITY = 10001;
constexpr int MAP_FILE_NAME_MAX = 99;   // bytes of MapFile
// The range of the MaxLineLength setting that the user settings take.
constexpr int MIN_LINE_LENGTH = 80;
constexpr int MAX_LINE_LENGTH = 1000000;

// What the readers' lexer makes of the bytes written so far on a line, so
// that the line writer breaks a line only where both readers join the two
// pieces back into the same tokens.
struct WriteLexer {
    enum State { BETWEEN, TOKEN, AFTER_BLANK, COMMENT };
    State state = BETWEEN;   // BETWEEN: at a line's start or after ":" or ","
    bool quoted = false;
    int stored = 0;          // bytes of the current token (quotes not counted)
    void Pass(const char* bytes, int count);
    bool MayBreak() const;
    void Reset() { *this = WriteLexer(); }
};

// Load error codes the document refers to by name. Codes up to 121 are the
// game's reader's; 122 on are the editor's own.
enum LoadError {
    LE_NONE = 0,
    LE_SYNTAX = 4,
    LE_KUNI_ID = 13,
    LE_NUMBER = 22,
    LE_MAP_MISSING = 47,
    LE_MAP_BAD = 48,
    LE_MAP_TOO_MANY_KUNI = 49,
    LE_NO_MAP_BEFORE = 63,
    LE_MAPFILE_TWICE = 68,
    LE_VERSION_TWICE = 69,
    LE_KUNIAREA_TWICE = 70,
    LE_DAIMYOU_TWICE = 71,
    LE_SHIRO_TWICE = 72,
    LE_CONNECT_TWICE = 73,
    LE_BUSHOU_TWICE = 74,
    LE_DOUMEI_TWICE = 79,
    LE_NO_VERSION = 80,
    LE_NO_MAP = 81,
    LE_HEI_UNIT = 82,
    LE_SHIRO_TYPE_TWICE = 96,
    LE_PICTURE_ID = 100,
    LE_WORD_KEY = 103,
    LE_ENCIPHERED = 122,
    LE_DISTANCE_LIMIT = 123,
    LE_MAP_NAME_TOO_LONG = 124,
    LE_BUSHOU_ID_TWICE = 125,
    LOAD_ERROR_COUNT = 126,
};

// The text of a load error code ("" outside the table).
const char* GetLoadErrorMessage(int code);

// Standard castle pictures (bit 15 set).
constexpr short PICTURE_STANDARD = static_cast<short>(0x8000);

struct SHIRO_TYPE_DATA {
    char id[26];
    short castlePicture;
    short fieldPicture[4];
    short seaPicture;
    short mapPicture[7];
    short offsets[20];   // icon, names, counts, click rectangle, siege circle, radii
};

// Loads a province-map file into a map object: 0 loaded, 1 cannot open,
// 2 bad contents. The default calls the map's own loader; tests replace it.
using MapLoader = int (*)(ZoDulMap::CCtrlDulMap& map, const char* path);
MapLoader SetMapLoader(MapLoader loader);

// Reads a real as the game's reader reads its reals: the standard library's
// conversion of the whole text; true when the text is no real number.
bool ParseStrictRealText(const char* text, double& value);

}  // namespace Scenwright

class CScenwrightDoc : public CDocument {
    DECLARE_DYNCREATE(CScenwrightDoc)
public:
    CScenwrightDoc();
    ~CScenwrightDoc() override;
    CScenwrightDoc(const CScenwrightDoc&) = delete;
    CScenwrightDoc& operator=(const CScenwrightDoc&) = delete;

    // --- Framework overrides -------------------------------------------------
    // A load reports a bad file itself (one message) and still succeeds as an
    // open: the document is then in the failed-load state (empty, not
    // pristine), which the document template closes. A save goes through the
    // framework's safe save (a temporary file beside the target).
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
    // A file is always read into a freshly constructed document: nothing to
    // delete before it.
    void DeleteContents() override {}

    void SetViews(IScenwrightViews* views) { m_views = views; }
    IScenwrightViews* Views() const { return m_views; }

    // --- Reading (loading half of Serialize) ---------------------------------
    int ReadByte(CArchive& ar);
    bool ReadLogicalLine(CArchive& ar, char* buffer, int capacity);
    int GetToken(const char* text, int& pos, char* token, int capacity, bool quotedSeparators);
    static bool ParseStrictInt(const char* text, int& value);
    static bool ParseStrictReal(const char* text, double& value);
    void SetScenarioFolder(CArchive& ar);
    // The folder of a path with its trailing separator ("\\", or "/").
    static std::string FolderOf(const char* path);
    int LoadMapFile(const char* path);
    void UpgradeSectionOrder();
    void SetDefaultShiroTypes();
    // A castle type with the given ID and castle picture: standard pictures,
    // no optional images and the default drawing values.
    static Scenwright::SHIRO_TYPE_DATA NewShiroType(const char* id, short castlePicture);
    static const char* GetLoadErrorMessage(int code) { return Scenwright::GetLoadErrorMessage(code); }

    // Reads the records of a section up to its "}": comment lines go to
    // comments (when given), blank lines are skipped, every other line goes
    // to record with its first token and the position after it. A line of
    // one token, and the file ending after a record, are syntax errors; a
    // comment as the file's last line ends the section.
    int ForEachRecord(CArchive& ar, int capacity, CString* comments,
                      const std::function<int(const char* key, const char* line, int pos, bool eof)>& record);

    int ReadOpening(CArchive& ar);
    int ReadEnding(CArchive& ar);
    int ReadWordAssign(CArchive& ar);
    int ReadKuniArea(CArchive& ar);
    int ReadDaimyou(CArchive& ar);
    int ReadDoumei(CArchive& ar);
    int FindDaimyou(const char* id) const;
    int LoadedDaimyou(const char* id) const;   // a clan read so far in this load
    int ReadShiroType(CArchive& ar);
    int ReadShiro(CArchive& ar);
    int FindShiroType(const char* id) const;
    int FindShiro(const char* id) const;
    int FindKuni(const char* id) const;
    // FindKuni for the readers: by an index of the map's province IDs, made
    // at the first look-up after each map load.
    int LoadedKuni(const char* id);
    int ReadBushou(CArchive& ar);
    int ReadTeppouSeisan(CArchive& ar);
    int ReadTeppouKounyuu(CArchive& ar);
    int ReadTeppouKounyuuMonth(CArchive& ar);
    int FindTeppouKounyuu(const char* id) const;
    int ReadTradingPartner(CArchive& ar);
    int ReadTradingKuni(CArchive& ar);
    int ReadTradingPort(CArchive& ar);
    int ReadTrading(CArchive& ar);
    int ReadTradingMonth(CArchive& ar);
    int FindTradingPartner(const char* id) const;
    int ReadShiroConnect(CArchive& ar);
    int ReadEvent(CArchive& ar);
    int ReadEventDetail(CArchive& ar);
    int ReadSnowKakuritsu(CArchive& ar);
    int ReadRainKakuritsu(CArchive& ar);
    int FindEvent(const char* id) const;
    CString MakeNewEventId() const;
    int ReadConditionalEvent(CArchive& ar);
    int FindCondEvent(const char* id) const;
    int ReadColorPallet(CArchive& ar);
    int ReadLabel(CArchive& ar);

    // --- Writing (storing half of Serialize) ----------------------------------
    void WriteText(CArchive& ar, const char* text, int width);
    // The same for a text built in a string (it holds no NUL byte).
    void WriteText(CArchive& ar, const std::string& text, int width);
    static bool GetNextTextLine(const CString& text, int& pos, CString& line);
    int CoordinateDivisor() const;

    // --- Seams ---------------------------------------------------------------
    void MakeNameImage(CPixelBuffer& slot, const char* text, COLORREF color);
    // Counts the castles of every province into the castles-per-province
    // counters; returns the count of kuni, or for -1 the largest count.
    short CountShiroInKuni(int kuni);
    void RedrawMapView();

    void ForEachTableView(const std::function<void(IScenwrightTableView&)>& action);
    void ForEachMapView(const std::function<void(IScenwrightMapView&)>& action);
    // The map drawing's hit tests at a view point (-1, or shiro -1: nothing).
    int HitTestShiro(POINT point);
    int HitTestRoutePoint(POINT point);
    void HitTestRoute(POINT point, int& shiro, int& slot, int& segment);
    int HitTestLabel(POINT point);
    // The province at a map point, -1 for none.
    int DetectKuni(POINT point) const;
    int MapWidth() const;
    int MapHeight() const;
    // A scenario is loaded or started with a map: both status flags clear.
    bool HasScenario() const { return !m_pristine && !m_empty; }

    // --- Map editing: modes, selection, display-area drags --------------------
    void OnEditModeSelect();
    void OnEditModeMove();
    void OnEditModePlaceShiro();
    void OnEditModeRoute();
    void OnEditModeAddRoutePoint();
    void OnEditModeRouteAttr();
    void OnEditModeAddLabel();
    void OnEditModeEditLabel();
    void UpdateModeButtons();
    void ShowModePrompt();
    static const char* ModePrompt(int mode, int routeState);
    void SelectMapItem(POINT view);
    // The table view's row choices: a province display-area row (-1 none),
    // the main-map-area row (-1 none), a page change.
    void OnKuniAreaRowSelected(int kuni);
    void OnMainMapAreaRowSelected(int row);
    void OnPageChanged();
    void BeginKuniAreaDrag(POINT view);
    void BeginMainMapAreaDrag(POINT view);
    void SetKuniAreaDragRect(int kuni);
    void SetMainMapAreaDragRect();
    void HideDragRect();
    // flags: 1 left, 2 top, 4 right, 8 bottom.
    void OnKuniAreaDragged(const RECT& view, int flags);
    void OnMainMapAreaDragged(const RECT& view, int flags);

    // --- Inserting and deleting rows (true when the table changed) -------------
    bool InsertDaimyou(int position);
    bool DeleteDaimyou(int daimyou, int row);
    bool InsertShiroType(int position);
    bool DeleteShiroType(int type, int row);
    bool DeleteShiro(int shiro);
    bool InsertBushou(int position);
    bool DeleteBushou(int bushou, int row);
    bool InsertDoumei(int position);
    bool DeleteDoumei(int index, int row);
    bool InsertEvent(int position);
    bool DeleteEvent(int event, int row);
    bool InsertConditionalEvent(int position);
    // Inserts after event source and copies it over the new one, keeping the
    // new ID; nothing is copied when the insert is refused.
    bool CopyConditionalEvent(int source);
    bool DeleteConditionalEvent(int event, int row);
    bool InsertCondition(int event, int position);
    bool DeleteCondition(int event, int condition, int row);
    bool InsertHappening(int event, int position);
    bool DeleteHappening(int event, int happening, int row);
    bool InsertTeppouSeisan(int position);
    bool DeleteTeppouSeisan(int index);
    bool InsertTeppouKounyuu(int position);
    bool DeleteTeppouKounyuu(int index);
    bool InsertTradingPartner(int position);
    bool DeleteTradingPartner(int index);
    bool DeleteLabel(int index);

    // --- New IDs and counts ----------------------------------------------------
    CString MakeNewDaimyouId() const;
    CString MakeNewShiroTypeId() const;
    CString MakeNewShiroId() const;
    CString MakeNewBushouId() const;
    CString MakeNewConditionalEventId() const;
    CString MakeNewTradingPartnerId() const;
    CString MakeNewTeppouKounyuuId() const;
    void CountBushouInShiro(int shiro, int& present, int& toAppear) const;

    // --- Map items, routes ------------------------------------------------------
    void OnDeleteSelectedItem();
    // Rebuilds every castle's mirror entries from the primary entries; false
    // (nothing changed, a message shown) when a castle would need more than
    // ten slots.
    bool RebuildShiroConnect();

    // --- Filling table cells from map clicks ----------------------------------
    bool SetListItemFromMap(int viewX, int viewY, int mapX, int mapY);

    // --- Frame commands -----------------------------------------------------------
    void OnSeasonSpring() { SetSeason(0); }
    void OnSeasonSummer() { SetSeason(1); }
    void OnSeasonAutumn() { SetSeason(2); }
    void OnSeasonWinter() { SetSeason(3); }
    void OnUpdateSeasonSpring(CCmdUI* cmdUI);
    void OnUpdateSeasonSummer(CCmdUI* cmdUI);
    void OnUpdateSeasonAutumn(CCmdUI* cmdUI);
    void OnUpdateSeasonWinter(CCmdUI* cmdUI);
    void OnToggleLabels();
    void OnUpdateToggleLabels(CCmdUI* cmdUI);
    void OnConvertShiroCoordinates();
    void OnUpdateConvertShiroCoordinates(CCmdUI* cmdUI);
    void OnFileSave();
    void OnFileSaveAs();
    // A save writes the file only when its bytes read back as the document
    // (ReadBackDifference); otherwise the message names the first
    // difference, the file stays as it was and the document stays modified.
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // The bytes a save writes.
    std::string StoreToBytes();
    // "" when bytes, read with the editor's own reader, give this document
    // again (every table's rows and IDs, and everything the writer writes:
    // the document read back writes the same bytes, with the word slots
    // this document leaves empty left empty); else the first difference:
    // the table, row and field, or the error of the read.
    CString ReadBackDifference(const std::string& bytes);
    // The text of a load error at the current line, as the load shows it.
    CString LoadErrorText(int code) const;
    BOOL SaveModified() override;
    void OnResourceUsage();
    // Commits the open cell edit of every grid of every table view.
    void StoreEditValues();

    ZoDulMap::CCtrlDulMap* Map() const { return m_pDulMap; }
    const CString& SectionOrder() const { return m_sectionOrder; }
    void SetSectionOrder(const CString& text) { m_sectionOrder = text; }
    int LoadError() const { return m_loadError; }

    // --- Map drawing arithmetic, hit tests and on-map edits --------------------
    // A route drawn or hit-tested piece by piece in display points: a line
    // a -> b or the arc a -> m -> b; a piece that crosses a wrapped map edge
    // comes as two pieces. waypoint: the pool index the route hit test
    // reports for the piece (0xFFFF for a straight route without
    // waypoints); first/last: the first or last straight segment.
    struct RoutePiece {
        bool arc;
        POINT a, m, b;
        int waypoint;
        bool first, last;
    };
    Scenwright::Zoom GetZoom() const { return Scenwright::Zoom{m_zoomNumerator, m_zoomDenominator}; }
    SIZE GetViewSize() const;
    void StepZoom(int direction);
    POINT MapToDisplay(int x, int y) const;
    POINT DisplayToMap(int x, int y) const;
    // Every piece of the route in slot of castle shiro (primary routes only).
    void ForEachRoutePiece(int shiro, int slot, const std::function<void(const RoutePiece&)>& piece) const;
    // The waypoint pool index after the run that starts at first (its
    // terminator), or the pool's count when the run is not closed.
    int RouteRunEnd(int first) const;
    double AverageKuniZoom() const;
    int LabelFontHeight(const Scenwright::LABEL_DATA& label, double averageKuniZoom) const;
    bool OldFormMap() const;
    void BeginMoveAt(int x, int y);
    void DragOnMap(int x, int y);
    bool InsertShiroAt(int x, int y, int mapX, int mapY);
    void OnRouteClick(int x, int y);
    void InsertRoutePointAt(int x, int y);
    void EditRouteTypeAt(int x, int y);
    void AddLabelAt(int x, int y);
    int EditLabelAt(int x, int y);
    int m_moveKind = 0;                    // 0 none, 1 castle, 2 waypoint, 4 label
    int m_moveIndex = 0;
    POINT m_moveStart = {0, 0};            // display point of the press
    POINT m_moveOrigin = {0, 0};           // the item's map position at the press
    int m_routeStartShiro = -1;
    std::vector<Scenwright::ROUTE_POINT> m_newRoutePoints;   // waypoints of the route being built
#ifdef ZO_WINDOWS
    // Draws routes, castle marks, names and the route being built, then the
    // labels, onto the province map's render bitmap, which has just drawn
    // the map window whose top-left corner is the zoom-1 map pixel window.
    void DrawMapOverlay(POINT window);
    void DrawLabels(POINT window);
#endif

    // --- Members, in declaration order ---------------------------------------
    bool m_pristine = true;
    bool m_empty = true;
    int m_physicalLine = 0;
    int m_currentLine = 0;
    int m_scenarioVer = 1;
    CString m_mapFileName;
    ZoDulMap::CCtrlDulMap* m_pDulMap = nullptr;
    int m_regionCount = 0;
    int m_kuniCount = 0;
    int m_kuniAreaZoom[Scenwright::MAX_KUNI];
    RECT m_kuniArea[Scenwright::MAX_KUNI];
    CString m_title;
    CString m_openingText;
    CString m_endingText;
    RECT m_mainMapArea = {0, 0, 0, 0};
    int m_startYear = 1550;
    int m_startMonth = 1;
    int m_heiUnit = 10;
    int m_shiroDotSize = 2;
    int m_shiroHyourouMax = 2000;
    int m_uchijiniKakuritsu = 5;
    int m_seppukuKakuritsu = 5;
    bool m_bushouHojuu = true;
    int m_juuzokuJoukenHosei = 5;
    int m_shinjuuJoukenHosei = 5;
    int m_dokuritsuJoukenHosei = 5;
    bool m_kishuu = true;
    bool m_keiryaku = true;
    int m_distanceLimit = 5;
    int m_standardAge = 60;
    int m_mapMinWidth = 600;
    CString m_openingImg;
    CString m_endingImg;
    int m_roadCost[4] = {20, 30, 50, 10};   // as the game holds them: the value cut to an int
    int m_specialPicture[Scenwright::SPECIAL_PICTURE_COUNT];
    CString m_bgm[2];
    int m_shiroOffsetX = 0;
    int m_shiroOffsetY = 0;
    int m_shiroNameOffset = 0;
    int m_daimyouNameOffset = 0;
    std::string m_scenarioFolder;
    CString m_words[Scenwright::WORD_COUNT];
    int m_shiroTypeCount = 0;
    std::vector<Scenwright::SHIRO_TYPE_DATA> m_shiroType;   // grows up to MAX_SHIRO_TYPE
    int m_daimyouCount = 0;
    std::vector<Scenwright::DAIMYOU_DATA> m_daimyou;       // grows up to MAX_DAIMYOU
    std::vector<CString> m_daimyouDescription;
    int m_shiroCount = 0;
    std::vector<Scenwright::SHIRO_DATA> m_shiro;           // grows up to MAX_SHIRO
    std::vector<CString> m_shiroDescription;
    short m_shiroPerKuni[Scenwright::MAX_KUNI] = {};
    double m_teppouSoubiRitsu[3] = {0.0, 0.0, 0.0};
    int m_teppouKouka[4] = {10, 10, 10, 10};
    int m_teppouCostStart = 100;
    double m_teppouCostFall = 0.2;
    int m_teppouCostMin = 10;
    int m_teppouSeisanCount = 0;
    std::vector<Scenwright::TEPPOU_SEISAN_DATA> m_teppouSeisan;
    int m_teppouKounyuuCount = 0;
    std::vector<Scenwright::TEPPOU_KOUNYUU_DATA> m_teppouKounyuu;
    int m_tradingPartnerCount = 0;
    // A partner section (TradingPartner or Trading) was read: the game then
    // sets up its training voyage, so the section is written even empty.
    bool m_tradingGiven = false;
    std::vector<Scenwright::TRADING_PARTNER_DATA> m_tradingPartner;
    Scenwright::COLOR_PALLET_DATA m_palette[Scenwright::PALETTE_SIZE];
    int m_labelCount = 0;
    std::vector<Scenwright::LABEL_DATA> m_label;
    std::vector<CPixelBuffer> m_daimyouNameImage;
    std::vector<CPixelBuffer> m_shiroNameImage;
    int m_routePointCount = 0;
    std::vector<Scenwright::ROUTE_POINT> m_routePoint;     // grows up to MAX_ROUTE_POINT
    int m_bushouCount = 0;
    std::vector<Scenwright::BUSHOU_DATA> m_bushou;         // grows up to MAX_BUSHOU
    std::vector<CString> m_bushouDescription;
    int m_eventCount = 0;
    std::vector<Scenwright::EVENT_DATA> m_event;           // grows up to MAX_EVENT
    int m_condEventCount = 0;
    std::vector<std::unique_ptr<Scenwright::COND_EVENT_DATA>> m_condEvent;   // up to MAX_COND_EVENT
    int m_doumeiCount = 0;
    std::vector<Scenwright::DOUMEI_DATA> m_doumei;         // grows up to MAX_DOUMEI
    CString m_sectionOrder;
    CString m_kuniAreaComment;
    CString m_wordAssignComment;
    CString m_daimyouComment;
    CString m_doumeiComment;
    CString m_shiroTypeComment;
    CString m_shiroComment;
    CString m_bushouComment;
    CString m_shiroConnectComment;
    CString m_eventComment;
    CString m_eventDetailComment;
    CString m_condEventComment;
    CString m_teppouSeisanComment;
    CString m_teppouKounyuuComment;
    CString m_teppouKounyuuMonthComment;
    CString m_tradingPartnerComment;
    CString m_tradingKuniComment;
    CString m_tradingPortComment;
    CString m_colorPalletComment;
    CString m_labelComment;
    int m_zoomNumerator = 1;
    int m_zoomDenominator = 1;
    int m_season = 0;
    bool m_labelDisplay = true;
    int m_editMode = 0;
    int m_selectKind = 0;
    int m_selectItem = 0;
    int m_routeState = 0;                  // the start castle of a new route is chosen
    int m_areaKuni = -1;                   // province whose display area is edited
    POINT m_areaDragStart = {-1, -1};
    int m_mainAreaEdit = -1;               // main-map-area row being edited
    POINT m_mainAreaDragStart = {-1, -1};
    bool m_blink = false;
    int m_writeColumn = 0;
    // While StoreTo writes into its archive, texts are only copied into the
    // archive's buffer; the bytes there from m_lexFrom on go through the
    // lexer when a break is sought or before the buffer is written out.
    CArchive* m_lexArchive = nullptr;
    const BYTE* m_lexFrom = nullptr;
    Scenwright::WriteLexer m_writeLexer;

private:
    void ResetForLoad(CArchive& ar);
    void ResetAfterFailedLoad();
    void ClearTables();
    void SetGameDefaultsForLoad();
    void Load(CArchive& ar);
    // Everything a load does but its messages: 0 or the error code.
    int ReadFile(CArchive& ar);
    void Store(CArchive& ar);
    void StoreTo(CArchive& ar);
    int DispatchLine(CArchive& ar, const char* line, bool eof);
    int ReadHeaderKey(const char* key, const char* line, int& pos, bool ended);
    int ReadTextBlock(CArchive& ar, CString& text);
    void AppendMarker(const char* key);
    void AppendKeptLine(const char* line);
    bool WriteMarker(CArchive& ar, const CString& line);
    void WriteKeptLine(CArchive& ar, const CString& line);
    void WriteKeptText(CArchive& ar, const char* text);
    void WriteHeaderKey(CArchive& ar, const char* key);
    void WriteTextBlock(CArchive& ar, const char* keyword, const CString& text);
    void WriteWordAssign(CArchive& ar);
    void WriteKuniArea(CArchive& ar);
    void WriteDaimyou(CArchive& ar);
    void WriteDoumei(CArchive& ar);
    void WriteShiroType(CArchive& ar);
    void WriteShiro(CArchive& ar);
    void WriteBushou(CArchive& ar);
    void WriteShiroConnect(CArchive& ar);
    void WriteEvent(CArchive& ar);
    void WriteEventDetail(CArchive& ar);
    void WriteConditionalEvent(CArchive& ar);
    int ReadCondEventBlock(CArchive& ar, Scenwright::COND_EVENT_DATA& event);
    int ReadConditionRows(CArchive& ar, Scenwright::COND_EVENT_DATA& event, bool happening);
    int ReadTextLines(CArchive& ar, CString& text);
    int ResolveOperand(const char* token, int kind, short& operand) const;
    CString OperandText(int kind, short operand) const;
    int ReadWeather(CArchive& ar, bool rain);
    int ReadEventBlock(CArchive& ar, Scenwright::EVENT_DATA& event);
    Scenwright::EVENT_DATA& NewEvent(const char* id, const char* name);
    void AddRoutePoint(int x, int y);
    int ReadTeppouKey(const char* key, const char* line, int pos);
    void WriteTeppouKey(CArchive& ar, const char* key);
    void WriteTeppouSeisan(CArchive& ar);
    void WriteTeppouKounyuu(CArchive& ar);
    void WriteTeppouKounyuuMonth(CArchive& ar);
    int AddTradingPartner(const char* id, const char* name);
    int ReadTradingMonths(CArchive& ar, CString* comments, bool withSales);
    void WriteTradingPartner(CArchive& ar);
    void WriteTradingKuni(CArchive& ar);
    void WriteTradingPort(CArchive& ar);
    void WriteColorPallet(CArchive& ar);
    void WriteLabel(CArchive& ar);
    void ResetPalette();
    int ReadPicture(const char* token, short standard, short& picture) const;
    CString PictureText(short picture, short standard) const;
    void WriteSectionStart(CArchive& ar, const char* keyword, const CString& comments);
    void WriteLine(CArchive& ar, const char* format, ...) ZO_PRINTF_FORMAT(3, 4);
    // value as "%d" followed by suffix, written with the width.
    void WriteNumber(CArchive& ar, int value, const char* suffix, int width);
    // length bytes of text, which ends with a NUL after them.
    void WriteTextBytes(CArchive& ar, const char* text, int length, int width);
    // Bytes to the archive and through the lexer.
    void Emit(CArchive& ar, const char* bytes, int count);
    // Lexes what StoreTo's archive holds unlexed; AnchorLexer marks all it
    // holds as lexed (after bytes that were passed or are not to be lexed).
    void CatchUpLexer(CArchive& ar);
    void AnchorLexer(CArchive& ar);
    int PictureIdToIndex(const char* id) const;
    CString PictureIdText(int index) const;

    void SetSeason(int season);
    void SetEditMode(int mode);
    void AfterMapItemDeleted();
    void OnAreaDragged(RECT& area, const RECT& view, int flags);
    void BeginAreaDrag(RECT& area, POINT& start, POINT view);
    void PlaceDragRect(const RECT& area);
    void ClearClipboard();
    // Grid helpers: every table view's grid of a kind.
    void ForEachGrid(int grid, const std::function<void(IScenwrightTableView&, IScenwrightGrid&)>& action);
    void InsertGridLine(int grid, int row, void (IScenwrightTableView::*fill)(int));
    void DeleteGridLine(int grid, int row);
    // Every value of a general-grid column at or above from moves by delta.
    void ShiftBushouGridColumn(int column, int from, int delta);
    // Operand references of the condition events: every operand slot of the
    // kind (0 clans, 1 castles, 2 generals) at or above from moves by delta.
    void ShiftOperands(int kind, int from, int delta);
    // The reference scan before deleting index of a kind: unused operands of
    // the kind become 0; a used one equal to index refuses with its message.
    bool OperandsAllowDelete(int kind, int index, const char* conditionMessage,
                             const char* happeningMessage);
    int SelectedCondEvent(IScenwrightTableView& view);
    bool FillFromMap(IScenwrightTableView& view, int shiro, int kuni);
    void FillCondEventFromMap(IScenwrightTableView& view, int shiro, int kuni);
    void FillOperandFromMap(Scenwright::CONDITION_DATA& row, int slot, int shiro, int kuni);
    bool InsertRow(int event, int position, bool happening);
    bool DeleteRow(int event, int index, int row, bool happening);

    IScenwrightViews* m_views = nullptr;
    int m_loadError = 0;
    bool m_verifyStore = false;                       // set while OnSaveDocument writes
    ZoDulMap::CCtrlDulMap* m_borrowedMap = nullptr;   // a read-back takes the map it checks
    // m_pDulMap is still the empty map the document was made with: a map
    // file is read into it instead of into a new one.
    bool m_mapUnused = false;
    bool m_fileEnded = false;   // a 0x1A byte ended the file
    int m_nulLine = 0;          // the first line with a NUL or 0x01 byte, a CR not before a line feed or a token's lone lead byte, 0 none
    // Seen flags of the keys and sections that must not come twice.
    bool m_seenMapFile = false;
    bool m_seenVersion = false;
    bool m_seenKuniArea = false;
    bool m_seenDaimyou = false;
    bool m_seenShiroType = false;
    bool m_seenShiro = false;
    bool m_seenConnect = false;
    bool m_seenBushou = false;
    bool m_seenDoumei = false;
    std::vector<std::string> m_writtenMarkers;
    // IDs of the records read so far in this load.
    CIdIndex m_loadCondEventIds;
    CIdIndex m_loadDaimyouIds;
    CIdIndex m_loadKuniIds;
    bool m_loadKuniIndexed = false;   // m_loadKuniIds holds the current map's provinces
    CIdIndex m_loadShiroIds;
    CIdIndex m_loadBushouIds;

    DECLARE_MESSAGE_MAP()
};
