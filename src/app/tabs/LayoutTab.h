#pragma once

#include <QWidget>

#include "foundation/FontSetting.h"

class MenuDocument;
class QButtonGroup;
class QCheckBox;
class QLayout;
class QLineEdit;
class TMenuEditor;
class TPrompts;
class TSettingBinder;

// The tab "Layout": page margins, currency, the layout switches, the card's
// decimal separator and the
// buttons that open the font dialogs: the nine fonts and the legends' own.
class TLayoutTab : public QWidget {
    Q_OBJECT
public:
    TLayoutTab(TMenuEditor& editor, TPrompts& prompts, QWidget* parent = nullptr);

    // Opens the font dialog of `role` on the current font and stores a
    // confirmed choice in the document.
    void chooseFont(FontRole role);
    // The same for the legends' own font (the footer's until one is chosen).
    void chooseLegendFont();

private:
    // "Dezimalzeichen:" with its two choices, which set the card's separator.
    QLayout* makeDecimalSeparatorRow();
    // Checks the decimal separator the card writes its prices with.
    void showDecimalSeparator();

    TMenuEditor& editor_;
    MenuDocument& doc_;
    TPrompts& prompts_;
    TSettingBinder* binder_ = nullptr;
    QButtonGroup* separators_ = nullptr; // comma, point
    QLineEdit* webAddress_ = nullptr;    // "Adresse der Webseite"
    QCheckBox* qrCode_ = nullptr;        // the QR code on the card
};
