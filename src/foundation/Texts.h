#pragma once

#include <QString>

// The texts the program shows. Every such text is written in German in the
// code and passes through TranslateText (or GetMessageText for the built-in
// messages) on its way to the user.
//
// Where the translations come from is not this folder's business: a text
// source is installed at start (the translation table) and removed when it
// goes. With none installed — the headless commands, tests that start no
// table — every text stays German and nothing is registered anywhere.

// Answers a German text with the text in the active language.
class TTextSource {
public:
    virtual ~TTextSource() = default;
    virtual QString TranslateText(const QString& text) = 0;
};

// Installs `source` (none: texts stay German). The caller keeps it alive
// until it installs another one or none.
void SetTextSource(TTextSource* source);
// The installed text source, or none.
TTextSource* TextSource();

// The built-in messages, German, slots 1 to 20; empty slots are reserved.
extern const char* const MessageTexts[20];

// Any text the program shows, given in German, in the active language.
QString TranslateText(const QString& text);
// Sets `text` to built-in message n (1 to 20) in the active language; any
// other n leaves `text` as it was.
void GetMessageText(int n, QString& text);
// The same, starting from an empty text.
QString GetMessageText(int n);
// Passes every built-in message through TranslateText, so that each stands in
// the text source.
void TranslateAllMessages();
