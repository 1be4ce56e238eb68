#pragma once

#include <functional>

#include <QDialog>
#include <QList>

#include "checking/MenuCheck.h"

class QLabel;
class QListWidget;

// The window of "Datei" > "Speisekarte prüfen...": the findings of the menu
// check, one per line. It stays open beside the main window; a double click
// on a finding asks the main window to show its product or legend entry, and
// "Erneut prüfen" checks the menu again after the user has mended it. It is
// made when first asked for, so its texts come through the translation table
// here rather than through the walk over the windows made at start. The
// pages are laid out on the paper that `paper` gives when the check runs (A4
// without it).
class TMenuCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMenuCheckDialog(MenuDocument& doc, QWidget* parent = nullptr);

    void setPaper(std::function<TPageSetup()> paper) { paper_ = std::move(paper); }

    // Checks the menu and lists what it finds.
    void check();
    const QList<TMenuFinding>& findings() const { return findings_; }
    QListWidget* findingList() const { return list_; }

signals:
    void findingChosen(const TMenuFinding& finding);

private:
    MenuDocument& doc_;
    std::function<TPageSetup()> paper_;
    QList<TMenuFinding> findings_;
    QLabel* summary_ = nullptr;
    QListWidget* list_ = nullptr;
};
