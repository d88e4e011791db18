// The check that views and dialogs make before they store typed text in the
// document: a text must read back from the scenario file as it was typed.
#pragma once

#include "Afx.h"

namespace Scenwright {

enum class TextKind {
    Id,              // IDs of records: 1 to 25 bytes, no blank
    Name,            // clan, castle, general, label, partner and market names: 20 bytes
    EventName,       // seasonal event names and condition event titles: 50 bytes
    LoopVariable,    // 50 bytes
    Data,            // condition and happening data: 200 bytes
    PaletteComment,  // 40 bytes
    FileName,        // the map file name: 99 bytes
    Plain,           // other one-line texts (title, words, pictures, music)
    Description,     // descriptions: lines written with "\n", "," and ":" allowed
    Message,         // message, opening and ending lines: 10000 bytes, "," and ":" allowed
};

// nullptr when the text can be stored, else the reason to show the user.
const char* CheckText(TextKind kind, const char* text);

// The tables whose IDs are typed into the editor.
enum class IdTable { Daimyou, ShiroType, Shiro, Bushou, Event, CondEvent, Other };

// nullptr when id can stand for a record of its table, else the reason to
// show the user: a word that the readers take for a meaning of their own
// where such an ID is written (NONE and VARIABLE for clans, castles and
// generals in the event arguments; D_ALL, D_FREE and a name in brackets for
// clans in the relations and the generals' lines).
const char* ReservedIdRefusal(IdTable table, const char* id);

// True when text ends in "&+", which continues the line it ends.
bool EndsInContinuation(const char* text);
// nullptr when no line of text ends in "&+": a written text, quoted or
// not, that ends its line with it joins the next line; else the reason.
const char* ContinuationRefusal(const char* text);

// nullptr when no line of a text written as a block of quoted lines (an
// opening, an ending, an event message) is a lone "}", which the readers
// take for the end of the block; else the reason.
const char* BlockLineRefusal(const char* text);

// Cuts a CP932 text to at most limit bytes without splitting a character.
void CutString(CString& text, int limit);

}  // namespace Scenwright
