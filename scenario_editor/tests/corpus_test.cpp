// The corpus: every file reads, writes and reads again to the same bytes,
// and the game reads the edited file as it read the original.
#include "ScenwrightCorpus.h"
#include "ScenwrightDoc.h"
#include "ScenwrightFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string Bytes(const ScenwrightCorpusFile& f)
{
    return std::string(reinterpret_cast<const char*>(f.bytes), static_cast<size_t>(f.size));
}

TEST(ScenwrightCorpus, ReadWriteReadIsStable)
{
    ASSERT_GE(g_scenwrightCorpusCount, 4);
    for (int i = 0; i < g_scenwrightCorpusCount; ++i) {
        const ScenwrightCorpusFile& f = g_scenwrightCorpus[i];
        CScenwrightTestEnv env;
        bool ok = false;
        auto first = LoadDoc(Bytes(f), &ok, f.name);
        ASSERT_TRUE(ok) << f.name << " " << (env.prompts.messages.empty() ? "" : env.prompts.messages.back());
        const std::string written = SaveBytes(*first);
        auto second = LoadDoc(written, &ok, "second.snr");
        ASSERT_TRUE(ok) << f.name;
        EXPECT_EQ(SaveBytes(*second), written) << f.name;
    }
}

TEST(ScenwrightCorpus, GameReadsTheEditedFileAlike)
{
    for (int i = 0; i < g_scenwrightCorpusCount; ++i) {
        const ScenwrightCorpusFile& f = g_scenwrightCorpus[i];
        CScenwrightTestEnv env;
        auto doc = LoadDoc(Bytes(f), nullptr, f.name);
        ASSERT_EQ(doc->LoadError(), 0) << f.name;
        ExpectGameReadsAlike(Bytes(f), SaveBytes(*doc), f.name);
    }
}

// Every cut inside a section is refused, and the document is left in the
// failed-load state.
TEST(ScenwrightCorpus, TruncatedSectionsAreRefused)
{
    const std::string text = Bytes(g_scenwrightCorpus[0]);
    // The bodies of the sections: from the end of an opening line to the
    // start of the closing "}" line at the left margin.
    std::vector<std::pair<size_t, size_t>> bodies;
    for (size_t p = 0; p < text.size();) {
        const size_t eol = text.find('\n', p);
        const std::string line = text.substr(p, eol - p);
        if (line.size() > 3 && line[0] != '\t' && line.compare(line.size() - 3, 3, " {\r") == 0) {
            const size_t close = text.find("\n}\r\n", eol);
            bodies.emplace_back(eol + 1, close + 1);
        }
        p = eol + 1;
    }
    ASSERT_GT(bodies.size(), 15u);
    CScenwrightTestEnv env;
    int refused = 0;
    for (size_t cut = 1; cut < text.size(); cut += 17) {
        bool inside = false;
        for (const auto& b : bodies)
            if (cut >= b.first && cut <= b.second)
                inside = true;
        if (!inside)
            continue;
        // A cut that ends the file after a comment line closes the section.
        const size_t lineStart = text.rfind('\n', cut - 1);
        const std::string lastLine = text.substr(lineStart + 1, cut - lineStart - 1);
        const size_t first = lastLine.find_first_not_of(" \t");
        if (first != std::string::npos && lastLine[first] == '/')
            continue;
        auto doc = LoadDoc(text.substr(0, cut), nullptr, "cut.snr");
        EXPECT_NE(doc->LoadError(), 0) << cut;
        EXPECT_TRUE(doc->m_empty) << cut;
        ++refused;
    }
    EXPECT_GT(refused, 80);
}

}  // namespace
