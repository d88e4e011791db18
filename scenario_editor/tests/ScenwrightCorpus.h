// The corpus scenarios of tests/corpus, built into the tests.
#pragma once

struct ScenwrightCorpusFile {
    const char* name;
    const unsigned char* bytes;
    int size;
};

extern const ScenwrightCorpusFile g_scenwrightCorpus[];
extern const int g_scenwrightCorpusCount;
