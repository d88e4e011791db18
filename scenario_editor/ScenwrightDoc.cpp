#include "ScenwrightDoc.h"

#include "AfxArchive.h"
#include "AfxFile.h"
#include "AfxRes.h"
#include "ScenwrightCommands.h"
#include "Cp932.h"
#include "CtrlDulMap.h"
#include "ScenarioErrors.h"
#include "ScenarioTables.h"
#include "WordAssign.h"

#include <cstdlib>

#include <algorithm>
#include <cstring>
#include <new>

using namespace Scenwright;

namespace {

int DefaultMapLoader(ZoDulMap::CCtrlDulMap& map, const char* path)
{
    return map.LoadDulMap(path);
}

MapLoader s_mapLoader = DefaultMapLoader;

// The editor's own texts, from code 122 on.
const char* const kEditorErrors[LOAD_ERROR_COUNT - LE_ENCIPHERED] = {
    "暗号化シナリオは、暗号化を解除してから開いてください",  // 122
    "DistanceLimitは1以上を指定してください",              // 123
    "マップファイル名が長すぎます",                          // 124
    "武将IDが重複しています",                                // 125
};

const char* const kDefaultShiroTypeIds[5] = {"ST_NORMAL", "ST_RYUUKYUU", "ST_CHINA", "ST_EUROPE",
                                             "ST_GENDAI"};
const short kDefaultShiroTypePicture[5] = {static_cast<short>(0x8000), static_cast<short>(0x8001),
                                           static_cast<short>(0x8001), static_cast<short>(0x8002),
                                           static_cast<short>(0x8003)};
const short kDefaultShiroTypeOffsets[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            -10, -10, 10, 10, 0, 0, 20, 30};

ZoDulMap::CCtrlDulMap* NewMap()
{
    ZoDulMap::CCtrlDulMap* map = new (std::nothrow) ZoDulMap::CCtrlDulMap;
    if (map)
        for (int i = 0; i < ZoDulMap::DULMAP_MAX_IMAGES; ++i)
            map->m_Image[i].SetGhostBitmapType(true);
    return map;
}

}  // namespace

namespace Scenwright {

MapLoader SetMapLoader(MapLoader loader)
{
    MapLoader old = s_mapLoader;
    s_mapLoader = loader ? loader : DefaultMapLoader;
    return old == DefaultMapLoader ? nullptr : old;
}

const char* GetLoadErrorMessage(int code)
{
    if (code >= 0 && code < SCENARIO_ERROR_COUNT)
        return g_scenarioErrors[code];
    if (code >= LE_ENCIPHERED && code < LOAD_ERROR_COUNT)
        return kEditorErrors[code - LE_ENCIPHERED];
    return "";
}

}  // namespace Scenwright

// ---------------------------------------------------------------------------
// Construction

IMPLEMENT_DYNCREATE(CScenwrightDoc, CDocument)

BEGIN_MESSAGE_MAP(CScenwrightDoc, CDocument)
    ON_COMMAND(ID_EDIT_MODE_SELECT, OnEditModeSelect)
    ON_COMMAND(ID_EDIT_MODE_MOVE, OnEditModeMove)
    ON_COMMAND(ID_EDIT_MODE_PLACE_SHIRO, OnEditModePlaceShiro)
    ON_COMMAND(ID_EDIT_MODE_ROUTE, OnEditModeRoute)
    ON_COMMAND(ID_EDIT_MODE_ADD_ROUTE_POINT, OnEditModeAddRoutePoint)
    ON_COMMAND(ID_EDIT_MODE_ROUTE_ATTR, OnEditModeRouteAttr)
    ON_COMMAND(ID_EDIT_MODE_ADD_LABEL, OnEditModeAddLabel)
    ON_COMMAND(ID_EDIT_MODE_EDIT_LABEL, OnEditModeEditLabel)
    ON_COMMAND(ID_DELETE_SELECTED_ITEM, OnDeleteSelectedItem)
    ON_COMMAND(ID_SEASON_SPRING, OnSeasonSpring)
    ON_COMMAND(ID_SEASON_SUMMER, OnSeasonSummer)
    ON_COMMAND(ID_SEASON_AUTUMN, OnSeasonAutumn)
    ON_COMMAND(ID_SEASON_WINTER, OnSeasonWinter)
    ON_UPDATE_COMMAND_UI(ID_SEASON_SPRING, OnUpdateSeasonSpring)
    ON_UPDATE_COMMAND_UI(ID_SEASON_SUMMER, OnUpdateSeasonSummer)
    ON_UPDATE_COMMAND_UI(ID_SEASON_AUTUMN, OnUpdateSeasonAutumn)
    ON_UPDATE_COMMAND_UI(ID_SEASON_WINTER, OnUpdateSeasonWinter)
    ON_COMMAND(ID_TOGGLE_LABELS, OnToggleLabels)
    ON_UPDATE_COMMAND_UI(ID_TOGGLE_LABELS, OnUpdateToggleLabels)
    ON_COMMAND(ID_CONVERT_SHIRO_COORDINATES, OnConvertShiroCoordinates)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_SHIRO_COORDINATES, OnUpdateConvertShiroCoordinates)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_RESOURCE_USAGE, OnResourceUsage)
END_MESSAGE_MAP()

CScenwrightDoc::CScenwrightDoc()
{
    for (int i = 0; i < MAX_KUNI; ++i) {
        m_kuniAreaZoom[i] = 3;
        m_kuniArea[i] = RECT{0, 0, 100, 100};
    }
    for (int& p : m_specialPicture)
        p = -1;
    ResetPalette();
    m_pDulMap = NewMap();
    m_mapUnused = m_pDulMap != nullptr;
}

CScenwrightDoc::~CScenwrightDoc()
{
    if (m_pDulMap != m_borrowedMap)
        delete m_pDulMap;
}

BOOL CScenwrightDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pDulMap) {
        ScenwrightPrompts().MessageOk("メモリが不足しているため、シナリオを作成できません");
        return FALSE;
    }
    m_mapUnused = false;
    m_sectionOrder.Empty();
    m_empty = true;
    SetDefaultShiroTypes();
    return TRUE;
}

SHIRO_TYPE_DATA CScenwrightDoc::NewShiroType(const char* id, short castlePicture)
{
    SHIRO_TYPE_DATA d;
    std::memset(&d, 0, sizeof d);
    std::strncpy(d.id, id, ID_LENGTH);
    d.castlePicture = castlePicture;
    for (short& p : d.fieldPicture)
        p = PICTURE_STANDARD;
    d.seaPicture = PICTURE_STANDARD;
    for (short& p : d.mapPicture)
        p = -1;
    std::memcpy(d.offsets, kDefaultShiroTypeOffsets, sizeof d.offsets);
    return d;
}

void CScenwrightDoc::SetDefaultShiroTypes()
{
    if (m_shiroTypeCount != 0)
        return;
    m_shiroType.clear();
    for (int t = 0; t < 5; ++t)
        m_shiroType.push_back(NewShiroType(kDefaultShiroTypeIds[t], kDefaultShiroTypePicture[t]));
    m_shiroTypeCount = 5;
}

void CScenwrightDoc::MakeNameImage(CPixelBuffer& slot, const char* text, COLORREF color)
{
    NameImageRenderer().Render(slot, text, color);
}

short CScenwrightDoc::CountShiroInKuni(int kuni)
{
    std::memset(m_shiroPerKuni, 0, sizeof m_shiroPerKuni);
    for (int i = 0; i < m_shiroCount; ++i)
        if (m_shiro[i].kuni < MAX_KUNI)
            ++m_shiroPerKuni[m_shiro[i].kuni];
    if (kuni >= 0)
        return kuni < MAX_KUNI ? m_shiroPerKuni[kuni] : 0;
    short most = 0;
    for (int k = 0; k < m_kuniCount && k < MAX_KUNI; ++k)
        if (m_shiroPerKuni[k] > most)
            most = m_shiroPerKuni[k];
    return most;
}

void CScenwrightDoc::RedrawMapView()
{
    ForEachMapView([](IScenwrightMapView& view) { view.Redraw(); });
}

void CScenwrightDoc::ForEachTableView(const std::function<void(IScenwrightTableView&)>& action)
{
    if (!m_views)
        return;
    for (int i = 0, n = m_views->TableViewCount(); i < n; ++i)
        if (IScenwrightTableView* view = m_views->TableView(i))
            action(*view);
}

void CScenwrightDoc::ForEachMapView(const std::function<void(IScenwrightMapView&)>& action)
{
    if (!m_views)
        return;
    for (int i = 0, n = m_views->MapViewCount(); i < n; ++i)
        if (IScenwrightMapView* view = m_views->MapView(i))
            action(*view);
}

int CScenwrightDoc::CoordinateDivisor() const
{
    return m_pDulMap && m_pDulMap->m_OldForm ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Files

void CScenwrightDoc::Serialize(CArchive& ar)
{
    m_pristine = false;
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// ---------------------------------------------------------------------------
// Load frame

void CScenwrightDoc::ResetForLoad(CArchive& ar)
{
    SetScenarioFolder(ar);
    m_physicalLine = 0;
    m_currentLine = 0;
    m_scenarioVer = 1;
    m_heiUnit = ScenarioDefault::HEI_UNIT;
    m_regionCount = 0;
    m_kuniCount = 0;
    m_sectionOrder.Empty();
    m_kuniAreaComment.Empty();
    m_wordAssignComment.Empty();
    m_daimyouComment.Empty();
    m_doumeiComment.Empty();
    m_shiroTypeComment.Empty();
    m_shiroComment.Empty();
    m_bushouComment.Empty();
    m_shiroConnectComment.Empty();
    m_eventComment.Empty();
    m_eventDetailComment.Empty();
    m_condEventComment.Empty();
    m_teppouSeisanComment.Empty();
    m_teppouKounyuuComment.Empty();
    m_teppouKounyuuMonthComment.Empty();
    m_tradingPartnerComment.Empty();
    m_tradingKuniComment.Empty();
    m_tradingPortComment.Empty();
    m_colorPalletComment.Empty();
    m_labelComment.Empty();
    ResetPalette();
    m_loadDaimyouIds.Clear();
    m_loadKuniIndexed = false;
    m_loadCondEventIds.Clear();
    m_loadShiroIds.Clear();
    m_loadBushouIds.Clear();
    for (int i = 0; i < WORD_COUNT; ++i)
        m_words[i] = g_defaultWordAssign[i].word;
    ClearTables();
    std::memset(m_shiroPerKuni, 0, sizeof m_shiroPerKuni);
    for (int i = 0; i < MAX_KUNI; ++i) {
        m_kuniAreaZoom[i] = 5;
        m_kuniArea[i] = RECT{0, 0, 0, 0};
    }
    m_bgm[0].Empty();
    m_bgm[1].Empty();
    m_openingImg.Empty();
    m_endingImg.Empty();
    SetGameDefaultsForLoad();
    m_loadError = 0;
    m_fileEnded = false;
    m_nulLine = 0;
    m_seenMapFile = m_seenVersion = m_seenKuniArea = m_seenDaimyou = m_seenShiroType = false;
    m_seenShiro = m_seenConnect = m_seenBushou = m_seenDoumei = false;
}

void CScenwrightDoc::SetGameDefaultsForLoad()
{
    // A key or section that the file lacks keeps what the game holds when it
    // reads the file, so that saving writes the value the game used. (A new
    // document keeps the values it was built with.)
    using namespace ScenarioDefault;
    m_title.Empty();
    m_openingText.Empty();
    m_endingText.Empty();
    m_mainMapArea = RECT{0, 0, 0, 0};
    m_startYear = START_YEAR;
    m_startMonth = START_MONTH;
    m_shiroDotSize = SHIRO_DOT_SIZE;
    m_shiroHyourouMax = SHIRO_HYOUROU_MAX;
    m_uchijiniKakuritsu = UCHIJINI_KAKURITSU;
    m_seppukuKakuritsu = SEPPUKU_KAKURITSU;
    m_bushouHojuu = BUSHOU_HOJUU != 0;
    m_juuzokuJoukenHosei = JOUKEN_HOSEI;
    m_shinjuuJoukenHosei = JOUKEN_HOSEI;
    m_dokuritsuJoukenHosei = JOUKEN_HOSEI;
    m_kishuu = KISHUU != 0;
    m_keiryaku = KEIRYAKU != 0;
    // The file's value, which the game takes ten times.
    m_distanceLimit = DISTANCE_LIMIT / 10;
    m_standardAge = STANDARD_AGE;
    m_mapMinWidth = MAIN_MAP_MINIMUM_WIDTH;
    for (int i = 0; i < 4; ++i)
        m_roadCost[i] = ROAD_COST[i];
    for (int& p : m_specialPicture)
        p = PICTURE_ID;
    m_shiroOffsetX = m_shiroOffsetY = 0;
    m_shiroNameOffset = m_daimyouNameOffset = 0;
    for (int i = 0; i < 3; ++i)
        m_teppouSoubiRitsu[i] = TEPPOU_SOUBI_RITSU[i];
    for (int& k : m_teppouKouka)
        k = TEPPOU_KOUKA;
    // Start price and lowest price are whole numbers in the file.
    m_teppouCostStart = static_cast<int>(TEPPOU_COST[0]);
    m_teppouCostFall = TEPPOU_COST[1];
    m_teppouCostMin = static_cast<int>(TEPPOU_COST[2]);
}

void CScenwrightDoc::ClearTables()
{
    m_daimyouCount = 0;
    m_daimyou.clear();
    m_daimyouDescription.clear();
    m_daimyouNameImage.clear();
    m_shiroTypeCount = 0;
    m_shiroType.clear();
    m_doumeiCount = 0;
    m_doumei.clear();
    m_shiroCount = 0;
    m_shiro.clear();
    m_shiroDescription.clear();
    m_shiroNameImage.clear();
    m_routePointCount = 0;
    m_routePoint.clear();
    m_eventCount = 0;
    m_event.clear();
    m_condEventCount = 0;
    m_condEvent.clear();
    m_bushouCount = 0;
    m_bushou.clear();
    m_bushouDescription.clear();
    m_teppouSoubiRitsu[0] = m_teppouSoubiRitsu[1] = m_teppouSoubiRitsu[2] = 0.0;
    for (int& k : m_teppouKouka)
        k = 10;
    m_teppouCostStart = 100;
    m_teppouCostFall = 0.2;
    m_teppouCostMin = 10;
    m_teppouSeisanCount = 0;
    m_teppouSeisan.clear();
    m_teppouKounyuuCount = 0;
    m_teppouKounyuu.clear();
    m_tradingPartnerCount = 0;
    m_tradingPartner.clear();
    m_tradingGiven = false;
    m_labelCount = 0;
    m_label.clear();
}

void CScenwrightDoc::ResetPalette()
{
    for (COLOR_PALLET_DATA& p : m_palette) {
        p.color = RGB(255, 255, 255);
        std::memset(p.comment, 0, sizeof p.comment);
    }
}

void CScenwrightDoc::ResetAfterFailedLoad()
{
    m_empty = true;
    for (CString& w : m_words)
        w.Empty();
    ClearTables();
}

int CScenwrightDoc::ReadFile(CArchive& ar)
{
    ResetForLoad(ar);
    char line[LINE_CAPACITY];
    int code = 0;
    if (!m_pDulMap)
        code = LE_MAP_MISSING;
    while (code == 0) {
        const bool eof = ReadLogicalLine(ar, line, LINE_CAPACITY);
        if (eof && line[0] == '\0')
            break;
        code = DispatchLine(ar, line, eof);
        if (eof)
            break;
    }
    if (m_shiroTypeCount == 0)
        SetDefaultShiroTypes();
    if (code == 0 && m_nulLine != 0) {
        code = LE_SYNTAX;
        m_currentLine = m_nulLine;
    }
    if (!m_seenVersion) {
        code = LE_NO_VERSION;
        m_currentLine = 1;
    }
    if (!m_seenMapFile) {
        code = LE_NO_MAP;
        m_currentLine = 1;
    }
    m_loadError = code;
    if (code != 0)
        return code;
    m_empty = false;
    if (m_sectionOrder.Find("&#Ending#&") < 0) {
        // Written back as a block, which the game reads with a line break.
        m_endingText = ScenarioDefault::ENDING_TEXT;
        m_endingText += "\r\n";
    }
    UpgradeSectionOrder();
    return 0;
}

CString CScenwrightDoc::LoadErrorText(int code) const
{
    CString text;
    text.Format("%s(Line No.%d) %s", GetLoadErrorMessage(code), m_currentLine, "");
    return text;
}

void CScenwrightDoc::Load(CArchive& ar)
{
    if (const int code = ReadFile(ar)) {
        ScenwrightPrompts().MessageOk(LoadErrorText(code));
        ResetAfterFailedLoad();
        return;
    }
    if (m_scenarioVer < SCENARIO_VERSION) {
        CString text;
        text.Format("古いバージョン(Version %d)のシナリオを読み込みました\n"
                    "これを保存し直すと最新のバージョン(Version %d)のデータ形式に変換されますので"
                    "注意してください",
                    m_scenarioVer, SCENARIO_VERSION);
        ScenwrightPrompts().MessageOk(text);
    }
}

void CScenwrightDoc::SetScenarioFolder(CArchive& ar)
{
    CFile* file = ar.GetFile();
    m_scenarioFolder = file ? FolderOf(file->GetFilePath()) : std::string();
}

std::string CScenwrightDoc::FolderOf(const char* path)
{
    const size_t length = std::strlen(path);
    size_t cut = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsCp932LeadByte(c) && i + 1 < length) {
            ++i;   // the trail byte is never a separator
            continue;
        }
        if (c == '\\' || c == '/')
            cut = i + 1;
    }
    return std::string(path, cut);
}

int CScenwrightDoc::LoadMapFile(const char* path)
{
    m_loadKuniIndexed = false;
    // The document takes a map over in place of the one it has.
    auto adopt = [this](ZoDulMap::CCtrlDulMap* map) {
        if (map != m_pDulMap) {
            delete m_pDulMap;
            m_pDulMap = map;
        }
        m_mapUnused = false;
        m_regionCount = map->m_RegionCount;
        m_kuniCount = map->m_KuniCount;
    };
    if (m_borrowedMap) {
        // A read-back check uses the map of the document it checks.
        adopt(m_borrowedMap);
        return 0;
    }
    // The map is read into a new object and taken over only when it fits the
    // document: a failed or oversized map leaves the current one in place.
    // The empty map of a new document is read into at once; when that fails
    // an empty one takes its place again.
    ZoDulMap::CCtrlDulMap* map = m_mapUnused ? m_pDulMap : NewMap();
    if (!map)
        return LE_MAP_BAD;
    const int r = s_mapLoader(*map, path);
    int code = 0;
    if (r == 1)
        code = LE_MAP_MISSING;
    else if (r != 0)
        code = LE_MAP_BAD;
    else if (map->m_KuniCount >= MAX_KUNI)
        code = LE_MAP_TOO_MANY_KUNI;
    if (code != 0) {
        if (map != m_pDulMap) {
            delete map;
        } else if (ZoDulMap::CCtrlDulMap* empty = NewMap()) {
            delete m_pDulMap;
            m_pDulMap = empty;
        } else {
            m_mapUnused = false;
        }
        return code;
    }
    map->TextureSetup();
    adopt(map);
    return 0;
}

namespace {

// The markers UpgradeSectionOrder puts in place, each after its predecessor.
const char* const kUpgradeMarkers[60] = {
    "StartYear", "StartMonth", "HeiUnit", "ShiroDotSize", "ShiroHyourouMax",
    "UchijiniKakuritsu", "SeppukuKakuritsu", "BushouHojuu", "JuuzokuJoukenHosei",
    "ShinjuuJoukenHosei", "DokuritsuJoukenHosei", "Kishuu", "Keiryaku", "DistanceLimit",
    "TekiJouTsuuka", "StandardAge", "MapMinWidth", "RoadCostBroad", "RoadCostNarrow",
    "RoadCostMountain", "RoadCostSea", "ShiroOffset", "ShiroNameOffset", "DaimyouNameOffset",
    "KouzanPicture", "KouekisenPicture", "KouekisenReturnPicture", "GunsenPicture",
    "GunsenCompletePicture", "GunsenLargePicture", "TeppouPicture", "GunsenUnitPictureR",
    "GunsenUnitPictureL", "BGM", "Opening", "OpeningImg", "Ending", "EndingImg", "WordAssign",
    "KuniArea", "TeppouSoubiRitsu", "TeppouKouka", "TeppouCost", "TeppouSeisan",
    "TeppouKounyuu", "TeppouKounyuuMonth", "Event", "EventDetail", "Daimyou", "Doumei",
    "ShiroType", "Shiro", "ShiroConnect", "TradingPartner", "TradingKuni", "TradingPort",
    "Bushou", "ConditionalEvent", "ColorPallet", "Label",
};

CString Marker(const char* key)
{
    CString m;
    m.Format("&#%s#&", key);
    return m;
}

}  // namespace

void CScenwrightDoc::UpgradeSectionOrder()
{
    CString& text = m_sectionOrder;
    if (text.Find("&#Title#&") < 0)
        text.Replace("&#MapFile#&", "&#MapFile#&\n&#Title#&");
    if (text.Find("&#MainMapKakudai#&") < 0) {
        text.Replace("&#Title#&", "&#Title#&\n&#MainMapKakudai#&");
        if (m_pDulMap)
            m_mainMapArea = RECT{0, 0, m_pDulMap->GetMapWidth(), m_pDulMap->GetMapHeight()};
    }
    // Keys read before the ScenarioVer line were read as version 1; the file
    // is written as the newest version, so that line moves before them.
    int version = -1;
    for (int p = text.Find("&#ScenarioVer#&\n"); p >= 0; p = text.Find("&#ScenarioVer#&\n", p + 1))
        if (p == 0 || text[p - 1] == '\n') {
            version = p;
            break;
        }
    int firstMarker = -1;
    for (int p = text.Find("&#"); p >= 0 && p < version; p = text.Find("&#", p + 1))
        if (p == 0 || text[p - 1] == '\n') {
            firstMarker = p;
            break;
        }
    if (version > 0 && firstMarker >= 0 && firstMarker < version) {
        text.Delete(version, 16);
        text.Insert(firstMarker, "&#ScenarioVer#&\n");
    }
    CString previous = "&#MainMapKakudai#&";
    const int count = static_cast<int>(sizeof kUpgradeMarkers / sizeof kUpgradeMarkers[0]);
    for (int i = 0; i < count; ++i) {
        const CString marker = Marker(kUpgradeMarkers[i]);
        if (text.Find(marker) < 0) {
            // After its predecessor, unless a later section that may refer to
            // it (castles to castle types, say) already comes before that
            // predecessor in the file: then just before that section.
            const int after = text.Find(previous);
            int before = -1;
            for (int k = i + 1; k < count && before < 0; ++k) {
                const int p = text.Find(Marker(kUpgradeMarkers[k]));
                if (p >= 0 && p < after)
                    before = p;
            }
            if (before >= 0)
                text.Insert(before, marker + "\n");
            else
                text.Replace(previous, previous + "\n" + marker);
        }
        previous = marker;
    }
}

// ---------------------------------------------------------------------------
// Bytes, lines, tokens, numbers

int CScenwrightDoc::ReadByte(CArchive& ar)
{
    if (m_fileEnded)
        return -1;
    if (ar.m_lpBufCur >= ar.m_lpBufMax) {
        try {
            ar.FillBuffer(1);
        } catch (const CArchiveException&) {
            m_fileEnded = true;
            return -1;
        }
    }
    const int c = *ar.m_lpBufCur++;
    // 0x1A ends a file read in text mode. (A 0xFF byte is text to the game,
    // so it is to the editor: ending the file there lost the rest of it.)
    if (c == 0x1A) {
        m_fileEnded = true;
        return -1;
    }
    // A NUL byte would end the text of its line here and not in the game,
    // and a 0x01 byte would be taken for the mark of a continued line: the
    // file is refused (see ReadFile).
    if ((c == 0 || c == 0x01) && m_nulLine == 0)
        m_nulLine = m_physicalLine;
    return c;
}

namespace {

// Bytes that a line or a token treats as itself, one by one: everything but
// the line and text ends, CR, the bytes ReadByte has to see (NUL and 0x01
// refuse the file), and (in tokens) blanks, the continuation mark, the
// separators and the quote.
enum { NOT_TOKEN_TEXT, TOKEN_SINGLE, TOKEN_LEAD };
struct ByteClasses {
    bool lineText[256];
    unsigned char tokenText[256];   // NOT_TOKEN_TEXT, TOKEN_SINGLE or TOKEN_LEAD (a CP932 lead byte)
    ByteClasses()
    {
        for (int c = 0; c < 256; ++c) {
            lineText[c] = c != '\n' && c != '\r' && c != 0xFF && c != 0x1A && c != 0 && c != 0x01;
            const bool text = c != '\0' && c != ' ' && c != '\t' && c != '\x01' && c != ':' &&
                              c != ',' && c != '"';
            tokenText[c] = !text ? NOT_TOKEN_TEXT
                                 : IsCp932LeadByte(static_cast<unsigned char>(c)) ? TOKEN_LEAD : TOKEN_SINGLE;
        }
    }
};

// Copies count bytes to buffer at length, as far as room is left before
// the last byte of capacity.
void CopyKept(char* buffer, int& length, int capacity, const void* bytes, int count)
{
    const int n = std::min(count, capacity - 1 - length);
    if (n > 0) {
        std::memcpy(buffer + length, bytes, static_cast<size_t>(n));
        length += n;
    }
}
const ByteClasses kByteClasses;

}  // namespace

bool CScenwrightDoc::ReadLogicalLine(CArchive& ar, char* buffer, int capacity)
{
    ++m_physicalLine;
    m_currentLine = m_physicalLine;
    int length = 0;
    bool carriageReturn = false;
    for (;;) {
        // A run of plain text straight from the archive's buffer.
        if (!m_fileEnded && !carriageReturn) {
            const BYTE* const start = ar.m_lpBufCur;
            const BYTE* const end = ar.m_lpBufMax;
            const BYTE* p = start;
            while (p < end && kByteClasses.lineText[*p])
                ++p;
            CopyKept(buffer, length, capacity, start, static_cast<int>(p - start));
            ar.m_lpBufCur = const_cast<BYTE*>(p);
        }
        const int c = ReadByte(ar);
        // Only a CR before a line feed ends a line in the game's reader; one
        // elsewhere is a blank there, or a character of a quoted text, that
        // the editor's texts cannot hold: the file is refused (see ReadFile).
        if (carriageReturn && c != '\n' && m_nulLine == 0)
            m_nulLine = m_physicalLine;
        carriageReturn = c == '\r';
        if (c < 0) {
            buffer[length] = '\0';
            return true;
        }
        if (c == '\r')
            continue;
        if (c == '\n') {
            // The "&" must be a character of its own: after a lead byte it
            // is that byte's trail, and the game's reader does not join there.
            if (length >= 2 && buffer[length - 2] == '&' && buffer[length - 1] == '+' &&
                Cp932EndsWithSingleBytes(buffer, static_cast<size_t>(length), 2)) {
                length -= 2;
                ++m_physicalLine;
                if (length < capacity - 1)
                    buffer[length++] = '\x01';
                continue;
            }
            buffer[length] = '\0';
            return false;
        }
        if (length < capacity - 1)
            buffer[length++] = static_cast<char>(c);
    }
}

int CScenwrightDoc::GetToken(const char* text, int& pos, char* token, int capacity,
                             bool quotedSeparators)
{
    int length = 0;
    token[0] = '\0';
    auto store = [&](char c) {
        if (length < capacity - 1)
            token[length++] = c;
        token[length] = '\0';
    };
    // Blanks and continuation marks before the token.
    for (;;) {
        const char c = text[pos];
        if (c == ' ' || c == '\t') {
            ++pos;
        } else if (c == '\x01') {
            ++m_currentLine;
            ++pos;
        } else {
            break;
        }
    }
    if (text[pos] == '\0' || text[pos] == '/')
        return 1;
    bool quoted = false;
    for (;;) {
        // A run of plain characters at once. A lead byte takes the byte after
        // it as its trail whatever it is (a quote, a blank, a separator), as
        // the game reads it. One at the end of the line stands alone there,
        // and no written form carries it (a closing quote or separator after
        // it would become its trail): the file is refused (see ReadFile).
        for (;;) {
            int n = 0;
            while (kByteClasses.tokenText[static_cast<unsigned char>(text[pos + n])] == TOKEN_SINGLE)
                ++n;
            CopyKept(token, length, capacity, text + pos, n);
            pos += n;
            if (kByteClasses.tokenText[static_cast<unsigned char>(text[pos])] != TOKEN_LEAD)
                break;
            n = 1;
            if (text[pos + 1] != '\0' && text[pos + 1] != '\x01')
                n = 2;
            else if (m_nulLine == 0)
                m_nulLine = m_currentLine;
            CopyKept(token, length, capacity, text + pos, n);
            pos += n;
        }
        token[length] = '\0';
        const char c = text[pos];
        if (c == '\0')
            return 1;
        ++pos;
        if (c == '\x01') {
            ++m_currentLine;
            continue;
        }
        if ((c == ':' || c == ',') && (!quotedSeparators || !quoted))
            return 0;
        if (!quoted && (c == ' ' || c == '\t')) {
            while (text[pos] == ' ' || text[pos] == '\t')
                ++pos;
            const char next = text[pos];
            if (next == '\0' || next == '/')
                return 1;
            if (next == ':' || next == ',') {
                ++pos;
                return 0;
            }
            return 0;
        }
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        store(c);
    }
}

bool CScenwrightDoc::ParseStrictInt(const char* text, int& value)
{
    const char first = text[0];
    if (first != '-' && first != '+' && !(first >= '0' && first <= '9'))
        return true;   // also the empty text
    const char* p = first == '-' || first == '+' ? text + 1 : text;
    long long v = 0;
    for (; *p; ++p) {
        if (*p < '0' || *p > '9')
            return true;
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL)
            return true;   // beyond 32 bits
    }
    if (first == '-')
        v = -v;
    if (v > 2147483647LL)
        return true;
    value = static_cast<int>(v);
    return false;
}

bool CScenwrightDoc::ParseStrictReal(const char* text, double& value)
{
    return ParseStrictRealText(text, value);
}

namespace Scenwright {

bool ParseStrictRealText(const char* text, double& value)
{
    if (!text[0])
        return true;
    const char first = text[0];
    if (first != '-' && first != '+' && first != '.' && !(first >= '0' && first <= '9'))
        return true;
    int dots = first == '.' ? 1 : 0;
    for (const char* p = text + 1; *p; ++p) {
        if (*p == '.')
            ++dots;
        else if (*p < '0' || *p > '9')
            return true;
    }
    if (dots > 1)
        return true;
    value = std::strtod(text, nullptr);
    return false;
}

}  // namespace Scenwright
