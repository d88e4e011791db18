/*
 * Small helpers without a common path: rounding, angles and interpolation, random orders and
 * noise, look-ups of generals by scenario number, and the folder part of a path. State outlives a
 * call in two places, the generator behind MsRand and the position and running sum inside
 * GetNoiseValue, so for these the order of calls changes the results.
 */
#include "WorldUtil.h"

#include "Cp932.h"
#include "Random.h"
#include "World.h"

#include <cmath>
#include <cstring>
#include <utility>

int RoundAway(double x)
{
    const double t = std::trunc(x);
    if (t == x)
        return static_cast<int>(x);
    // 2.1 gives 3 and -2.1 gives -3.
    return static_cast<int>(x >= 0 ? t + 1 : t - 1);
}

double NormalizeAngle(double a)
{
    // Adding to minus infinity would never end the loop below.
    if (!std::isfinite(a))
        return a;
    while (a < 0)
        a += 6.2831853;
    return a;
}

double InterpolateLinear(double x, double y1, double x1, double y0, double x0)
{
    if (x1 == x0)
        return 0.5;
    // x is not held between x0 and x1; outside them the line is carried on.
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

void MakeRandomOrder(int* order, int n)
{
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // Each place swaps with itself or a later one. Dividing by 32768 keeps the fraction below 1,
    // so j stays under n. The last place draws too, so n values are taken from the generator.
    for (int i = 0; i < n; ++i) {
        const int j = i + static_cast<int>(MsRand() / 32768.0 * (n - i));
        std::swap(order[i], order[j]);
    }
}

int GetNoiseValue(bool restart)
{
    static const BYTE table[100] = {
        49, 15, 17, 69, 56, 76, 36, 67, 16, 66, 36, 29, 40, 5,  67, 23, 10, 43, 1,  48,
        63, 11, 87, 19, 46, 80, 35, 73, 82, 59, 84, 5,  4,  25, 9,  1,  69, 76, 39, 54,
        67, 59, 11, 79, 63, 61, 32, 34, 33, 37, 10, 32, 60, 77, 14, 40, 38, 35, 73, 3,
        80, 26, 24, 3,  68, 68, 65, 59, 78, 19, 66, 52, 2,  42, 53, 8,  40, 84, 1,  60,
        20, 24, 33, 75, 2,  29, 59, 28, 58, 40, 5,  36, 76, 54, 49, 3,  57, 12, 67, 84};
    static int position = 0;
    static int runningSum = 0;
    if (restart) {
        position = 0;
        runningSum = 0;
    }
    const int t = table[position];
    // The running sum carries on when position wraps to 0, so a second pass over the table need
    // not repeat the first.
    runningSum = (runningSum + t) % 256;
    position = (position + 1) % 100;
    return t + runningSum;
}

namespace {

int FindBushouNo(const CBushou* table, int count, int bushouNo)
{
    for (int i = 0; i < count; ++i) {
        if (table[i].bushouNo == bushouNo)
            return i;
    }
    return -1;
}

}  // namespace

int BushouNoToIndex(int bushouNo)
{
    return FindBushouNo(g_bushou, g_bushouCount, bushouNo);
}

int MitoujouBushouNoToIndex(int bushouNo)
{
    return FindBushouNo(g_mitoujouBushou, g_mitoujouCount, bushouNo);
}

bool GetFolderOfPath(LPCSTR path, char* folder, int size)
{
    // Cleared before path is read, so the two must not share a buffer.
    if (size > 0)
        folder[0] = '\0';
    if (path == nullptr || size <= 0)
        return false;
    const size_t length = std::strlen(path);
    // End of the folder part: after the last separator, walking by characters
    // so that a trail byte 0x5C is never taken for a backslash; without one,
    // after a drive ("C:").
    size_t end = 0;
    if (length >= 2 && path[1] == ':' && !IsCp932LeadByte(static_cast<unsigned char>(path[0])))
        end = 2;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsCp932LeadByte(c) && i + 1 < length) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/')
            end = i + 1;
    }
    // "C:\a\b.txt" has end = 5 and needs a size of at least 6.
    if (end + 1 > static_cast<size_t>(size))
        return false;
    std::memcpy(folder, path, end);
    folder[end] = '\0';
    return true;
}
