// Test helpers for the scenario document: the game's stand-in province map
// (ScenarioFixture.h) for both readers, loading text into a document,
// writing a document to bytes, and a recorder of the editor's prompts.
#pragma once

#include "ScenwrightDoc.h"

#include <memory>
#include <string>
#include <vector>

// Records every prompt ("OK:", "OKCANCEL:", "OKCANCEL?:" with the question
// icon, "YESNO:", "SELECT_DAIMYOU", "SELECT_BUSHOU s k", "RESOURCES") and
// answers questions and selections from the queues (yes and OK when empty).
class CPromptRecorder : public IScenwrightPrompts {
public:
    void MessageOk(const char* text) override { messages.emplace_back(text); log.push_back(std::string("OK:") + text); }
    bool AskOkCancel(const char* text, bool questionIcon) override
    {
        messages.emplace_back(text);
        log.push_back(std::string(questionIcon ? "OKCANCEL?:" : "OKCANCEL:") + text);
        return Answer();
    }
    bool AskYesNo(const char* text) override
    {
        messages.emplace_back(text);
        log.push_back(std::string("YESNO:") + text);
        return Answer();
    }
    bool SelectDaimyou(CScenwrightDoc&, int& value) override
    {
        log.push_back("SELECT_DAIMYOU");
        return Choice(value);
    }
    bool SelectBushou(CScenwrightDoc&, int shiro, int kuni, int& value) override
    {
        log.push_back("SELECT_BUSHOU " + std::to_string(shiro) + " " + std::to_string(kuni));
        return Choice(value);
    }
    void ShowResourceUsage(CScenwrightDoc&) override { log.push_back("RESOURCES"); }
    void Clear()
    {
        messages.clear();
        log.clear();
    }
    std::vector<std::string> messages;
    std::vector<std::string> log;
    std::vector<bool> answers;     // taken from the front
    std::vector<int> choices;      // selection results, -1000 cancels

private:
    bool Answer()
    {
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    bool Choice(int& value)
    {
        if (choices.empty())
            return false;
        const int c = choices.front();
        choices.erase(choices.begin());
        if (c == -1000)
            return false;
        value = c;
        return true;
    }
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
// The same for the scenario file at path.
std::string GameFileImage(const char* path, int& code);

// The offset of the first byte where two images differ (printing the bytes
// around it), -1 when they are equal.
long FirstDifference(const std::string& a, const std::string& b);

// The game reads the original text and the editor's file alike: both load
// with code 0 and give equal images (GameLoadImage).
void ExpectGameReadsAlike(const std::string& original, const std::string& edited, const char* what = "");
