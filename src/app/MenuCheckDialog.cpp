/*
 * The dialog lists the results of checking the menu document, which it holds by reference, so the
 * document must outlive the dialog. check() runs CheckMenu on the paper that paper_ gives, or on
 * A4. It then refills the list with one line per finding in the same order as findings_, so a row
 * number indexes findings_. Activating a row emits findingChosen with that finding.
 */
#include "app/MenuCheckDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Texts.h"

TMenuCheckDialog::TMenuCheckDialog(MenuDocument& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setObjectName(QStringLiteral("MenuCheckForm"));
    setWindowTitle(TranslateText(QStringLiteral("Speisekarte prüfen")));
    resize(720, 400);
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("SummaryLabel"));
    summary_->setWordWrap(true);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("FindingList"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* again = buttons->addButton(TranslateText(QStringLiteral("Erneut prüfen")),
                                            QDialogButtonBox::ActionRole);
    again->setObjectName(QStringLiteral("CheckAgainBtn"));
    QPushButton* close = buttons->addButton(TranslateText(QStringLiteral("Schließen")),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBtn"));
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    connect(again, &QPushButton::clicked, this, &TMenuCheckDialog::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The bounds check covers an item without a valid row (row -1) or a list that is out of step
    // with findings_.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int i = list_->row(item);
        if (i >= 0 && i < findings_.size())
            emit findingChosen(findings_[i]);
    });
}

void TMenuCheckDialog::check() {
    // The paper is asked for at each check, so a second check uses the paper set by then.
    findings_ = CheckMenu(doc_, paper_ ? paper_() : A4PageSetup());
    list_->clear();
    for (const TMenuFinding& f : findings_)
        list_->addItem(FindingText(doc_, f));
    // The summary chooses its text by count: 0 gives the all-clear, 1 gives the singular, and 2 or
    // more fill the count into "%1 Hinweise:".
    if (findings_.isEmpty())
        summary_->setText(TranslateText(QStringLiteral("Die Speisekarte ist in Ordnung.")));
    else if (findings_.size() == 1)
        summary_->setText(TranslateText(QStringLiteral("1 Hinweis:")));
    else
        summary_->setText(TranslateText(QStringLiteral("%1 Hinweise:")).arg(findings_.size()));
}
