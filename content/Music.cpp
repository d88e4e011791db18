/*
 * Builds two Standard MIDI Files in memory. Each theme fills a list of Track objects, which
 * collect timed events as bytes, and File puts the header in front and joins the finished chunks.
 * The first track of each piece holds only the name and tempo; the others each play one instrument
 * on a channel of their own. Within a piece the note lengths of all playing tracks add up to the
 * same total, which keeps a loop in step.
 */
#include "Music.h"

#include <cstdint>
#include <string>

namespace {

// Divides evenly down to the sixteenth note used below, 60 ticks.
const int kTicks = 240;     // ticks a quarter note

// Collects the events of one track in playing order. Every event carries its distance in ticks
// from the one before, so calls must be made in the order the events sound.
class Track {
public:
    // Writes a variable-length quantity: seven bits a byte, highest group first, with the top bit
    // set on all but the last byte. 240 becomes 0x81 0x70. The groups are found lowest first,
    // hence the buffer that is emptied backwards; its four bytes hold values up to 28 bits.
    void Delta(uint32_t d)
    {
        unsigned char buf[4];
        int n = 0;
        buf[n++] = d & 0x7F;
        while (d >>= 7)
            buf[n++] = static_cast<unsigned char>(0x80 | (d & 0x7F));
        while (n)
            m_Bytes.push_back(buf[--n]);
    }
    void Event(uint32_t delta, std::initializer_list<int> bytes)
    {
        Delta(delta);
        for (int b : bytes)
            m_Bytes.push_back(static_cast<unsigned char>(b));
    }
    // The tempo event holds microseconds a quarter note in three bytes, high byte first: 72 beats
    // a minute gives 833333, or 0C B7 35. bpm must not be zero.
    void Tempo(int bpm)
    {
        const uint32_t us = 60000000u / bpm;
        Event(0, {0xFF, 0x51, 3, int(us >> 16) & 0xFF, int(us >> 8) & 0xFF, int(us) & 0xFF});
    }
    void Name(const std::string& name)
    {
        // The length goes out as a single byte, so a name must stay below 128 characters.
        Event(0, {0xFF, 0x03, static_cast<int>(name.size())});
        m_Bytes.insert(m_Bytes.end(), name.begin(), name.end());
    }
    void Program(int ch, int program) { Event(0, {0xC0 | ch, program}); }
    void Volume(int ch, int volume) { Event(0, {0xB0 | ch, 7, volume}); }
    // Notes one after another: pitch 0 is a rest; length in ticks.
    void Notes(int ch, const std::vector<std::pair<int, int>>& notes, int velocity)
    {
        uint32_t rest = 0;
        for (const auto& n : notes) {
            if (n.first == 0) {
                // A rest writes nothing; its ticks are added to the delta of the next note.
                rest += n.second;
                continue;
            }
            Event(rest, {0x90 | ch, n.first, velocity});
            // A note sounds for nine tenths of its length and the remainder becomes silence before
            // the next: 240 ticks split into 216 and 24. This also separates repeated notes of the
            // same pitch.
            Event(n.second * 9 / 10, {0x80 | ch, n.first, 0});
            rest = n.second - n.second * 9 / 10;
        }
        // The silence left at the end is kept for the end-of-track event in Chunk. Use one Notes
        // or Chords call a track, since a second call starts again from zero.
        m_Pending = rest;
    }
    // Chords: every pitch of a chord sounds for its length.
    void Chords(int ch, const std::vector<std::pair<std::vector<int>, int>>& chords, int velocity)
    {
        uint32_t rest = 0;
        for (const auto& c : chords) {
            for (size_t i = 0; i < c.first.size(); ++i)
                Event(i == 0 ? rest : 0, {0x90 | ch, c.first[i], velocity});
            // Only the first pitch carries the time; the others follow with delta 0, so the chord
            // stops as one. It is released 10 ticks early, so a chord must last longer than that.
            for (size_t i = 0; i < c.first.size(); ++i)
                Event(i == 0 ? c.second - 10 : 0, {0x80 | ch, c.first[i], 0});
            rest = 10;
        }
        m_Pending = rest;
    }
    // Appends the end-of-track event to the track's own bytes, so call it once, after all notes.
    // The chunk length is stored high byte first and counts that event too.
    std::vector<unsigned char> Chunk()
    {
        Event(m_Pending, {0xFF, 0x2F, 0});
        std::vector<unsigned char> out = {'M', 'T', 'r', 'k'};
        const uint32_t n = static_cast<uint32_t>(m_Bytes.size());
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<unsigned char>(n >> s));
        out.insert(out.end(), m_Bytes.begin(), m_Bytes.end());
        return out;
    }

private:
    std::vector<unsigned char> m_Bytes;
    uint32_t m_Pending = 0;
};

std::vector<unsigned char> File(std::vector<Track>& tracks)
{
    // Header length 6, format 1, the track count and the ticks a quarter note, all high byte
    // first. The count is written in one byte's worth.
    std::vector<unsigned char> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0,
                                      static_cast<unsigned char>(tracks.size()), kTicks >> 8, kTicks & 0xFF};
    for (Track& t : tracks) {
        const std::vector<unsigned char> c = t.Chunk();
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

template <class T>
std::vector<T> Repeat(const std::vector<T>& v, int times)
{
    std::vector<T> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), v.begin(), v.end());
    return out;
}

}  // namespace

std::vector<unsigned char> MainTheme()
{
    // D minor pentatonic (D F G A C) in a slow 4/4, 16 bars.
    const int q = kTicks, h = 2 * q, e = q / 2, w = 4 * q;
    std::vector<Track> t(3);
    t[0].Name("main");
    t[0].Tempo(72);
    t[1].Name("shakuhachi");
    t[1].Program(0, 77);
    t[1].Volume(0, 100);
    t[1].Notes(0, {{0, w},
                   {74, h}, {72, q}, {69, q}, {67, h + q}, {0, q},
                   {69, q}, {72, q}, {74, h}, {77, h}, {76, q}, {74, w - q},
                   {72, h}, {69, q}, {67, q}, {65, h}, {67, q}, {69, q},
                   {62, w}, {0, w},
                   {74, q}, {77, q}, {79, h}, {81, h + q}, {79, q},
                   {77, h}, {74, h}, {72, w},
                   {69, q}, {72, q}, {74, q}, {72, q}, {69, h}, {67, h},
                   {62, h}}, 90);
    t[2].Name("koto");
    t[2].Program(1, 107);
    t[2].Volume(1, 90);
    const std::vector<std::pair<int, int>> arp = {{50, e}, {57, e}, {62, e}, {65, e}, {69, e}, {65, e}, {62, e}, {57, e}};
    const std::vector<std::pair<int, int>> arp2 = {{48, e}, {55, e}, {60, e}, {62, e}, {67, e}, {62, e}, {60, e}, {55, e}};
    std::vector<std::pair<int, int>> koto;
    for (int bar = 0; bar < 16; ++bar) {
        // Bars 3, 7, 11 and 15 move to the second figure. Both figures are eight eighths long, so
        // the koto fills 16 bars, 64 quarters, exactly as the melody does.
        const auto& a = (bar % 4 == 2) ? arp2 : arp;
        koto.insert(koto.end(), a.begin(), a.end());
    }
    t[2].Notes(1, koto, 70);
    return File(t);
}

std::vector<unsigned char> BattleTheme()
{
    // A driving 4/4 in E minor pentatonic, 8 bars over taiko.
    const int q = kTicks, e = q / 2, s = q / 4, h = 2 * q;
    std::vector<Track> t(4);
    t[0].Name("battle");
    t[0].Tempo(132);
    t[1].Name("taiko");
    t[1].Program(9, 116);
    t[1].Volume(9, 120);
    // On the percussion channel: 35 and 36 bass drums, 47 a low tom, 57 a cymbal.
    const std::vector<std::pair<int, int>> beat = {{36, q}, {0, e}, {36, e}, {47, q}, {36, s}, {36, s}, {47, e},
                                                   {36, q}, {36, e}, {47, e}, {36, e}, {47, e}, {35, e}, {47, e}};
    std::vector<std::pair<int, int>> drums = Repeat(beat, 4);
    // Only the first of the four repeats opens with the cymbal. The beat is two bars long, so four
    // repeats match the eight bars of the koto and the strings.
    drums.front().first = 57;
    t[1].Notes(9, drums, 110);
    t[2].Name("koto");
    t[2].Program(1, 107);
    t[2].Volume(1, 100);
    t[2].Notes(1, Repeat(std::vector<std::pair<int, int>>{
                             {64, e}, {67, e}, {69, e}, {71, e}, {74, q}, {71, e}, {69, e},
                             {67, e}, {69, e}, {71, e}, {67, e}, {64, h},
                             {76, e}, {74, e}, {71, e}, {69, e}, {71, q}, {74, e}, {76, e},
                             {79, e}, {76, e}, {74, e}, {71, e}, {69, q}, {67, q}},
                         2),
               95);
    t[3].Name("strings");
    t[3].Program(2, 48);
    t[3].Volume(2, 80);
    t[3].Chords(2, Repeat(std::vector<std::pair<std::vector<int>, int>>{
                              {{40, 52, 59}, 4 * q}, {{43, 55, 62}, 4 * q}, {{45, 57, 64}, 4 * q}, {{38, 50, 57}, 4 * q}},
                          2),
                70);
    return File(t);
}
