// Test helpers for the scenario document: the game's stand-in province map
// (ScenarioFixture.h) for both readers, loading text into a document,
// writing a document to bytes, and a recorder of the editor's prompts.
#pragma once

#include "ScenwrightDoc.h"

#include <memory>
#include <string>
#include <vector>

class CPromptRecorder : public IScenwrightPrompts {
public:
    void MessageOk(const char* text) override { messages.emplace_back(text); }
    bool AskOkCancel(const char* text) override { messages.emplace_back(text); return true; }
    bool AskYesNo(const char* text) override { messages.emplace_back(text); return true; }
    int SelectDaimyou(CScenwrightDoc&) override { return -1; }
    int SelectBushou(CScenwrightDoc&, int, int) override { return -1; }
    std::vector<std::string> messages;
};

class CLineLength : public IScenwrightApp {
public:
    explicit CLineLength(int n) : length(n) {}
    int GetMaxLineLength() const override { return length; }
    int length;
};

// Installs the stand-in map for the document and the game (kuniCount
// provinces) and a fresh prompt recorder; undone by the destructor.
class CScenwrightTestEnv {
public:
    explicit CScenwrightTestEnv(int kuniCount = 4);
    ~CScenwrightTestEnv();
    CPromptRecorder prompts;
};

// Loads text (written to a temporary file named name) into a new document.
std::unique_ptr<CScenwrightDoc> LoadDoc(const std::string& text, bool* ok = nullptr,
                                        const char* name = "doc.snr");

// The bytes the document writes.
std::string SaveBytes(CScenwrightDoc& doc);

// Loads text with the game's reader and returns its code and a byte image of
// the tables it filled (header values, words, display areas, clans,
// relations, castle types, castles, messages), for comparing two loads.
std::string GameLoadImage(const std::string& text, int& code, const char* name = "game.snr");

// The offset of the first byte where two images differ (printing the bytes
// around it), -1 when they are equal.
long FirstDifference(const std::string& a, const std::string& b);

// The game reads the original text and the editor's file alike: both load
// with code 0 and give equal images (GameLoadImage).
void ExpectGameReadsAlike(const std::string& original, const std::string& edited, const char* what = "");
