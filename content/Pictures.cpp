/*
 * Draws the sample scenario's pictures from code, saves them and lays them out on one sheet. Most
 * pictures are painted back to front on a floating-point Canvas, with Noise supplying clouds,
 * hills and water, and Make turns the result into a 24-bit bitmap; the ship units are written
 * straight into 8-bit bitmaps. Noise and the scatter loops share the MsRand generator, whose state
 * the Noise constructor resets. Each picture that draws random numbers seeds the generator itself,
 * so the order of drawing does not change the results.
 */
#include "Pictures.h"

#include "ContentError.h"
#include "ContentImage.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Channels run from 0 to 255 but are kept as doubles, so repeated blending does not lose
// fractions; rounding happens once, in ToBitmap.
struct Rgb {
    double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    // Clamping keeps the result between the two colours, so callers may pass weights outside 0..1.
    t = std::max(0.0, std::min(1.0, t));
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A canvas of floating-point colours, turned into a 24-bit bitmap at the end.
class Canvas {
public:
    Canvas(int w, int h, Rgb fill) : w(w), h(h), px(static_cast<size_t>(w) * h, fill) {}

    void Set(int x, int y, const Rgb& c, double alpha = 1.0)
    {
        // Points off the canvas are dropped, which lets every shape run over the edges without
        // clipping of its own.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        Rgb& p = px[static_cast<size_t>(y) * w + x];
        p = Mix(p, c, alpha);
    }
    Rgb Get(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }

    // Fills the rows from y0 up to but not including y1. The weight is measured from y0 itself
    // even if that lies above the canvas, so cutting off rows does not shift the colours.
    void VerticalGradient(const Rgb& top, const Rgb& bottom, int y0, int y1)
    {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, Mix(top, bottom, static_cast<double>(y - y0) / std::max(1, y1 - y0)));
    }
    // Covers every pixel the rectangle touches at full alpha, without softened edges. Fractional
    // edges therefore widen it: x from 7.5 to 8.5 fills columns 7 and 8.
    void Rect(double x0, double y0, double x1, double y1, const Rgb& c, double alpha = 1.0)
    {
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x)
                Set(x, y, c, alpha);
    }
    void Disc(double cx, double cy, double r, const Rgb& c, double alpha = 1.0)
    {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // The edge fades over one pixel: full strength up to r - 0.5 from the centre, half
                // at r and nothing at r + 0.5.
                if (d < r + 0.5)
                    Set(x, y, c, alpha * std::min(1.0, r + 0.5 - d));
            }
    }
    // Filled polygon (even-odd, sampled at pixel centres).
    void Polygon(const std::vector<std::pair<double, double>>& pts, const Rgb& c, double alpha = 1.0)
    {
        for (int y = 0; y < h; ++y) {
            const double sy = y + 0.5;
            std::vector<double> xs;
            for (size_t i = 0; i < pts.size(); ++i) {
                const auto& a = pts[i];
                const auto& b = pts[(i + 1) % pts.size()];
                // Counting an end on the scan line as above it makes a corner shared by two edges
                // count once. Level edges never pass the test, so the division below is never by
                // zero.
                if ((a.second <= sy) != (b.second <= sy))
                    xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
            }
            // Sorted crossings pair up as entry and exit, which gives the even-odd filling.
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x < static_cast<int>(std::ceil(xs[i + 1] - 0.5)); ++x)
                    Set(x, y, c, alpha);
        }
    }
    // Stamps discs about half a pixel apart. They overlap, so with an alpha below 1 the colour
    // builds up along the line and ends stronger than that alpha. A line of no length still gets
    // its discs.
    void Line(double x0, double y0, double x1, double y1, double width, const Rgb& c, double alpha = 1.0)
    {
        const double len = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(len * 2));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c, alpha);
        }
    }

    std::unique_ptr<ZoBmp::CControlBmp> ToBitmap() const
    {
        std::unique_ptr<ZoBmp::CControlBmp> bmp(new ZoBmp::CControlBmp);
        if (!bmp->CreateBitmap(w, h, 24, 0, nullptr))
            throw ContentError("cannot make a picture");
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb& p = px[static_cast<size_t>(y) * w + x];
                BYTE* q = PixelAt(*bmp, x, y);
                // 24-bit bitmaps store blue first, then green and red.
                q[0] = Byte(p.b);
                q[1] = Byte(p.g);
                q[2] = Byte(p.r);
            }
        return bmp;
    }

    // The drawing helpers loop over these. They must keep matching the size of px, which is laid
    // out row by row.
    int w, h;

private:
    // Rounds and clamps before the cast, since converting an out-of-range double to a byte is
    // undefined.
    static BYTE Byte(double v) { return static_cast<BYTE>(std::max(0.0, std::min(255.0, std::round(v)))); }
    std::vector<Rgb> px;
};

// Value noise that wraps at the lattice size, from the project's generator.
class Noise {
public:
    Noise(int cells, unsigned seed) : m_Cells(cells), m_V(static_cast<size_t>(cells) * cells)
    {
        // Restarts the shared generator. Code that wants its own random sequence has to seed after
        // constructing a Noise, not before.
        MsSrand(seed);
        for (double& v : m_V)
            v = MsRand() / 32767.0;
    }
    // u, v in lattice cells; the lattice repeats every wrapU and wrapV cells
    // (the whole lattice when 0).
    double At(double u, double v, int wrapU = 0, int wrapV = 0) const
    {
        // floor rather than a plain cast, so negative positions also get the cell to their left
        // and tx stays in 0..1.
        const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        double tx = u - x0, ty = v - y0;
        // Smooths the blend so that its slope is zero at lattice points and no creases show there:
        // 0.25 becomes 0.15625.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        const int pu = wrapU > 0 ? wrapU : m_Cells, pv = wrapV > 0 ? wrapV : m_Cells;
        auto val = [&](int x, int y) {
            // Adding the period after the first remainder brings negatives into range: -1 with
            // period 16 gives 15. The last remainder is for periods longer than the lattice: 511
            // with period 512 reads column 63 of 64.
            x = ((x % pu) + pu) % pu % m_Cells;
            y = ((y % pv) + pv) % pv % m_Cells;
            return m_V[static_cast<size_t>(y) * m_Cells + x];
        };
        return (val(x0, y0) * (1 - tx) + val(x0 + 1, y0) * tx) * (1 - ty) +
               (val(x0, y0 + 1) * (1 - tx) + val(x0 + 1, y0 + 1) * tx) * ty;
    }
    // Fractal sum over octaves, 0..1; repeats every 8 in u and v.
    double Fbm(double u, double v, int octaves) const
    {
        double sum = 0, amp = 0.5, norm = 0;
        // The first octave has an eighth of the lattice to a unit, so 8 units cross it once: 64
        // cells give a scale of 8.
        double scale = m_Cells / 8.0;
        for (int o = 0; o < octaves; ++o) {
            sum += amp * At(u * scale, v * scale);
            norm += amp;
            amp *= 0.5;
            scale *= 2;
        }
        // Dividing by the sum of the weights keeps the range the same for any number of octaves;
        // octaves must be at least 1.
        return sum / norm;
    }
    // Fractal sum over octaves, 0..1, for a picture that tiles: (u, v) in
    // 0..1 spans cellsU x cellsV lattice cells at the first octave and every
    // octave repeats exactly at the picture's edges.
    double TiledFbm(double u, double v, int cellsU, int cellsV, int octaves) const
    {
        double sum = 0, amp = 0.5, norm = 0;
        for (int o = 0; o < octaves; ++o) {
            // Doubling the cell count and using it as the wrap period gives every octave a whole
            // number of periods across the picture, which is what makes the edges meet.
            const int cu = cellsU << o, cv = cellsV << o;
            sum += amp * At(u * cu, v * cv, cu, cv);
            norm += amp;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    int m_Cells;
    std::vector<double> m_V;
};

// sx and sy are the noise units across the whole canvas, whatever its size; unequal values stretch
// the grain, as for the wood in Notice.
void Texture(Canvas& c, const Noise& n, const Rgb& dark, const Rgb& light, double sx, double sy, int octaves)
{
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            c.Set(x, y, Mix(dark, light, n.Fbm(x * sx / c.w, y * sy / c.h, octaves)));
}

// A ridge of hills: its top line from noise, filled to the bottom.
void Ridge(Canvas& c, const Noise& n, double base, double height, double freq, const Rgb& col, double offset)
{
    for (int x = 0; x < c.w; ++x) {
        // The top line lies between base - height and base, as y grows downwards. offset moves the
        // sample in both directions, so ridges drawn from the same noise get different outlines.
        const double top = base - height * n.Fbm(x * freq / c.w + offset, offset, 4);
        for (int y = static_cast<int>(top); y < c.h; ++y)
            c.Set(x, y, col);
    }
}

// A Japanese keep: stone base and tiers of white walls under dark roofs.
void Keep(Canvas& c, double cx, double base, double s, const Rgb& wall, const Rgb& roof, const Rgb& stone)
{
    c.Polygon({{cx - 2.2 * s, base}, {cx + 2.2 * s, base}, {cx + 1.7 * s, base - 1.2 * s}, {cx - 1.7 * s, base - 1.2 * s}}, stone);
    double y = base - 1.2 * s, half = 1.5 * s;
    for (int tier = 0; tier < 3; ++tier) {
        const double th = 0.9 * s;
        c.Rect(cx - half, y - th, cx + half, y, wall);
        for (int wdw = -1; wdw <= 1; ++wdw)
            c.Rect(cx + wdw * half * 0.55 - 0.12 * s, y - th * 0.7, cx + wdw * half * 0.55 + 0.12 * s, y - th * 0.35, roof);
        c.Polygon({{cx - half - 0.45 * s, y - th}, {cx + half + 0.45 * s, y - th}, {cx + half * 0.7, y - th - 0.45 * s}, {cx - half * 0.7, y - th - 0.45 * s}}, roof);
        y -= th + 0.45 * s;
        // Each storey is narrower than the one below: half widths of 1.5, 1.08 and about 0.78
        // times s.
        half *= 0.72;
    }
    c.Polygon({{cx - half * 1.2, y}, {cx + half * 1.2, y}, {cx, y - 0.6 * s}}, roof);
}

// A ship seen from the side, bow to the right.
void Ship(Canvas& c, double cx, double wl, double s, const Rgb& hull, const Rgb& sail, bool war)
{
    c.Polygon({{cx - 2.4 * s, wl - 0.7 * s}, {cx + 2.6 * s, wl - 0.9 * s}, {cx + 1.8 * s, wl + 0.2 * s}, {cx - 2.0 * s, wl + 0.2 * s}}, hull);
    if (war) {
        c.Rect(cx - 1.9 * s, wl - 1.9 * s, cx + 1.9 * s, wl - 0.7 * s, Mix(hull, {20, 20, 20}, 0.3));
        for (int i = -3; i <= 3; ++i)
            c.Rect(cx + i * 0.5 * s - 0.08 * s, wl - 1.5 * s, cx + i * 0.5 * s + 0.08 * s, wl - 1.3 * s, {30, 25, 20});
        c.Rect(cx - 0.6 * s, wl - 2.7 * s, cx + 0.6 * s, wl - 1.9 * s, Mix(hull, {240, 230, 210}, 0.6));
        c.Polygon({{cx - 0.9 * s, wl - 2.7 * s}, {cx + 0.9 * s, wl - 2.7 * s}, {cx, wl - 3.1 * s}}, {40, 35, 40});
    } else {
        c.Rect(cx - 0.06 * s, wl - 3.4 * s, cx + 0.06 * s, wl - 0.7 * s, {70, 50, 30});
        c.Rect(cx - 1.2 * s, wl - 3.2 * s, cx + 1.2 * s, wl - 1.2 * s, sail);
        for (int i = 1; i < 4; ++i)
            c.Rect(cx - 1.2 * s, wl - 3.2 * s + i * 0.5 * s, cx + 1.2 * s, wl - 3.2 * s + i * 0.5 * s + 0.05 * s, Mix(sail, {60, 50, 40}, 0.5));
    }
}

void Sea(Canvas& c, const Noise& n, int y0, const Rgb& deep, const Rgb& light)
{
    for (int y = std::max(0, y0); y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const double t = n.Fbm(x * 3.0 / c.w, y * 9.0 / c.h, 4);
            // The noise shifts the phase of the sine, which bends what would be straight, regular
            // stripes into waves.
            const double wave = 0.5 + 0.5 * std::sin(x * 0.15 + y * 0.9 + 6 * t);
            // The share of the light colour stays between 0.25 and 0.75, so neither colour appears
            // pure.
            c.Set(x, y, Mix(deep, light, 0.25 + 0.5 * t * wave));
        }
}

GeneratedPicture Make(const char* file, const Canvas& c)
{
    return GeneratedPicture{file, c.ToBitmap()};
}

// --- The pictures -----------------------------------------------------------

// The start menu's client is the title picture: its buttons reach x = 680
// and y = 444, its menu column starts at x = 350, so the picture is 700 x 480
// with the sun and the keep left of the menu.
GeneratedPicture Title()
{
    const int w = 700, h = 480;
    Canvas c(w, h, {0, 0, 0});
    const Noise n(64, 11);
    c.VerticalGradient({40, 30, 80}, {250, 150, 80}, 0, 330);
    c.Disc(250, 240, 60, {255, 210, 140}, 0.9);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < w; ++x) {
            // Fewer noise units across than down, over a wider picture, draws the clouds out
            // sideways.
            const double cl = n.Fbm(x / static_cast<double>(w) * 2, y / static_cast<double>(h) * 6, 5);
            // Only noise above 0.55 shows, and its alpha grows from zero there, so clouds have
            // soft edges: 0.75 gives 0.3. They come after the sun and so drift across it.
            if (cl > 0.55)
                c.Set(x, y, {250, 200, 180}, (cl - 0.55) * 1.5);
        }
    Ridge(c, n, 330, 120, 1.2, {90, 60, 90}, 0.1);
    Ridge(c, n, 380, 110, 1.8, {60, 40, 60}, 0.4);
    Keep(c, 170, 330, 26, {230, 225, 215}, {35, 30, 45}, {80, 75, 80});
    // Drawn after the keep because this ridge is nearest to the viewer; each later ridge is darker
    // and lower.
    Ridge(c, n, 440, 60, 2.5, {30, 22, 35}, 0.7);
    return Make("title.jpg", c);
}

GeneratedPicture Kumo()
{
    // Clouds on black: pixels at 10 or below are left out of the cloud layer.
    // The maps repeat the layer side by side and one above the other, so it
    // tiles without seams.
    Canvas c(512, 256, {0, 0, 0});
    const Noise n(64, 21);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            // 16 x 8 cells over 512 x 256 pixels makes square cells of 32 pixels; at the sixth
            // octave they are down to one pixel.
            const double v = n.TiledFbm(x / 512.0, y / 256.0, 16, 8, 6);
            // Noise up to 0.52 stays black. 0.72 gives a = 0.6 and grey 120, and values below
            // about 0.537 stay under the layer's cut at 10.
            const double a = std::max(0.0, (v - 0.52) * 3.0);
            const double g = std::min(1.0, a) * 200;
            c.Set(x, y, {g, g, g});
        }
    return Make("kumo.jpg", c);
}

// The battle screens draw their scenes 490 x 230 (ten places 49 apart; the
// weather line ends at x = 490, y = 220): the backgrounds are that size.
const int kSceneWidth = 490, kSceneHeight = 230;

GeneratedPicture Kaisen()
{
    Canvas c(kSceneWidth, kSceneHeight, {0, 0, 0});
    const Noise n(64, 31);
    Sea(c, n, 0, {15, 50, 90}, {70, 130, 170});
    for (int i = 0; i < 40; ++i) {
        // Steps of 97 and 53 share no factor with the scene's width and height, so the 40 crests
        // spread out with no x or y used twice.
        const double x = (i * 97) % kSceneWidth, y = (i * 53) % kSceneHeight;
        c.Line(x, y, x + 18, y - 2, 1.5, {220, 235, 245}, 0.5);
    }
    return Make("KaisenBackGround.jpg", c);
}

GeneratedPicture Yasen(const char* file, Rgb dark, Rgb light, Rgb dots, unsigned seed)
{
    Canvas c(kSceneWidth, kSceneHeight, {0, 0, 0});
    const Noise n(64, seed);
    Texture(c, n, dark, light, 3, 3, 5);
    // Needed after the Noise above, which has used the generator; the separate seed keeps the dots
    // independent of how many values the lattice took.
    MsSrand(seed + 100);
    for (int i = 0; i < 260; ++i) {
        const double x = MsRand() % kSceneWidth, y = MsRand() % kSceneHeight;
        // The radius is 1.2, 1.7 or 2.2.
        c.Disc(x, y, 1.2 + MsRand() % 3 * 0.5, dots, 0.7);
    }
    // A road across the field.
    for (int x = 0; x < kSceneWidth; ++x) {
        // The road swings between y = 85 and 145 around the middle of the scene. It is painted
        // column by column over the dots, so they show only faintly on it.
        const double y = 115 + 30 * std::sin(x / 70.0);
        c.Rect(x, y - 6, x + 1, y + 6, Mix(dark, {150, 130, 100}, 0.6), 0.8);
    }
    return Make(file, c);
}

std::unique_ptr<ZoBmp::CControlBmp> ShipUnit(bool faceRight)
{
    // 8-bit: index 0 (magenta) is the transparent colour of the top-left pixel.
    const int w = 48, h = 32;
    // RGBQUAD lists blue, green, red: entry 1 is a brown and entry 5 a red.
    RGBQUAD pal[6] = {{255, 0, 255, 0}, {30, 50, 90, 0}, {40, 60, 110, 0}, {220, 230, 235, 0}, {20, 20, 30, 0}, {30, 30, 200, 0}};
    std::unique_ptr<ZoBmp::CControlBmp> bmp(new ZoBmp::CControlBmp);
    if (!bmp->CreateBitmap(w, h, 8, 6, pal))
        throw ContentError("cannot make a ship picture");
    // The ship is described once, bow to the right; for the other direction put mirrors the
    // column, so x = 4 lands on 43.
    auto put = [&](int x, int y, BYTE i) {
        if (!faceRight)
            x = w - 1 - x;
        if (x >= 0 && y >= 0 && x < w && y < h)
            *PixelAt(*bmp, x, y) = i;
    };
    // Every pixel is set to the transparent index first, so the top-left corner holds it whichever
    // way the ship faces.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            put(x, y, 0);
    for (int y = 22; y < 29; ++y)
        for (int x = 4 + (y - 22); x < 44 - (y - 22) / 2; ++x)
            put(x, y, y < 24 ? 2 : 1);
    for (int y = 14; y < 22; ++y)
        for (int x = 9; x < 37; ++x)
            put(x, y, (x % 5 == 0 && y == 17) ? 4 : 3);
    for (int y = 9; y < 14; ++y)
        for (int x = 17; x < 29; ++x)
            put(x, y, 4);
    for (int y = 2; y < 9; ++y)
        put(23, y, 4);
    for (int y = 2; y < 6; ++y)
        for (int x = 24; x < 30; ++x)
            put(x, y, 5);
    return bmp;
}

// kind picks the building and also the noise seed and ridge offset, so each board has its own
// hills. Sky, ridge and ground come first and the building covers them.
GeneratedPicture Board(const char* file, int kind)
{
    Canvas c(200, 150, {0, 0, 0});
    const Noise n(32, 40 + kind);
    c.VerticalGradient({120, 160, 210}, {220, 230, 240}, 0, 110);
    Ridge(c, n, 120, 25, 1.5, {90, 120, 80}, 0.2 + kind);
    c.Rect(0, 125, 200, 150, {110, 100, 80});
    switch (kind) {
    case 0:
        Keep(c, 100, 128, 14, {240, 238, 230}, {50, 55, 70}, {120, 115, 110});
        break;
    case 1:   // a gate tower with red pillars under a curved roof
        c.Rect(45, 95, 155, 128, {170, 160, 150});
        c.Rect(85, 105, 115, 128, {40, 30, 30});
        c.Rect(60, 60, 140, 95, {190, 40, 30});
        for (int i = 0; i < 5; ++i)
            c.Rect(63 + i * 18, 62, 67 + i * 18, 95, {120, 20, 20});
        c.Polygon({{40, 62}, {160, 62}, {150, 48}, {100, 42}, {50, 48}}, {40, 70, 60});
        c.Polygon({{70, 45}, {130, 45}, {100, 28}}, {40, 70, 60});
        break;
    case 2:   // a stone tower with battlements
        c.Rect(70, 40, 130, 128, {150, 140, 125});
        // Five merlons 8 wide with gaps of 5; the last ends at 130, flush with the tower's right
        // side.
        for (int i = 0; i < 5; ++i)
            c.Rect(70 + i * 13, 30, 78 + i * 13, 40, {150, 140, 125});
        c.Rect(92, 100, 108, 128, {60, 45, 35});
        c.Rect(95, 60, 105, 75, {50, 50, 60});
        c.Rect(40, 80, 70, 128, {140, 130, 118});
        c.Polygon({{36, 80}, {74, 80}, {55, 55}}, {110, 50, 45});
        break;
    default:  // modern blocks with windows
        c.Rect(30, 50, 90, 128, {170, 175, 180});
        c.Rect(100, 20, 160, 128, {140, 150, 160});
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 4; ++x) {
                c.Rect(106 + x * 14, 26 + y * 11, 114 + x * 14, 32 + y * 11, {80, 110, 140});
                // The same loop also does the lower block, which has room for only six rows of
                // three windows.
                if (y < 6 && x < 3)
                    c.Rect(36 + x * 18, 56 + y * 11, 46 + x * 18, 62 + y * 11, {90, 120, 150});
            }
        break;
    }
    return Make(file, c);
}

GeneratedPicture Notice(const char* file, int kind)
{
    Canvas c(200, 150, {0, 0, 0});
    const Noise n(32, 50 + kind);
    // The rack fills the whole picture, so this kind returns before the sky and sea are drawn.
    if (kind == 2) {   // guns on a wooden rack
        Texture(c, n, {90, 60, 35}, {150, 110, 70}, 1, 8, 4);
        for (int i = 0; i < 4; ++i) {
            const double y = 35 + i * 28;
            c.Line(20, y, 180, y - 8, 5, {60, 40, 25});
            c.Line(110, y - 4, 180, y - 8, 3, {50, 50, 55});
            c.Rect(40, y - 3, 48, y + 6, {140, 120, 60});
        }
        return Make(file, c);
    }
    c.VerticalGradient({150, 190, 230}, {230, 235, 240}, 0, 80);
    // The sea starts above the ship's waterline at y = 100, so the hull stands against water and
    // the upper works rise into the sky.
    Sea(c, n, 80, {20, 60, 110}, {80, 140, 190});
    if (kind == 0)
        Ship(c, 100, 100, 16, {110, 70, 40}, {230, 225, 210}, false);
    else
        Ship(c, 100, 100, 16, {90, 60, 35}, {0, 0, 0}, true);
    return Make(file, c);
}

GeneratedPicture Suigun()
{
    Canvas c(148, 124, {0, 0, 0});
    const Noise n(32, 61);
    c.VerticalGradient({140, 180, 220}, {220, 230, 240}, 0, 50);
    Sea(c, n, 50, {20, 60, 110}, {80, 140, 190});
    Ship(c, 40, 75, 6, {100, 65, 40}, {230, 225, 210}, false);
    Ship(c, 100, 70, 7, {90, 60, 35}, {0, 0, 0}, true);
    // The lowest ship is drawn last and largest, so it appears nearest.
    Ship(c, 70, 105, 8, {100, 65, 40}, {230, 225, 210}, false);
    return Make("suigun.jpg", c);
}

GeneratedPicture Icon(const char* file, int kind)
{
    // Mid-grey fills whatever the drawing leaves open.
    Canvas c(16, 16, {192, 192, 192});
    if (kind == 0) {          // a mountain with a pick
        c.Polygon({{1, 15}, {8, 3}, {15, 15}}, {120, 100, 80});
        c.Polygon({{6, 6.5}, {8, 3}, {10, 6.5}}, {230, 230, 230});
        c.Line(4, 13, 11, 6, 1.5, {90, 60, 30});
        c.Line(9, 5, 13, 8, 1.5, {60, 60, 70});
    } else {
        c.Rect(0, 11, 16, 16, {60, 110, 170});
        c.Polygon({{1, 10}, {15, 10}, {13, 13}, {3, 13}}, {110, 70, 40});
        if (kind == 1) {
            // The half-pixel edges make the mast two columns wide, 7 and 8, which centres it on
            // the 16-pixel icon. The sail is drawn over it.
            c.Rect(7.5, 2, 8.5, 10, {70, 50, 30});
            c.Rect(4, 3, 12, 8, {235, 230, 215});
        } else {
            c.Rect(3, 6, 13, 10, {80, 55, 35});
            c.Rect(6, 3, 10, 6, {200, 190, 170});
        }
    }
    return Make(file, c);
}

GeneratedPicture TitleBar()
{
    Canvas c(128, 32, {0, 0, 0});
    const Noise n(32, 71);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // On the 32-cell lattice the first octave spans 2 cells across and 16 down, so the
            // noise runs in long horizontal streaks.
            const double t = n.Fbm(x / 128.0 * 0.5, y / 32.0 * 4, 5);
            // The sine over y makes the grain lines and the noise bends them.
            const double grain = 0.5 + 0.5 * std::sin(y * 0.8 + 10 * t);
            c.Set(x, y, Mix({40, 15, 10}, {110, 45, 25}, 0.3 + 0.5 * grain * t));
        }
    return Make("TitleBar.jpg", c);
}

GeneratedPicture Banner()
{
    Canvas c(320, 80, {0, 0, 0});
    c.VerticalGradient({20, 30, 70}, {60, 80, 140}, 0, 80);
    // Overlapping waves (seigaiha) along the bottom.
    for (int row = 0; row < 3; ++row)
        for (int i = -1; i < 18; ++i) {
            // Every second row is shifted by half the spacing of 20, and rows lie 9 apart, so each
            // covers the lower part of the one above. Starting at -1 fills the left edge.
            const double cx = i * 20 + (row % 2) * 10, cy = 62 + row * 9;
            // Largest disc first, radii 12, 9, 6 and 3, each covering the middle of the last so
            // that only rings remain.
            for (int ring = 0; ring < 4; ++ring)
                c.Disc(cx, cy, 12 - ring * 3, ring % 2 ? Rgb{40, 60, 120} : Rgb{200, 210, 230});
        }
    c.Disc(260, 28, 16, {230, 60, 50});
    return Make("banner.jpg", c);
}

GeneratedPicture Opening()
{
    // Rain over the hills before a battle in early summer.
    Canvas c(400, 300, {0, 0, 0});
    const Noise n(64, 81);
    c.VerticalGradient({50, 55, 65}, {110, 115, 120}, 0, 180);
    Ridge(c, n, 170, 70, 1.3, {60, 75, 60}, 0.3);
    Ridge(c, n, 220, 60, 2.0, {45, 60, 45}, 0.6);
    Ridge(c, n, 270, 40, 3.0, {35, 45, 35}, 0.9);
    // Seeded again after the Noise so that banners and rain have a fixed sequence. The rain
    // continues the banners' sequence, so changing the number of banners also moves the rain.
    MsSrand(82);
    for (int i = 0; i < 30; ++i) {   // banners on poles
        const double x = 40 + MsRand() % 320, y = 200 + MsRand() % 70;
        c.Line(x, y, x, y - 28, 1.5, {40, 30, 20});
        // Every third banner is red, the others pale.
        c.Rect(x + 1, y - 28, x + 8, y - 14, i % 3 ? Rgb{220, 210, 190} : Rgb{160, 40, 40});
    }
    for (int i = 0; i < 600; ++i) {   // rain
        // Drops start from x = -10 to 409. Each stroke leans 4 pixels left as it falls 12, so the
        // extra columns on the right keep that edge covered.
        const double x = MsRand() % 420 - 10, y = MsRand() % 300;
        c.Line(x, y, x - 4, y + 12, 1, {200, 205, 215}, 0.35);
    }
    return Make("opening1560.jpg", c);
}

}  // namespace

// The order here is also the order in which PictureSheet places the pictures when given this list.
std::vector<GeneratedPicture> DrawAllPictures()
{
    std::vector<GeneratedPicture> p;
    p.push_back(Title());
    p.push_back(Kumo());
    p.push_back(Kaisen());
    // The picture named Left faces right and the one named Right faces left.
    p.push_back({"GunsenUnitLeft.bmp", ShipUnit(true)});
    p.push_back({"GunsenUnitRight.bmp", ShipUnit(false)});
    p.push_back(Yasen("YasenSpring.jpg", {70, 120, 50}, {140, 180, 90}, {245, 190, 210}, 91));
    p.push_back(Yasen("YasenSummer.jpg", {30, 90, 30}, {90, 150, 60}, {60, 120, 40}, 92));
    p.push_back(Yasen("YasenAutumn.jpg", {140, 100, 40}, {200, 160, 80}, {190, 70, 30}, 93));
    p.push_back(Yasen("YasenWinter.jpg", {190, 195, 205}, {245, 248, 252}, {120, 130, 140}, 94));
    p.push_back(Board("shiro.jpg", 0));
    p.push_back(Board("china.jpg", 1));
    p.push_back(Board("europe.jpg", 2));
    p.push_back(Board("gendai.jpg", 3));
    p.push_back(Notice("ship.jpg", 0));
    p.push_back(Notice("gunsen.jpg", 1));
    p.push_back(Suigun());
    p.push_back(Notice("teppou.jpg", 2));
    p.push_back(Icon("Kouzan.bmp", 0));
    p.push_back(Icon("KouekisenSmall.bmp", 1));
    p.push_back(Icon("GunsenSmall.bmp", 2));
    p.push_back(TitleBar());
    p.push_back(Banner());
    p.push_back(Opening());
    return p;
}

void SavePicture(GeneratedPicture& picture, const std::string& folder)
{
    const std::string path = folder + "/" + picture.file;
    // The ending chooses the format and is compared in lower case only. The ship units depend on
    // .bmp: JPEG is lossy and has no palette, so their transparent colour would not survive
    // exactly.
    if (picture.file.size() > 4 && picture.file.substr(picture.file.size() - 4) == ".bmp")
        SaveBmp(*picture.bmp, path);
    else
        SaveJpeg(*picture.bmp, path, 90);
}

// Works in two passes: the first only places the pictures, since the sheet's height is known once
// all are laid out, and the second copies the pixels. An empty list gives a sheet 20 pixels high.
std::unique_ptr<ZoBmp::CControlBmp> PictureSheet(const std::vector<GeneratedPicture>& pictures)
{
    // Rows of pictures, small ones enlarged four times so they can be seen.
    const int width = 1300;
    int x = 10, y = 10, rowH = 0;
    struct Place { int x, y, scale; };
    std::vector<Place> places;
    for (const GeneratedPicture& p : pictures) {
        const int s = p.bmp->GetWidth() <= 48 ? 4 : 1;
        const int w = p.bmp->GetWidth() * s, h = p.bmp->GetHeight() * s;
        // Starts a new row when the picture would pass x = 1290. Title (700) and clouds (512) end
        // at 1232 and share a row; the next, 490 wide, goes to y = 10 + 480 + 10 = 500. No picture
        // may be wider than 1290.
        if (x + w > width - 10) {
            x = 10;
            y += rowH + 10;
            rowH = 0;
        }
        places.push_back({x, y, s});
        x += w + 10;
        rowH = std::max(rowH, h);
    }
    const int height = y + rowH + 10;
    std::unique_ptr<ZoBmp::CControlBmp> sheet(new ZoBmp::CControlBmp);
    if (!sheet->CreateBitmap(width, height, 24, 0, nullptr))
        throw ContentError("cannot make the picture sheet");
    for (int yy = 0; yy < height; ++yy)
        for (int xx = 0; xx < width; ++xx) {
            BYTE* q = PixelAt(*sheet, xx, yy);
            q[0] = q[1] = q[2] = 96;
        }
    for (size_t i = 0; i < pictures.size(); ++i) {
        ZoBmp::CControlBmp full;
        const ZoBmp::CControlBmp* src = pictures[i].bmp.get();
        // The copy below reads three bytes a pixel, so the 8-bit ships are converted first. full
        // lives until the end of this round because src points at it.
        if (src->GetBitCount() != 24) {
            if (!full.CreateDuplicate(src->GetHbmp(), 24, 0, nullptr))
                throw ContentError("cannot convert " + pictures[i].file);
            src = &full;
        }
        // The cast is there for PixelAt, which is handed a non-const bitmap; the source is only
        // read.
        ZoBmp::CControlBmp& from = const_cast<ZoBmp::CControlBmp&>(*src);
        const Place& pl = places[i];
        for (int yy = 0; yy < from.GetHeight() * pl.scale; ++yy)
            for (int xx = 0; xx < from.GetWidth() * pl.scale; ++xx) {
                // Integer division repeats each source pixel: at scale 4, columns 0 to 3 all read
                // column 0.
                const BYTE* p = PixelAt(from, xx / pl.scale, yy / pl.scale);
                BYTE* q = PixelAt(*sheet, pl.x + xx, pl.y + yy);
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
            }
    }
    return sheet;
}
