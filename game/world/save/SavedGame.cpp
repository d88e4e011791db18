// The saved game: writer, staging reader with its checks, and the exchange
// of the running game for the staged one.
#include "SavedGame.h"

#include "ConditionalEvent.h"
#include "CtrlDulMap.h"
#include "EmbeddedFile.h"
#include "FileUtil.h"
#include "GameUi.h"
#include "IdDictionary.h"
#include "NewGame.h"
#include "RecordImage.h"
#include "ReliefMessage.h"
#include "ScenarioEvent.h"
#include "ScenarioTables.h"
#include "ScrambleArchive.h"
#include "ScriptVariables.h"
#include "ShellGlobals.h"
#include "SettingsFile.h"
#include "ShellServices.h"
#include "WordAssign.h"
#include "World.h"
#include "WorldSums.h"
#include "WorldUtil.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <utility>

const char* const kSaveGameFilter = "Valdrimore Save Data Files (*.vsv)|*.vsv||";

namespace SaveGameText {
const char* const kCannotOpen = "セーブデータのファイルが開けません";
const char* const kNotASave = "このファイルはセーブデータではありません";
const char* const kOtherEdition = "このセーブデータは別の版のものなので読み込めません";
const char* const kTooOld = "このセーブデータは古すぎるため読み込めません";
const char* const kVersion110 = "バージョン1.10のセーブデータは読み込めません";
const char* const kTooNew = "このセーブデータは新しいバージョンのものなので読み込めません";
const char* const kCutShort = "セーブデータが途中で切れているため読み込めません";
const char* const kDamaged = "セーブデータが壊れているため読み込めません（%s）";
const char* const kWriteFailed = "セーブデータを書き込めませんでした";
const char* const kViewOnlyWhileWatching =
    "観戦モードで開始した場合は、閲覧専用形式でセーブできません";
const char* const kViewOnlyConfirm =
    "閲覧専用形式でセーブを行います\nこの形式のデータをロードした場合は、ゲーム状況の閲覧のみが可能"
    "で、プレイの続行はできませんのでご注意ください";
}  // namespace SaveGameText

using namespace RecordImage;

namespace {

constexpr int kHeaderSize = 32;
constexpr int kPrefixLength = 13;
const char kPrefix[] = "VALDRIMORE PR";
const char kOtherPrefix[] = "VALDRIMORE LT";

constexpr int kOldPartnerSize = COldTradingPartner::Image::Size;
constexpr int kOldEventTail = 6;   // the period the old event form lacks
constexpr int kShiroInitOldSize = 112;

int ShiroTypeImageSize(int version)
{
    return version >= 110 ? SHIRO_TYPE::Image::Size
                          : version >= 102 ? SHIRO_TYPE::OLD_SIZE_2 : SHIRO_TYPE::OLD_SIZE_1;
}

// A table of count records of size bytes each, written only when not empty,
// through one reused piece of memory.
template <class Image>
void WriteTable(CArchive& ar, int count, int size, Image image)
{
    if (count <= 0)
        return;
    constexpr size_t kPiece = 1 << 16;
    const int perPiece = std::max(1, static_cast<int>(kPiece / static_cast<size_t>(size)));
    std::vector<BYTE> buffer(static_cast<size_t>(std::min(count, perPiece)) * static_cast<size_t>(size));
    for (int first = 0; first < count; first += perPiece) {
        const int n = std::min(perPiece, count - first);
        for (int i = 0; i < n; ++i)
            image(first + i, &buffer[static_cast<size_t>(i) * static_cast<size_t>(size)]);
        ar.Write(buffer.data(), static_cast<UINT>(n * size));
    }
}

// The routes in the form before 1.13: per route its rectangle in two
// entries, its waypoints, one entry with a negative first value. oldStart
// maps each route's first waypoint in the current table to the index of its
// first entry in the old one.
std::vector<ROUTE_POINT> OldRouteForm(std::map<int, int>& oldStart)
{
    std::vector<ROUTE_POINT> old;
    int i = 1;
    while (i < g_routePointCount) {
        const int header = g_routePoints[i - 1].y;
        RECT rect = {};
        if (header >= 0 && header < static_cast<int>(g_routeRects.size()))
            rect = g_routeRects[static_cast<size_t>(header)];
        oldStart[i] = static_cast<int>(old.size());
        old.push_back({static_cast<int>(rect.left), static_cast<int>(rect.top)});
        old.push_back({static_cast<int>(rect.right), static_cast<int>(rect.bottom)});
        int j = i;
        while (j < g_routePointCount && g_routePoints[j].x >= 0)
            old.push_back(g_routePoints[j++]);
        old.push_back({-1, -1});
        i = j + 1;
    }
    return old;
}

void WriteOldEvent(CArchive& ar, CScenarioEvent& event)
{
    CMemFile file;
    {
        CArchive temp(&file, CArchive::store);
        event.Serialize(temp);
        temp.Close();
    }
    ar.Write(file.GetBufferPtr(), static_cast<UINT>(file.GetLength() - kOldEventTail));
}

void WriteOldPartner(BYTE* image, const CTradingPartner& p)
{
    using I = COldTradingPartner::Image;
    std::memset(image, 0, kOldPartnerSize);
    PutBytes(image, I::Name, p.name, sizeof p.name);
    PutBytes(image, I::Shinmitsudo, p.shinmitsudo, sizeof p.shinmitsudo);
    for (int k = 0; k < TRADING_PARTNER_KUNI; ++k)
        PutS32(image, I::Uriage + 4 * k, p.uriage[k]);
    PutBytes(image, I::ShoyouGessuu, p.shoyouGessuu, sizeof p.shoyouGessuu);
    PutBytes(image, I::KouekiKahi, p.kouekiKahi, COldTradingPartner::KouekiKahiCount);
}

void WriteRows(CArchive& ar, int v, CFile& file, size_t* tailOffset)
{
    CScrambleArchive sc(ar);
    char header[kHeaderSize] = {};
    std::snprintf(header, sizeof header, "%s %d.%02d", kPrefix, v / 100, v % 100);
    ar.Write(header, kHeaderSize);
    GetMapCtrl().Serialize(ar);
    for (COLORREF c : g_colorPallet)
        ar << static_cast<unsigned int>(c);
    sc.Write(g_labelCount);
    WriteTable(ar, g_labelCount, LABEL_INFO::Image::Size,
               [](int i, BYTE* p) { g_labels[i].WriteImage(p); });
    sc.Write(g_scenarioEventCount);
    for (int i = 0; i < g_scenarioEventCount; ++i) {
        if (v >= 110)
            g_scenarioEvents[i].Serialize(ar);
        else
            WriteOldEvent(ar, g_scenarioEvents[i]);
    }
    ar << g_fullDelegation;
    ar << g_title << g_endingText;
    ar << g_language;
    sc.Write(g_heiUnit);
    sc.Write(g_shiroDotSize);
    if (v >= 112)
        sc.Write(0);
    if (v >= 115)
        sc.Write(0);
    sc.Write((g_spectator ? 1 : 0) | (g_viewOnly ? 2 : 0));
    WriteTable(ar, KUNI_MAX, KUNI_AREA::IMAGE_SIZE,
               [](int i, BYTE* p) { g_kuniArea[i].WriteImage(p); });
    WriteTable(ar, 1, MAIN_MAP_RECT::IMAGE_SIZE,
               [](int, BYTE* p) { g_mainMapRect.WriteImage(p); });
    for (int value : {g_daimyouInitCount, g_daimyouCount, g_startYear, g_startMonth, g_year,
                      g_month, g_bushouInitCount, g_shiroTypeCount, g_shiroCount, g_bushouCount,
                      g_mitoujouCount, g_tradingPartnerCount})
        sc.Write(value);
    ar << g_shiroHyourouMax << g_distanceLimit / 10;
    ar << g_tekiJouTsuuka;
    ar << g_uchijiniKakuritsu << g_seppukuKakuritsu;
    ar << g_bushouHojuu;
    ar << g_rengouCount << g_teppouKounyuuCount << g_kishuu;
    ar << g_keiryaku;
    ar << g_juuzokuJoukenHosei << g_shinjuuJoukenHosei << g_dokuritsuJoukenHosei
       << g_mainMapMinimumWidth << g_kouekisenPrice << g_gunsenPrice;
    WriteTable(ar, g_kuniCount, TEPPOU_SEISAN::Image::Size,
               [](int i, BYTE* p) { g_teppouSeisan[i].WriteImage(p); });
    WriteTable(ar, g_teppouKounyuuCount, TEPPOU_KOUNYUU::Image::Size,
               [](int i, BYTE* p) { g_teppouKounyuu[i].WriteImage(p); });
    for (double d : g_teppouCost)
        ar << d;
    for (double d : g_teppouSoubiRitsu)
        ar << d;
    ar.Write(g_teppouKouka, sizeof g_teppouKouka);
    WriteTable(ar, g_daimyouInitCount, DAIMYOU_INIT::Image::Size,
               [](int i, BYTE* p) { g_daimyouInit[i].WriteImage(p); });
    const int typeSize = ShiroTypeImageSize(v);
    WriteTable(ar, g_shiroTypeCount, typeSize, [typeSize](int i, BYTE* p) {
        BYTE image[SHIRO_TYPE::Image::Size];
        g_shiroTypes[i].WriteImage(image);
        std::memcpy(p, image, static_cast<size_t>(typeSize));
    });

    std::map<int, int> oldStart;
    std::vector<ROUTE_POINT> oldRoutes;
    if (v < 113)
        oldRoutes = OldRouteForm(oldStart);
    const int initSize = v >= 114 ? SHIRO_INIT::Image::Size : kShiroInitOldSize;
    WriteTable(ar, g_shiroCount, initSize, [&](int i, BYTE* p) {
        BYTE image[SHIRO_INIT::Image::Size];
        g_shiroInit[i].WriteImage(image);
        if (v < 113) {
            for (int r = 0; r < SHIRO_ROUTE_SLOTS; ++r) {
                const int g = GetS16(image, SHIRO_INIT::Image::RouteGeometry + 2 * r);
                const auto found = oldStart.find(g);
                if (g != -1 && g != -2 && found != oldStart.end())
                    PutU16(image, SHIRO_INIT::Image::RouteGeometry + 2 * r, found->second);
            }
        }
        if (v >= 114) {
            std::memcpy(p, image, SHIRO_INIT::Image::Size);
        } else {
            std::memcpy(p, image, kShiroInitOldSize - 1);
            p[kShiroInitOldSize - 1] = static_cast<BYTE>(g_shiroInit[i].shiroType);
        }
    });
    WriteTable(ar, g_bushouCount, CBushou::Image::Size,
               [](int i, BYTE* p) { g_bushou[i].WriteImage(p); });
    WriteTable(ar, g_shiroCount, CShiro::Image::Size,
               [](int i, BYTE* p) { g_shiro[i].WriteImage(p); });
    WriteTable(ar, g_mitoujouCount, CBushou::Image::Size,
               [](int i, BYTE* p) { g_mitoujouBushou[i].WriteImage(p); });
    WriteTable(ar, g_shiroCount, CShiro::Image::Size,
               [](int i, BYTE* p) { g_shiroSnapshot[i].WriteImage(p); });
    for (int i = 0; i < g_tradingPartnerCount; ++i) {
        if (v >= 110) {
            g_tradingPartners[i].Save(ar, g_daimyouInitCount, g_kuniCount, g_shiroCount);
        } else {
            BYTE image[kOldPartnerSize];
            WriteOldPartner(image, g_tradingPartners[i]);
            ar.Write(image, kOldPartnerSize);
        }
    }
    WriteTable(ar, g_rengouCount, CRengou::Image::Size,
               [](int i, BYTE* p) { g_rengou[i].WriteImage(p); });
    g_gunsenTable.Save(ar);
    WriteTable(ar, g_bushouInitCount, BUSHOU_INIT::Image::Size,
               [](int i, BYTE* p) { g_bushouInit[i].WriteImage(p); });
    if (v >= 113) {
        ar << g_routePointCount;
        WriteTable(ar, g_routePointCount, ROUTE_POINT::IMAGE_SIZE,
                   [](int i, BYTE* p) { g_routePoints[i].WriteImage(p); });
        ar << static_cast<int>(g_routeRects.size());
        WriteTable(ar, static_cast<int>(g_routeRects.size()), ROUTE_RECT_IMAGE_SIZE,
                   [](int i, BYTE* p) { WriteRouteRectImage(p, g_routeRects[static_cast<size_t>(i)]); });
    } else {
        ar << static_cast<int>(oldRoutes.size());
        WriteTable(ar, static_cast<int>(oldRoutes.size()), ROUTE_POINT::IMAGE_SIZE,
                   [&](int i, BYTE* p) { oldRoutes[static_cast<size_t>(i)].WriteImage(p); });
    }
    WriteTable(ar, g_daimyouInitCount, CDaimyou::Image::Size,
               [](int i, BYTE* p) { g_daimyou[i].WriteImage(p); });
    WriteTable(ar, GUNDAN_MAX, CGundan::Image::Size,
               [](int i, BYTE* p) { g_gundan[i].WriteImage(p); });
    sc.Write(g_phase);
    sc.Write(g_playerDaimyou);
    ar << g_choubeiKibaLimit << g_choubeiAshigaruLimit << g_choubeiKibaLeft << g_choubeiAshigaruLeft;
    WriteTable(ar, DAIMYOU_MAX, 4, [](int i, BYTE* p) { PutS32(p, 0, g_daimyouOrder[i]); });
    ar.Write(g_negotiatedThisTurn, sizeof g_negotiatedThisTurn);
    ar << g_allegianceChangedThisTurn;
    ar << g_orderPosition;
    ar.Write(g_weather, sizeof g_weather);
    ar << g_savedSpareWord;
    ar << static_cast<int>(g_scenarioMessages.GetSize());
    for (INT_PTR i = 0; i < g_scenarioMessages.GetSize(); ++i)
        ar << g_scenarioMessages[i];

    // The optional tail.
    if (tailOffset) {
        ar.Flush();
        *tailOffset = static_cast<size_t>(file.GetPosition());
    }
    for (int s = 0; s < WORD_ASSIGN_COUNT; ++s)
        if (!(g_wordAssign[s] == g_defaultWordAssign[s].word))
            ar << s << g_wordAssign[s];
    ar << -1;
    g_endingImage.Serialize(ar);
    ar << g_mainMapMinimumWidth;
    for (int c : g_roadCost)
        ar << c;
    ar << g_viewDaimyou;
    for (int id : g_pictureIds)
        ar << id;
    ar << g_shiroOffset[0] << g_shiroOffset[1] << g_shiroNameOffset << g_daimyouNameOffset;
    const int events = std::min(g_conditionalEventCount, static_cast<int>(g_conditionalEvents.size()));
    ar << events;
    for (int i = 0; i < events; ++i)
        g_conditionalEvents[static_cast<size_t>(i)]->Serialize(ar);
    g_scriptVariables.Serialize(ar);
    g_idDictionary.Serialize(ar);
    if (v >= 114)
        ar << g_bgmNormal << g_bgmBattle;
}

// ---------------------------------------------------------------------------
// Reading

// A value outside what the game can hold: the file is refused.
struct SaveDamage {
    const char* what;
};

void Check(bool ok, const char* what)
{
    if (!ok)
        throw SaveDamage{what};
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Everything a saved game holds, read before anything of the running game
// changes.
struct SavedWorld {
    std::unique_ptr<ZoDulMap::CCtrlDulMap> map;
    COLORREF colorPallet[COLOR_PALLET_MAX] = {};
    std::vector<LABEL_INFO> labels;
    std::vector<CScenarioEvent> events;
    BYTE fullDelegation = 0;
    CString title, endingText;
    short language = 0;
    int heiUnit = 0, shiroDotSize = 0;
    BYTE spectator = 0, viewOnly = 0;
    KUNI_AREA kuniArea[KUNI_MAX];
    MAIN_MAP_RECT mainMapRect;
    int daimyouInitCount = 0, daimyouCount = 0, startYear = 0, startMonth = 0, year = 0, month = 0,
        bushouInitCount = 0, shiroTypeCount = 0, shiroCount = 0, bushouCount = 0,
        mitoujouCount = 0, tradingPartnerCount = 0;
    int shiroHyourouMax = 0, distanceLimit = 0;
    BYTE tekiJouTsuuka = 0;
    int uchijini = 0, seppuku = 0;
    BYTE bushouHojuu = 0;
    int rengouCount = 0, kounyuuCount = 0, kishuu = 0;
    BYTE keiryaku = 0;
    int juuzoku = 0, shinjuu = 0, dokuritsu = 0, mainMapMinimumWidth = 0, kouekisenPrice = 0,
        gunsenPrice = 0;
    int kuniCount = 0, regionCount = 0;
    std::vector<TEPPOU_SEISAN> seisan;
    std::vector<TEPPOU_KOUNYUU> kounyuu;
    double teppouCost[4] = {}, teppouSoubiRitsu[4] = {};
    BYTE teppouKouka[4] = {};
    std::vector<DAIMYOU_INIT> daimyouInit;
    std::vector<SHIRO_TYPE> shiroTypes;
    std::vector<SHIRO_INIT> shiroInit;
    std::vector<CBushou> bushou, mitoujou;
    std::vector<CShiro> shiro, snapshot;
    std::vector<CTradingPartner> partners;
    std::vector<CRengou> rengou;
    std::unique_ptr<CGunsenTable> gunsen;   // made when its row is reached
    std::vector<BUSHOU_INIT> bushouInit;
    std::vector<ROUTE_POINT> routePoints;
    std::vector<RECT> routeRects;
    std::vector<CDaimyou> daimyou;
    CGundan gundan[GUNDAN_MAX];
    int phase = 0, playerDaimyou = -1;
    int choubei[4] = {};
    int order[DAIMYOU_MAX] = {};
    BYTE negotiated[DAIMYOU_MAX] = {};
    BYTE allegianceChanged = 0;
    int orderPosition = 0;
    BYTE weather[KUNI_MAX] = {};
    int spareWord = 0;
    std::vector<CString> messages;
    // The optional tail, at its defaults until read.
    std::vector<std::pair<int, CString>> words;
    CEmbeddedFile endingImage;
    int roadCost[4] = {20, 30, 50, 10};
    int viewDaimyou = -1;
    int pictureIds[PICTURE_ID_COUNT];
    int shiroOffset[2] = {}, shiroNameOffset = 0, daimyouNameOffset = 0;
    std::vector<std::unique_ptr<CConditionalEvent>> conditionalEvents;
    CScriptVariables scriptVariables;
    CIdDictionary idDictionary;
    CString bgmNormal, bgmBattle;
};

class CSaveReader {
public:
    CSaveReader(CArchive& ar, SavedWorld& st, int version, size_t fileSize)
        : m_ar(ar), m_sc(ar), m_st(st), m_v(version), m_fileSize(fileSize) {}

    void ReadBody();   // rows 2 to 49
    void ReadTail();   // rows 50 to 58, each applied only when read whole

private:
    int Int()
    {
        int v = 0;
        m_ar >> v;
        return v;
    }
    BYTE Byte()
    {
        BYTE v = 0;
        m_ar >> v;
        return v;
    }
    // count records of size bytes; the count was checked against its table.
    std::vector<BYTE>& Raw(int count, int size)
    {
        const size_t n = static_cast<size_t>(count) * static_cast<size_t>(size);
        Check(n <= m_fileSize, "データの大きさ");
        m_raw.resize(n);
        if (n > 0 && m_ar.Read(m_raw.data(), static_cast<UINT>(n)) != n)
            throw CArchiveException(CArchiveException::endOfFile);
        return m_raw;
    }
    template <class T, class Read>
    void Table(std::vector<T>& table, int count, int size, Read read)
    {
        const std::vector<BYTE>& raw = Raw(count, size);
        table.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            read(table[static_cast<size_t>(i)], &raw[static_cast<size_t>(i) * static_cast<size_t>(size)]);
    }
    void Routes();
    void OldRoutes();

    CArchive& m_ar;
    CScrambleArchive m_sc;
    SavedWorld& m_st;
    int m_v;
    size_t m_fileSize;
    std::vector<BYTE> m_raw;
};

// The map object that a load reads into: the one the last load replaced,
// emptied and kept, so that a load does not build a map object (several MB
// of fixed tables) every time.
std::unique_ptr<ZoDulMap::CCtrlDulMap>& SpareMap()
{
    static std::unique_ptr<ZoDulMap::CCtrlDulMap> spare;
    return spare;
}

// The staged game of the last load, its tables emptied: the next load reads
// into their room (tens of MB at the tables' capacities) instead of fresh
// memory that has to be mapped in page by page.
std::unique_ptr<SavedWorld>& SpareWorld()
{
    static std::unique_ptr<SavedWorld> spare;
    return spare;
}

// Hands the room of the spare's tables to a fresh staged game; every table
// starts empty, as in a new SavedWorld.
void TakeSpareRoom(SavedWorld& st)
{
    std::unique_ptr<SavedWorld> spare = std::move(SpareWorld());
    if (!spare)
        return;
    auto take = [](auto& to, auto& from) {
        to.swap(from);
        to.clear();
    };
    take(st.labels, spare->labels);
    take(st.seisan, spare->seisan);
    take(st.kounyuu, spare->kounyuu);
    take(st.daimyouInit, spare->daimyouInit);
    take(st.shiroTypes, spare->shiroTypes);
    take(st.shiroInit, spare->shiroInit);
    take(st.bushou, spare->bushou);
    take(st.mitoujou, spare->mitoujou);
    take(st.shiro, spare->shiro);
    take(st.snapshot, spare->snapshot);
    take(st.partners, spare->partners);
    take(st.rengou, spare->rengou);
    take(st.bushouInit, spare->bushouInit);
    take(st.routePoints, spare->routePoints);
    take(st.routeRects, spare->routeRects);
    take(st.daimyou, spare->daimyou);
}

void CSaveReader::ReadBody()
{
    SavedWorld& st = m_st;
    st.map = std::move(SpareMap());
    if (!st.map)
        st.map.reset(new ZoDulMap::CCtrlDulMap);
    // A damaged map is reported as the saved game's damage, through the
    // game's interface; the map library's own box stays closed meanwhile.
    struct QuietMapLibrary {
        Zo3dMap::MessageSink previous = Zo3dMap::SetMessageSink([](const char*) {});
        ~QuietMapLibrary() { Zo3dMap::SetMessageSink(previous); }
    };
    bool mapRead;
    {
        QuietMapLibrary quiet;
        mapRead = st.map->Serialize(m_ar);
    }
    Check(mapRead, "地図");
    st.map->TextureSetup();
    st.kuniCount = st.map->m_KuniCount;
    st.regionCount = st.map->m_RegionCount;
    Check(InRange(st.kuniCount, 0, KUNI_MAX), "国数");

    for (COLORREF& c : st.colorPallet) {
        unsigned int v = 0;
        m_ar >> v;
        c = v;
    }
    const int labelCount = m_sc.Read();
    Check(InRange(labelCount, 0, LABEL_MAX), "ラベル数");
    Table(st.labels, labelCount, LABEL_INFO::Image::Size,
          [](LABEL_INFO& l, const BYTE* p) { l.ReadImage(p); });
    const int eventCount = m_sc.Read();
    Check(InRange(eventCount, 0, SCENARIO_EVENT_MAX), "イベント数");
    st.events.resize(static_cast<size_t>(eventCount));
    for (CScenarioEvent& e : st.events) {
        if (m_v >= 110)
            e.Serialize(m_ar);
        else
            e.LoadOld(m_ar);
    }
    st.fullDelegation = Byte();
    m_ar >> st.title >> st.endingText;
    m_ar >> st.language;
    st.heiUnit = m_sc.Read();
    Check(st.heiUnit == 1 || st.heiUnit == 10, "HeiUnit");
    st.shiroDotSize = m_sc.Read();
    if (m_v >= 112)
        m_sc.Read();
    if (m_v >= 115)
        m_sc.Read();
    const int flags = m_sc.Read();
    st.spectator = (flags & 1) ? 1 : 0;
    st.viewOnly = (flags & 2) ? 1 : 0;
    {
        const std::vector<BYTE>& raw = Raw(KUNI_MAX, KUNI_AREA::IMAGE_SIZE);
        for (int k = 0; k < KUNI_MAX; ++k)
            st.kuniArea[k].ReadImage(&raw[static_cast<size_t>(k) * KUNI_AREA::IMAGE_SIZE]);
        st.mainMapRect.ReadImage(Raw(1, MAIN_MAP_RECT::IMAGE_SIZE).data());
    }
    int* counts[] = {&st.daimyouInitCount, &st.daimyouCount, &st.startYear, &st.startMonth,
                     &st.year, &st.month, &st.bushouInitCount, &st.shiroTypeCount,
                     &st.shiroCount, &st.bushouCount, &st.mitoujouCount, &st.tradingPartnerCount};
    for (int* c : counts)
        *c = m_sc.Read();
    Check(InRange(st.daimyouInitCount, 0, DAIMYOU_MAX), "大名家数");
    Check(InRange(st.daimyouCount, 0, st.daimyouInitCount), "大名家数");
    Check(InRange(st.month, 1, 12), "月");
    Check(InRange(st.bushouInitCount, 0, BUSHOU_INIT_MAX), "武将数");
    Check(InRange(st.shiroTypeCount, 0, SHIRO_TYPE_MAX), "城タイプ数");
    Check(InRange(st.shiroCount, 0, SHIRO_MAX), "城数");
    Check(InRange(st.bushouCount, 0, BUSHOU_MAX), "武将数");
    Check(InRange(st.mitoujouCount, 0, BUSHOU_MAX), "未登場武将数");
    Check(InRange(st.tradingPartnerCount, 0, TRADING_PARTNER_MAX), "交易相手数");

    st.shiroHyourouMax = Int();
    const int distance = Int();
    Check(distance > 0 && distance <= INT32_MAX / 10, "DistanceLimit");
    st.distanceLimit = distance * 10;
    st.tekiJouTsuuka = Byte();
    st.uchijini = Int();
    st.seppuku = Int();
    st.bushouHojuu = Byte();
    st.rengouCount = Int();
    st.kounyuuCount = Int();
    st.kishuu = Int();
    Check(InRange(st.rengouCount, 0, RENGOU_MAX), "連合数");
    Check(InRange(st.kounyuuCount, 0, TEPPOU_KOUNYUU_MAX), "鉄砲購入地数");
    st.keiryaku = Byte();
    st.juuzoku = Int();
    st.shinjuu = Int();
    st.dokuritsu = Int();
    st.mainMapMinimumWidth = Int();
    st.kouekisenPrice = Int();
    st.gunsenPrice = Int();

    Table(st.seisan, st.kuniCount, TEPPOU_SEISAN::Image::Size,
          [](TEPPOU_SEISAN& t, const BYTE* p) { t.ReadImage(p); });
    Table(st.kounyuu, st.kounyuuCount, TEPPOU_KOUNYUU::Image::Size,
          [](TEPPOU_KOUNYUU& t, const BYTE* p) { t.ReadImage(p); });
    for (double& d : st.teppouCost)
        m_ar >> d;
    for (double& d : st.teppouSoubiRitsu)
        m_ar >> d;
    std::memcpy(st.teppouKouka, Raw(1, 4).data(), 4);
    Table(st.daimyouInit, st.daimyouInitCount, DAIMYOU_INIT::Image::Size,
          [](DAIMYOU_INIT& d, const BYTE* p) { d.ReadImage(p); });
    const int typeSize = ShiroTypeImageSize(m_v);
    Table(st.shiroTypes, st.shiroTypeCount, typeSize, [typeSize](SHIRO_TYPE& t, const BYTE* p) {
        if (typeSize == SHIRO_TYPE::Image::Size)
            t.ReadImage(p);
        else
            t.ReadOldImage(p, typeSize);
    });
    if (m_v >= 114) {
        Table(st.shiroInit, st.shiroCount, SHIRO_INIT::Image::Size,
              [](SHIRO_INIT& s, const BYTE* p) { s.ReadImage(p); });
    } else {
        Table(st.shiroInit, st.shiroCount, kShiroInitOldSize, [](SHIRO_INIT& s, const BYTE* p) {
            BYTE image[SHIRO_INIT::Image::Size] = {};
            std::memcpy(image, p, kShiroInitOldSize - 1);
            PutU16(image, SHIRO_INIT::Image::ShiroType,
                   static_cast<signed char>(p[kShiroInitOldSize - 1]));
            s.ReadImage(image);
        });
    }
    const auto readBushou = [](CBushou& b, const BYTE* p) { b.ReadImage(p); };
    const auto readShiro = [](CShiro& s, const BYTE* p) { s.ReadImage(p); };
    Table(st.bushou, st.bushouCount, CBushou::Image::Size, readBushou);
    Table(st.shiro, st.shiroCount, CShiro::Image::Size, readShiro);
    Table(st.mitoujou, st.mitoujouCount, CBushou::Image::Size, readBushou);
    Table(st.snapshot, st.shiroCount, CShiro::Image::Size, readShiro);

    // Partners: the fields beyond the stored counts keep the running game's
    // values, as the old form's unstored bytes do.
    st.partners.assign(g_tradingPartners, g_tradingPartners + st.tradingPartnerCount);
    for (CTradingPartner& p : st.partners) {
        if (m_v >= 110) {
            Check(p.Load(m_ar, st.daimyouInitCount, st.kuniCount, st.shiroCount), "交易相手");
        } else {
            std::unique_ptr<COldTradingPartner> old(new COldTradingPartner);
            old->ReadImage(Raw(1, kOldPartnerSize).data());
            old->CopyTo(p);
        }
    }
    Table(st.rengou, st.rengouCount, CRengou::Image::Size,
          [](CRengou& r, const BYTE* p) { r.ReadImage(p); });
    st.gunsen.reset(new CGunsenTable);
    Check(st.gunsen->Load(m_ar), "軍船");
    Table(st.bushouInit, st.bushouInitCount, BUSHOU_INIT::Image::Size,
          [](BUSHOU_INIT& b, const BYTE* p) { b.ReadImage(p); });
    if (m_v >= 113)
        Routes();
    else
        OldRoutes();

    // The stored clans; the slots after them are reset when the game is
    // taken over.
    st.daimyou.resize(static_cast<size_t>(st.daimyouInitCount));
    {
        const std::vector<BYTE>& raw = Raw(st.daimyouInitCount, CDaimyou::Image::Size);
        for (int i = 0; i < st.daimyouInitCount; ++i)
            st.daimyou[static_cast<size_t>(i)].ReadImage(&raw[static_cast<size_t>(i) * CDaimyou::Image::Size]);
        const std::vector<BYTE>& corps = Raw(GUNDAN_MAX, CGundan::Image::Size);
        for (int i = 0; i < GUNDAN_MAX; ++i)
            st.gundan[i].ReadImage(&corps[static_cast<size_t>(i) * CGundan::Image::Size]);
    }
    st.phase = m_sc.Read();
    st.playerDaimyou = m_sc.Read();
    for (int& c : st.choubei)
        c = Int();
    {
        const std::vector<BYTE>& raw = Raw(DAIMYOU_MAX, 4);
        for (int i = 0; i < DAIMYOU_MAX; ++i)
            st.order[i] = GetS32(raw.data(), 4 * i);
    }
    std::memcpy(st.negotiated, Raw(DAIMYOU_MAX, 1).data(), DAIMYOU_MAX);
    st.allegianceChanged = Byte();
    st.orderPosition = Int();
    std::memcpy(st.weather, Raw(KUNI_MAX, 1).data(), KUNI_MAX);
    st.spareWord = Int();
    const int messages = Int();
    // Records refer to the texts by 16-bit index, and every text takes at
    // least its length byte.
    Check(InRange(messages, 0, 32767) && static_cast<size_t>(messages) <= m_fileSize, "テキスト数");
    st.messages.resize(static_cast<size_t>(messages));
    for (CString& m : st.messages)
        m_ar >> m;
}

void CSaveReader::Routes()
{
    const int count = Int();
    Check(InRange(count, 0, ROUTE_POINT_MAX), "経路点数");
    Table(m_st.routePoints, count, ROUTE_POINT::IMAGE_SIZE,
          [](ROUTE_POINT& r, const BYTE* p) { r.ReadImage(p); });
    const int rects = Int();
    Check(InRange(rects, 0, ROUTE_POINT_MAX), "経路数");
    Table(m_st.routeRects, rects, ROUTE_RECT_IMAGE_SIZE,
          [](RECT& r, const BYTE* p) { ReadRouteRectImage(p, r); });
}

void CSaveReader::OldRoutes()
{
    const int count = Int();
    Check(InRange(count, 0, ROUTE_POINT_MAX), "経路点数");
    std::vector<ROUTE_POINT> old;
    Table(old, count, ROUTE_POINT::IMAGE_SIZE, [](ROUTE_POINT& r, const BYTE* p) { r.ReadImage(p); });
    std::vector<ROUTE_POINT>& points = m_st.routePoints;
    std::vector<RECT>& rects = m_st.routeRects;
    points.assign(1, ROUTE_POINT{-1, -1});
    rects.clear();
    std::map<int, int> newStart;
    int i = 0;
    while (i < count) {
        Check(i + 1 < count, "経路");
        RECT rect = {old[static_cast<size_t>(i)].x, old[static_cast<size_t>(i)].y,
                     old[static_cast<size_t>(i) + 1].x, old[static_cast<size_t>(i) + 1].y};
        int j = i + 2;
        while (j < count && old[static_cast<size_t>(j)].x >= 0)
            ++j;
        Check(j < count, "経路");
        const int first = static_cast<int>(points.size());
        Check(first + (j - i - 2) + 1 <= ROUTE_POINT_MAX, "経路点数");
        points.back().y = static_cast<int>(rects.size());
        rects.push_back(rect);
        points.insert(points.end(), old.begin() + i + 2, old.begin() + j);
        points.push_back({-1, -1});
        newStart[i] = first;
        i = j + 1;
    }
    for (SHIRO_INIT& s : m_st.shiroInit) {
        for (int r = 0; r < SHIRO_ROUTE_SLOTS && s.route[r] != -1; ++r) {
            short& g = s.routeGeometry[r];
            if (g == -1 || g == -2)
                continue;
            const auto found = newStart.find(g);
            Check(found != newStart.end(), "経路形状");
            g = static_cast<short>(found->second);
        }
    }
}

void CSaveReader::ReadTail()
{
    SavedWorld& st = m_st;
    // Row 50: changed terms.
    {
        std::vector<std::pair<int, CString>> words;
        for (;;) {
            const int slot = Int();
            if (slot == -1)
                break;
            Check(InRange(slot, 0, WORD_ASSIGN_COUNT - 1) && words.size() < WORD_ASSIGN_COUNT, "用語");
            CString word;
            m_ar >> word;
            words.emplace_back(slot, word);
        }
        st.words.swap(words);
    }
    {
        CEmbeddedFile image;
        image.Serialize(m_ar);
        st.endingImage.Swap(image);
    }
    {
        int values[6];
        for (int& v : values)
            v = Int();
        st.mainMapMinimumWidth = values[0];
        std::memcpy(st.roadCost, values + 1, sizeof st.roadCost);
        st.viewDaimyou = values[5];
        if (st.fullDelegation == 0)
            st.viewDaimyou = st.playerDaimyou;
    }
    {
        int ids[PICTURE_ID_COUNT];
        for (int& id : ids)
            id = Int();
        std::memcpy(st.pictureIds, ids, sizeof ids);
    }
    {
        int values[4];
        for (int& v : values)
            v = Int();
        st.shiroOffset[0] = values[0];
        st.shiroOffset[1] = values[1];
        st.shiroNameOffset = values[2];
        st.daimyouNameOffset = values[3];
    }
    {
        const int count = Int();
        Check(InRange(count, 0, CONDITIONAL_EVENT_MAX), "条件イベント数");
        std::vector<std::unique_ptr<CConditionalEvent>> events;
        for (int i = 0; i < count; ++i) {
            events.emplace_back(new CConditionalEvent);
            events.back()->Serialize(m_ar);
        }
        st.conditionalEvents.swap(events);
    }
    {
        CScriptVariables variables;
        variables.Serialize(m_ar);
        st.scriptVariables.m_variables.swap(variables.m_variables);
        st.scriptVariables.m_arrays.swap(variables.m_arrays);
    }
    {
        CIdDictionary dictionary;
        dictionary.Serialize(m_ar);
        st.idDictionary.Swap(dictionary);
    }
    if (m_v >= 114) {
        CString normal, battle;
        m_ar >> normal >> battle;
        st.bgmNormal = normal;
        st.bgmBattle = battle;
    }
}

// The checks of everything read that indexes a table.
void CheckWorld(const SavedWorld& st)
{
    const int clans = st.daimyouInitCount;
    const auto clan = [clans](int c) { return InRange(c, -1, clans - 1); };
    Check(InRange(st.phase, PHASE_EVENT, PHASE_NORMAL), "フェイズ");
    Check(clan(st.playerDaimyou), "プレイヤーの大名家");
    Check(clan(st.viewDaimyou), "視点の大名家");
    // The order holds the acting clans; the places after them (the watcher
    // slot's) are empty (-1).
    bool emptyPlace = false;
    for (int i = 0; i < st.daimyouCount; ++i) {
        emptyPlace = emptyPlace || st.order[i] == -1;
        Check(emptyPlace ? st.order[i] == -1 : InRange(st.order[i], 0, clans - 1), "大名家の順番");
    }
    for (int i = 0; i < clans; ++i) {
        const CDaimyou& d = st.daimyou[static_cast<size_t>(i)];
        Check(InRange(d.type, DAIMYOU_INDEPENDENT, DAIMYOU_SHINJUU), "大名家の種別");
        Check(clan(d.shuka), "大名家の主家");
        Check(d.toushu < 0 ? d.toushu >= TOUSHU_NONE : d.toushu < st.bushouCount, "当主");
        for (int j = 0; j < clans; ++j)
            Check(RelationCode(d.relation[j]) <= REL_RENGOU_MEISHU, "大名家の関係");
    }
    for (const CGundan& g : st.gundan) {
        Check(clan(g.daimyou), "軍団の大名家");
        Check(InRange(g.gundanchou, -1, st.bushouCount - 1), "軍団長");
    }
    for (int i = 0; i < st.shiroCount; ++i) {
        const SHIRO_INIT& s = st.shiroInit[static_cast<size_t>(i)];
        Check(s.kuni < st.kuniCount, "城の国");
        Check(clan(s.daimyou), "城の大名家");
        Check(InRange(s.shiroType, 0, st.shiroTypeCount - 1), "城タイプ");
        for (int r = 0; r < SHIRO_ROUTE_SLOTS; ++r) {
            if (s.route[r] == -1)
                break;
            Check(r < SHIRO_ROUTE_MAX && InRange(s.route[r], 0, st.shiroCount - 1), "経路");
            Check(s.routeKind[r] <= ROUTE_SEA, "経路の種類");
            const int g = s.routeGeometry[r];
            if (g == -1 || g == -2)
                continue;
            // A drawn route: its first waypoint follows an entry that names
            // its rectangle.
            const int points = static_cast<int>(st.routePoints.size());
            Check(InRange(g, 1, points - 1), "経路形状");
            const ROUTE_POINT& header = st.routePoints[static_cast<size_t>(g) - 1];
            Check(header.x < 0 && InRange(header.y, 0, static_cast<int>(st.routeRects.size()) - 1),
                  "経路形状");
        }
        for (const CShiro* t : {&st.shiro[static_cast<size_t>(i)], &st.snapshot[static_cast<size_t>(i)]}) {
            Check(clan(t->daimyou) && clan(t->houiDaimyou) && clan(t->fuusaDaimyou) &&
                      clan(t->gunsenOrderDaimyou),
                  "城の大名家");
            Check(InRange(t->shireikan, -1, st.bushouCount - 1), "城の司令官");
            Check(InRange(t->gundan, -1, GUNDAN_MAX - 1), "城の軍団");
            Check(InRange(t->bushouCount, 0, SHIRO_BUSHOU_MAX) &&
                      InRange(t->houiBushouCount, 0, SHIRO_BUSHOU_MAX) &&
                      InRange(t->arrivalCount, 0, SHIRO_BUSHOU_MAX),
                  "城の武将数");
            // The lists may name generals removed since; the consistency
            // pass mends them, so only the table's capacity counts here.
            for (int b = 0; b < t->bushouCount; ++b)
                Check(InRange(t->bushouList[b], 0, BUSHOU_MAX - 1), "城の武将");
            for (int b = 0; b < t->houiBushouCount; ++b)
                Check(InRange(t->houiBushouList[b], 0, BUSHOU_MAX - 1), "城の武将");
            for (int b = 0; b < t->arrivalCount; ++b)
                Check(InRange(t->arrivalList[b], 0, BUSHOU_MAX - 1), "城の武将");
        }
    }
    // Generals off the map keep their scenario record's clan (with its flag
    // bit) until they appear, which checks it; only those on the map count.
    for (const CBushou& b : st.bushou) {
        Check(InRange(b.daimyou, BUSHOU_HELD, clans - 1) && clan(b.homeDaimyou) &&
                  clan(b.holderDaimyou),
              "武将の大名家");
        Check(InRange(b.gundan, -1, GUNDAN_MAX - 1), "武将の軍団");
    }
    for (const CRengou& r : st.rengou) {
        Check(clan(r.targetDaimyou) && InRange(r.memberCount, 0, RENGOU_MEMBER_MAX), "連合");
        for (int m = 0; m < r.memberCount; ++m)
            Check(InRange(r.members[m], 0, clans - 1), "連合");
    }
    for (int e = 0; e < st.gunsen->m_count; ++e) {
        const GUNSEN_ENTRY& g = st.gunsen->m_entries[e];
        Check(clan(g.daimyou) && InRange(g.shiro, 0, st.shiroCount - 1) &&
                  InRange(g.destination, -1, st.shiroCount - 1),
              "軍船");
    }
}

// Puts the staged game in place of the running one.
void TakeOver(SavedWorld& st, int version)
{
    ExchangeMapCtrl(st.map);
    g_kuniCount = st.kuniCount;
    g_regionCount = st.regionCount;
    std::memcpy(g_colorPallet, st.colorPallet, sizeof g_colorPallet);
    g_labelCount = static_cast<int>(st.labels.size());
    std::copy(st.labels.begin(), st.labels.end(), g_labels);
    g_scenarioEventCount = static_cast<int>(st.events.size());
    std::copy(st.events.begin(), st.events.end(), g_scenarioEvents);
    g_fullDelegation = st.fullDelegation;
    g_title = st.title;
    g_endingText = st.endingText;
    g_language = st.language;
    g_heiUnit = st.heiUnit;
    g_shiroDotSize = st.shiroDotSize;
    g_spectator = st.spectator;
    g_viewOnly = st.viewOnly;
    std::copy(st.kuniArea, st.kuniArea + KUNI_MAX, g_kuniArea);
    g_mainMapRect = st.mainMapRect;
    g_daimyouInitCount = st.daimyouInitCount;
    g_daimyouCount = st.daimyouCount;
    g_activeDaimyouCount = st.daimyouCount;
    for (int i = 0; i < st.daimyouCount; ++i)
        if (st.order[i] == -1) {
            g_activeDaimyouCount = i;
            break;
        }
    g_startYear = st.startYear;
    g_startMonth = st.startMonth;
    g_year = st.year;
    g_month = st.month;
    g_bushouInitCount = st.bushouInitCount;
    g_shiroTypeCount = st.shiroTypeCount;
    g_shiroCount = st.shiroCount;
    g_bushouCount = st.bushouCount;
    g_mitoujouCount = st.mitoujouCount;
    g_tradingPartnerCount = st.tradingPartnerCount;
    g_shiroHyourouMax = st.shiroHyourouMax;
    g_distanceLimit = st.distanceLimit;
    g_tekiJouTsuuka = st.tekiJouTsuuka;
    g_uchijiniKakuritsu = st.uchijini;
    g_seppukuKakuritsu = st.seppuku;
    g_bushouHojuu = st.bushouHojuu;
    g_rengouCount = st.rengouCount;
    g_teppouKounyuuCount = st.kounyuuCount;
    g_kishuu = st.kishuu;
    g_keiryaku = st.keiryaku;
    g_juuzokuJoukenHosei = st.juuzoku;
    g_shinjuuJoukenHosei = st.shinjuu;
    g_dokuritsuJoukenHosei = st.dokuritsu;
    g_kouekisenPrice = st.kouekisenPrice;
    g_gunsenPrice = st.gunsenPrice;
    std::copy(st.seisan.begin(), st.seisan.end(), g_teppouSeisan);
    std::copy(st.kounyuu.begin(), st.kounyuu.end(), g_teppouKounyuu);
    std::memcpy(g_teppouCost, st.teppouCost, sizeof g_teppouCost);
    std::memcpy(g_teppouSoubiRitsu, st.teppouSoubiRitsu, sizeof g_teppouSoubiRitsu);
    std::memcpy(g_teppouKouka, st.teppouKouka, sizeof g_teppouKouka);
    std::copy(st.daimyouInit.begin(), st.daimyouInit.end(), g_daimyouInit);
    std::copy(st.shiroTypes.begin(), st.shiroTypes.end(), g_shiroTypes);
    std::copy(st.shiroInit.begin(), st.shiroInit.end(), g_shiroInit);
    std::copy(st.bushou.begin(), st.bushou.end(), g_bushou);
    std::copy(st.shiro.begin(), st.shiro.end(), g_shiro);
    std::copy(st.mitoujou.begin(), st.mitoujou.end(), g_mitoujouBushou);
    std::copy(st.snapshot.begin(), st.snapshot.end(), g_shiroSnapshot);
    std::copy(st.partners.begin(), st.partners.end(), g_tradingPartners);
    std::copy(st.rengou.begin(), st.rengou.end(), g_rengou);
    g_gunsenTable.m_count = st.gunsen->m_count;
    std::copy(st.gunsen->m_entries, st.gunsen->m_entries + st.gunsen->m_count, g_gunsenTable.m_entries);
    std::copy(st.bushouInit.begin(), st.bushouInit.end(), g_bushouInit);
    g_routePointCount = static_cast<int>(st.routePoints.size());
    std::copy(st.routePoints.begin(), st.routePoints.end(), g_routePoints);
    g_routeRects.swap(st.routeRects);
    std::copy(st.daimyou.begin(), st.daimyou.end(), g_daimyou);
    for (int d = g_daimyouInitCount; d < DAIMYOU_MAX; ++d) {
        g_daimyou[d].toushu = TOUSHU_EXTINCT;
        g_daimyou[d].reserved8 = -1;
        std::memset(g_daimyou[d].name, 0, sizeof g_daimyou[d].name);
    }
    std::copy(st.gundan, st.gundan + GUNDAN_MAX, g_gundan);
    g_phase = st.phase;
    g_playerDaimyou = st.playerDaimyou;
    g_choubeiKibaLimit = st.choubei[0];
    g_choubeiAshigaruLimit = st.choubei[1];
    g_choubeiKibaLeft = st.choubei[2];
    g_choubeiAshigaruLeft = st.choubei[3];
    std::memcpy(g_daimyouOrder, st.order, sizeof g_daimyouOrder);
    std::memcpy(g_negotiatedThisTurn, st.negotiated, sizeof g_negotiatedThisTurn);
    g_allegianceChangedThisTurn = st.allegianceChanged;
    g_orderPosition = st.orderPosition;
    std::memcpy(g_weather, st.weather, sizeof g_weather);
    g_savedSpareWord = st.spareWord;
    g_scenarioMessages.RemoveAll();
    for (const CString& m : st.messages)
        g_scenarioMessages.Add(m);

    ResetWordAssign();
    for (const auto& w : st.words)
        g_wordAssign[w.first] = w.second;
    g_endingImage.Swap(st.endingImage);
    g_mainMapMinimumWidth = st.mainMapMinimumWidth;
    std::memcpy(g_roadCost, st.roadCost, sizeof g_roadCost);
    g_viewDaimyou = st.viewDaimyou;
    std::memcpy(g_pictureIds, st.pictureIds, sizeof g_pictureIds);
    std::memcpy(g_shiroOffset, st.shiroOffset, sizeof g_shiroOffset);
    g_shiroNameOffset = st.shiroNameOffset;
    g_daimyouNameOffset = st.daimyouNameOffset;
    g_conditionalEvents.swap(st.conditionalEvents);
    g_conditionalEventCount = static_cast<int>(g_conditionalEvents.size());
    g_scriptVariables.m_variables.swap(st.scriptVariables.m_variables);
    g_scriptVariables.m_arrays.swap(st.scriptVariables.m_arrays);
    g_idDictionary.Swap(st.idDictionary);
    g_bgmNormal = st.bgmNormal;
    g_bgmBattle = st.bgmBattle;

    ResetKuniViewCenters();
    // Saves before 1.10 kept the castle offsets in the header only.
    if (version < 110) {
        for (int t = 0; t < g_shiroTypeCount; ++t) {
            SHIRO_TYPE& type = g_shiroTypes[t];
            type.offset[SHIRO_TYPE::ICON_X] = static_cast<short>(g_shiroOffset[0]);
            type.offset[SHIRO_TYPE::ICON_Y] = static_cast<short>(g_shiroOffset[1]);
            type.offset[SHIRO_TYPE::NAME_Y] = static_cast<short>(g_shiroNameOffset);
            type.offset[SHIRO_TYPE::DAIMYOU_NAME_Y] = static_cast<short>(g_daimyouNameOffset);
        }
    }
}

void Notice(const char* text)
{
    GameUi().Notice(text);
}

// The version of a header, or a refusal text.
const char* HeaderVersion(const BYTE* header, int& version)
{
    if (std::memcmp(header, kOtherPrefix, kPrefixLength) == 0)
        return SaveGameText::kOtherEdition;
    if (std::memcmp(header, kPrefix, kPrefixLength) != 0)
        return SaveGameText::kNotASave;
    char text[kHeaderSize - kPrefixLength + 1] = {};
    std::memcpy(text, header + kPrefixLength, kHeaderSize - kPrefixLength);
    // The number as atof reads it in the C locale (blanks, digits, one
    // point), taken exactly in decimal and rounded half up to hundredths.
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '+')
        ++p;
    long long whole = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = true;
        if (whole < 100000)
            whole = whole * 10 + (*p - '0');
    }
    int fraction[3] = {};
    if (*p == '.') {
        ++p;
        for (int i = 0; *p >= '0' && *p <= '9'; ++p, ++i) {
            digits = true;
            if (i < 3)
                fraction[i] = *p - '0';
        }
    }
    if (!digits)
        return SaveGameText::kTooOld;
    version = static_cast<int>(whole * 100 + fraction[0] * 10 + fraction[1] + (fraction[2] >= 5 ? 1 : 0));
    if (version < 100)
        return SaveGameText::kTooOld;
    if (version == 110)
        return SaveGameText::kVersion110;
    if (version > SAVE_GAME_VERSION)
        return SaveGameText::kTooNew;
    return nullptr;
}

std::string FolderOf(const char* path)
{
    char folder[1024];
    return GetFolderOfPath(path, folder, sizeof folder) ? std::string(folder) : std::string();
}

}  // namespace

namespace {

// False when a piece of the file could not be written.
bool WriteGame(CFile& file, int formVersion, size_t* tailOffset)
{
    CArchive ar(&file, CArchive::store, 1 << 16);
    WriteRows(ar, formVersion, file, tailOffset);
    return ar.Close() != FALSE;
}

// The archive's pieces go straight to an open descriptor, so that a save
// holds no copy of the whole file in memory. The descriptor stays open.
class CDescriptorFile : public CFile {
public:
    explicit CDescriptorFile(int fd) : m_fd(fd) {}

    BOOL Write(const void* lpBuf, UINT nCount) override
    {
        // After a failed piece nothing more is written: the file is lost.
        m_failed = m_failed || !WriteToFile(m_fd, lpBuf, nCount);
        if (!m_failed)
            m_written += nCount;
        return !m_failed;
    }
    ULONGLONG GetLength() const override { return m_written; }
    ULONGLONG GetPosition() const override { return m_written; }
    BOOL Flush() override { return !m_failed; }
    BOOL Close() override { return !m_failed; }
    void Abort() override {}

private:
    int m_fd;
    ULONGLONG m_written = 0;
    bool m_failed = false;
};

// The bytes of a whole saved game read in place, without a copy.
class CBytesFile : public CFile {
public:
    CBytesFile(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    UINT Read(void* lpBuf, UINT nCount) override
    {
        const size_t n = std::min(static_cast<size_t>(nCount), m_size - m_pos);
        if (n)
            std::memcpy(lpBuf, m_data + m_pos, n);
        m_pos += n;
        return static_cast<UINT>(n);
    }
    BOOL Write(const void*, UINT) override { return FALSE; }
    LONGLONG Seek(LONGLONG lOff, UINT nFrom) override
    {
        const LONGLONG base = nFrom == current ? static_cast<LONGLONG>(m_pos)
                            : nFrom == end     ? static_cast<LONGLONG>(m_size)
                                               : 0;
        const LONGLONG pos = base + lOff;
        if (pos < 0 || pos > static_cast<LONGLONG>(m_size))
            return -1;
        m_pos = static_cast<size_t>(pos);
        return pos;
    }
    ULONGLONG GetLength() const override { return m_size; }
    ULONGLONG GetPosition() const override { return m_pos; }
    BOOL Flush() override { return TRUE; }
    BOOL Close() override { return TRUE; }
    void Abort() override {}

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace

std::vector<BYTE> SaveGameBytes(int formVersion, size_t* tailOffset)
{
    CMemFile file(1 << 20);
    WriteGame(file, formVersion, tailOffset);
    const BYTE* p = file.GetBufferPtr();
    return std::vector<BYTE>(p, p + file.GetLength());
}

bool SaveGameFile(const char* path)
{
    bool created = false;
    const bool written = WriteFileSafely(path, [&](int fd) {
        created = true;
        CDescriptorFile file(fd);
        return WriteGame(file, SAVE_GAME_VERSION, nullptr);
    });
    if (!written)
        Notice(created ? SaveGameText::kWriteFailed : "ファイルが開けません");
    return written;
}

bool LoadGameBytes(const BYTE* data, size_t size)
{
    if (size < kHeaderSize) {
        Notice(size >= kPrefixLength && std::memcmp(data, kPrefix, kPrefixLength) == 0
                   ? SaveGameText::kCutShort
                   : SaveGameText::kNotASave);
        return false;
    }
    int version = 0;
    if (const char* refusal = HeaderVersion(data, version)) {
        Notice(refusal);
        return false;
    }
    const char* failure = nullptr;
    CString damage;
    std::unique_ptr<SavedWorld> st;
    try {
        st.reset(new SavedWorld);
        TakeSpareRoom(*st);
        for (int& id : st->pictureIds)
            id = -1;
        CBytesFile file(data + kHeaderSize, size - kHeaderSize);
        CArchive ar(&file, CArchive::load);
        CSaveReader reader(ar, *st, version, size);
        reader.ReadBody();
        // The optional tail: defaults first; each row counts only when read
        // whole, and a file that ends inside it keeps the rest at defaults.
        st->mainMapMinimumWidth = 600;
        st->viewDaimyou = st->playerDaimyou;
        try {
            reader.ReadTail();
        } catch (const CArchiveException& e) {
            if (e.m_cause != CArchiveException::endOfFile)
                throw SaveDamage{"末尾のデータ"};
        }
        CheckWorld(*st);
        // The running game's map object goes to the spare; a game that had
        // none (a tool or a test that never made one) takes the loaded map.
        TakeOver(*st, version);
        if (st->map) {
            st->map->DeleteAll();
            SpareMap() = std::move(st->map);
        }
        SpareWorld() = std::move(st);
        return true;
    } catch (const SaveDamage& d) {
        damage.Format(SaveGameText::kDamaged, d.what);
        failure = damage;
    } catch (const CArchiveException& e) {
        failure = e.m_cause == CArchiveException::endOfFile ? SaveGameText::kCutShort : nullptr;
        if (!failure) {
            damage.Format(SaveGameText::kDamaged, "データ");
            failure = damage;
        }
    } catch (const std::bad_alloc&) {
        damage.Format(SaveGameText::kDamaged, "データの大きさ");
        failure = damage;
    }
    if (st && st->map)
        SpareMap() = std::move(st->map);
    if (st)
        SpareWorld() = std::move(st);
    Notice(failure);
    return false;
}

bool LoadGameFile(const char* path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        Notice(SaveGameText::kCannotOpen);
        return false;
    }
    if (!LoadGameBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()))
        return false;
    g_bgmFolder = FolderOf(path);
    return true;
}

namespace {

GameFileChoice SaveChoice()
{
    GameFileChoice choice;
    choice.filter = kSaveGameFilter;
    choice.folder = g_settings.saveFolder;
    return choice;
}

// The chosen file's folder becomes the settings' save folder, and the
// settings file is written.
void RememberFolder(const std::string& path)
{
    GetFolderOfPath(path.c_str(), g_settings.saveFolder, sizeof g_settings.saveFolder);
    SaveSettingsFile();
}

}  // namespace

bool SaveGame()
{
    GameFileChoice choice = SaveChoice();
    choice.defaultExtension = "vsv";
    std::string path;
    if (!GameUi().ChooseSaveFile(choice, &path))
        return false;
    RememberFolder(path);
    return SaveGameFile(path.c_str());
}

int LoadGame()
{
    std::string path;
    if (!GameUi().ChooseOpenFile(SaveChoice(), &path))
        return 0;
    RememberFolder(path);
    if (!LoadGameFile(path.c_str()))
        return 0;
    // The main dialog's steps that need no window, then its own.
    g_portShiroCount = CountPortShiro();
    g_autoRunning = 0;
    g_gameOver = 0;
    SetShiroTypeTransparency();
    if (GetShellServices().afterGameLoaded)
        GetShellServices().afterGameLoaded();
    return 1;
}

void SaveViewOnly()
{
    if (g_spectator) {
        Notice(SaveGameText::kViewOnlyWhileWatching);
        return;
    }
    if (GameUi().AskOkCancel(SaveGameText::kViewOnlyConfirm, false) != IDOK)
        return;
    struct Restore {
        BYTE value = g_viewOnly;
        ~Restore() { g_viewOnly = value; }
    } restore;
    g_viewOnly = 1;
    SaveGame();
}
