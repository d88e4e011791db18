/*
 * Builds the starting clan, castle and general from one profile section each. Every number passes
 * through one range check before it is narrowed to its field, and the records start zeroed, so a
 * field not assigned here stays 0 or empty. The profile is reached only through the reader passed
 * in, which keeps this code independent of the application object.
 */
#include "ScenwrightDefaults.h"

#include "ScenwrightDoc.h"

#include <climits>

namespace Scenwright {

DefaultRecords ReadDefaultRecords(const ProfileIntReader& read)
{
    DefaultRecords r;
    // The value of section\key when it lies in lo..hi, else the fallback.
    auto get = [&read](const char* section, const char* key, int fallback, int lo, int hi) {
        // A value out of range is replaced, not clamped: a LevelMax of 12 gives 5, not 10. The
        // fallback itself is not checked against lo and hi when the key is absent, so each call
        // must pass one that fits.
        const int v = read(section, key, fallback);
        return v < lo || v > hi ? fallback : v;
    };
    const char* d = "DaimyouDefaultParameter";
    DAIMYOU_DATA& c = r.daimyou;
    c.kind = static_cast<signed char>(get(d, "Kind", 0, 0, 2));
    // -1 is both the default and the lowest value accepted, so the lower bound has to stay below
    // zero.
    c.funds = get(d, "Kane", -1, -1, INT_MAX);
    // The limits of short only guard the cast: 40000 gives 0 instead of wrapping to a negative
    // number.
    c.navigation = static_cast<short>(get(d, "KoukaiGijutsu", 0, SHRT_MIN, SHRT_MAX));
    c.mining = static_cast<short>(get(d, "KouzanGijutsu", 0, 0, 500));
    c.gunCollection = static_cast<signed char>(get(d, "TeppouShuushuu", 10, 0, 100));
    c.shipBuilding = static_cast<signed char>(get(d, "GunsenKenzou", 3, 0, 10));
    c.notPlayable = static_cast<signed char>(get(d, "NotPlayable", 0, 0, 1));
    c.behaviour = static_cast<signed char>(get(d, "ShingunType", 0, 0, 2));

    const char* s = "ShiroDefaultParameter";
    SHIRO_DATA& k = r.shiro;
    k.maxLevel = static_cast<signed char>(get(s, "LevelMax", 5, 0, 10));
    k.level = static_cast<signed char>(get(s, "Level", 3, 0, 10));
    // The bounds cover all of int, so any stored number is taken as it is.
    k.maxKokudaka = get(s, "KokudakaMax", 10000, INT_MIN, INT_MAX);
    k.kokudaka = get(s, "Kokudaka", 5000, INT_MIN, INT_MAX);
    // The limit of 32000 also keeps the value within a short.
    k.maxKeizai = static_cast<short>(get(s, "KeizaiMax", 1000, 0, 32000));
    k.keizai = static_cast<short>(get(s, "Keizai", 500, 0, 32000));
    k.maxKouzan = static_cast<short>(get(s, "KouzanMax", 0, 0, 32000));
    k.kouzan = static_cast<short>(get(s, "Kouzan", 0, 0, 32000));
    k.port = static_cast<signed char>(get(s, "Minato", 0, 0, 1));
    k.kouekisen = static_cast<signed char>(get(s, "KouekiSen", 0, 0, 100));
    k.gunsen = static_cast<short>(get(s, "GunSen", 0, 0, 200));
    k.minshuu = static_cast<short>(get(s, "MinshuuShiji", 50, 0, 100));
    // An index into the scenario's castle types; inserting a castle also
    // takes 0 for an index beyond the document's own types.
    k.shiroType = static_cast<short>(get(s, "ShiroType", 0, 0, MAX_SHIRO_TYPE - 1));

    const char* b = "BushouDefaultParameter";
    BUSHOU_DATA& g = r.bushou;
    g.buyuu = static_cast<signed char>(get(b, "Buyuu", 3, 0, 10));
    g.seiji = static_cast<signed char>(get(b, "Naisei", 3, 0, 10));
    g.chibou = static_cast<signed char>(get(b, "Chibou", 3, 0, 10));
    g.yasenTousotsu = static_cast<signed char>(get(b, "Tousotsu", 3, 0, 10));
    g.suigunTousotsu = static_cast<signed char>(get(b, "Suigun", 3, 0, 10));
    g.yashin = static_cast<signed char>(get(b, "Yashin", 3, 0, 10));
    g.chuusei = static_cast<signed char>(get(b, "Chuusei", 3, 0, 10));
    g.kibahei = static_cast<short>(get(b, "Kihei", 0, 0, 2000));
    g.ashigaruhei = static_cast<short>(get(b, "Hohei", 0, 0, 5000));
    g.teppou = static_cast<short>(get(b, "Teppou", 0, 0, 5000));
    g.birthYear = static_cast<short>(get(b, "Birth", 0, SHRT_MIN, SHRT_MAX));
    g.deathYear = static_cast<short>(get(b, "Dead", 0, SHRT_MIN, SHRT_MAX));
    g.appearYear = static_cast<short>(get(b, "Toujou", 0, SHRT_MIN, SHRT_MAX));
    // Takes whatever a signed char holds, including the default of -1.
    g.keishou = static_cast<signed char>(get(b, "Keishou", -1, SCHAR_MIN, SCHAR_MAX));
    g.birthKind = static_cast<signed char>(get(b, "BirthType", 0, 0, 2));
    g.deathKind = static_cast<signed char>(get(b, "DeadType", 3, 0, 3));
    g.freeOnFall = static_cast<signed char>(get(b, "SemiFree", 0, 0, 1));
    // These two are fixed at 0 and have no profile key.
    g.daimyou = 0;
    g.place = 0;
    return r;
}

}  // namespace Scenwright
