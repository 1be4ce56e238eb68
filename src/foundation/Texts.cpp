/*
 * Keeps one installed text source in a file-local pointer and sends every translation through it.
 * Message numbers are one-based indexes into MessageTexts, whose UTF-8 strings are decoded on each
 * request.
 */
#include "foundation/Texts.h"

#include <iterator>

namespace {

// Not owned; SetTextSource only stores it, and nothing here deletes it.
TTextSource* installedSource = nullptr;

} // namespace

const char* const MessageTexts[20] = {
    "Konnte die folgende Datei nicht öffnen: ",
    "Bitte schließen Sie das Programm und starten Sie es neu.",
    "Übersetzen",
    "paper.jpg",
    "Die Datei wurde noch nicht gespeichert. Wollen Sie jetzt speichern?",
    "Speichern",
    "",
    "unbenannt.mnx",
    "",
    "Preis auf Anfrage",
    "",
    "Speisekarte drucken",
    "Kategorie",
    "Bezeichnung",
    "Beschreibung",
    "Preis",
    "Bestellnummer",
    "Menge",
    "Konnte die folgende Datei nicht anlegen:",
    "",
};

void SetTextSource(TTextSource* source) {
    installedSource = source;
}

TTextSource* TextSource() {
    return installedSource;
}

QString TranslateText(const QString& text) {
    if (TTextSource* source = installedSource)
        return source->TranslateText(text);
    return text;
}

void GetMessageText(int n, QString& text) {
    // The number is one-based: message 1 is MessageTexts[0]. Any n of 0, below 0 or above 20
    // leaves `text` untouched.
    if (n >= 1 && n <= int(std::size(MessageTexts)))
        text = TranslateText(QString::fromUtf8(MessageTexts[n - 1]));
}

QString GetMessageText(int n) {
    QString text;
    GetMessageText(n, text);
    return text;
}

void TranslateAllMessages() {
    // The results are thrown away; only the TranslateText calls are wanted.
    for (int n = 1; n <= int(std::size(MessageTexts)); ++n)
        GetMessageText(n);
}
