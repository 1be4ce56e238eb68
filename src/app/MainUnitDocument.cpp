// The document commands of the main window and its change tracking.
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "app/FileDialogSetup.h"
#include "app/MainUnit.h"
#include "app/WindowTranslation.h"
#include "app/tabs/BackgroundTab.h"
#include "app/tabs/DatabaseTab.h"
#include "app/tabs/PreviewTab.h"
#include "app/tabs/ProductsTab.h"
#include "files/MenuFile.h"
#include "foundation/Texts.h"

void TMainForm::updateTitle() {
    const QString name = fileName_.isEmpty() ? GetMessageText(8) : QFileInfo(fileName_).fileName();
    setWindowTitle(mainCaption_ + QStringLiteral(" - [") + name +
                   (changed_ ? QStringLiteral("*]") : QStringLiteral("]")));
}

void TMainForm::updateChangeMark() {
    // While the first showing translates the windows, their steps are where
    // the document starts, and the title is being translated.
    if (!trackingChanges_)
        return;
    changed_ = unrecordedChange_ || !undoStack_.isClean();
    updateTitle();
}

void TMainForm::SetChanged() {
    if (!trackingChanges_ || followingStep_)
        return;
    unrecordedChange_ = true;
    updateChangeMark();
}

void TMainForm::SetUnChanged() {
    unrecordedChange_ = false;
    undoStack_.setClean();
    updateChangeMark();
}

bool TMainForm::askToSaveChanges() {
    if (!changed_)
        return true;
    switch (prompts_->YesNoCancel(this, GetMessageText(5), GetMessageText(6))) {
    case TPrompts::Answer::Yes:
        return SaveFile();
    case TPrompts::Answer::No:
        return true;
    case TPrompts::Answer::Cancel:
        break;
    }
    return false;
}

void TMainForm::NewAll() {
    undoStack_.clear();
    doc_.clearMenu();
    productsTab_->ListProds();
    previewTab_->repaintPreview();
    backgroundTab_->repaintTextureView();
    fileName_.clear();
    SetUnChanged();
}

void TMainForm::newDocument() {
    if (askToSaveChanges())
        NewAll();
}

bool TMainForm::OpenFile() {
    const QString path =
        prompts_->OpenMenuFileName(this, *fileDialog(QStringLiteral("OpenDialog1")));
    if (path.isEmpty())
        return false;
    return OpenFileWithName(path);
}

void TMainForm::openDocument() {
    if (askToSaveChanges())
        OpenFile();
}

bool TMainForm::SaveFile() {
    bool result = false;
    if (!fileName_.isEmpty()) {
        result = SaveTheFile();
    } else {
        const QString path =
            prompts_->SaveMenuFileName(this, saveDialogFor("SaveDialog1", QStringLiteral("mnx")));
        if (!path.isEmpty()) {
            fileName_ = path;
            result = SaveTheFile();
        }
    }
    if (result)
        SetUnChanged();
    return result;
}

void TMainForm::saveDocument() {
    SaveFile();
}

void TMainForm::saveDocumentAs() {
    const QString path =
        prompts_->SaveMenuFileName(this, saveDialogFor("SaveDialog1", QStringLiteral("mnx")));
    if (path.isEmpty())
        return;
    fileName_ = path;
    if (SaveTheFile())
        SetUnChanged();
}

void TMainForm::quit() {
    close();
}

void TMainForm::showAbout() {
    prompts_->ShowAbout(this);
}

bool TMainForm::OpenFileWithName(const QString& path) {
    return openMenu(path, false);
}

void TMainForm::openRecentFile(const QString& path) {
    if (askToSaveChanges())
        openMenu(path, true);
}

bool TMainForm::openMenu(const QString& path, bool missingIsError) {
    if (!missingIsError && !QFileInfo::exists(path)) {
        // Nothing to read: the document stays, and the next Save creates the
        // file that was asked for. The title names it, so that what the user
        // sees and what Save writes agree.
        fileName_ = path;
        updateTitle();
        return false;
    }
    QString error;
    if (!OpenMenuFile(path, doc_, &error)) {
        // The open document, its name and its change mark stay as they were.
        prompts_->Error(this, TranslateText(QStringLiteral("Die Speisekarte kann nicht geöffnet "
                                                           "werden:")) +
                                  QLatin1Char('\n') + QDir::toNativeSeparators(path) +
                                  QStringLiteral("\n\n") + error);
        return false;
    }
    undoStack_.clear();
    fileName_ = path;
    // The first category is selected; like any selection this marks the
    // document changed, until the open ends unchanged below.
    productsTab_->selectFirstCategory();
    productsTab_->ListProds();
    databaseTab_->ListDatabase();
    previewTab_->repaintPreview();
    backgroundTab_->repaintTextureView();
    SetUnChanged();
    rememberFile(path);
    return true;
}

bool TMainForm::SaveTheFile() {
    QString error;
    if (!SaveMenuFile(doc_, fileName_, &error)) {
        // The title names the file that the next Save writes, also when this
        // save failed; the document stays marked changed.
        updateTitle();
        prompts_->Error(this, TranslateText(QStringLiteral(
                                  "Die Speisekarte konnte nicht gespeichert werden.")) +
                                  QStringLiteral("\n\n") + error);
        return false;
    }
    SetUnChanged();
    rememberFile(fileName_);
    return true;
}

// --- recent files and suggested names ----------------------------------------

namespace {

// Where the form storage keeps the recent files.
const QString RecentFilesKey = QStringLiteral("TMainForm/ZuletztGeoeffnet");

// Characters that no file name may hold on any of the systems the menu may
// travel to.
bool unfitForFileNames(QChar c) {
    return c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c);
}

} // namespace

QStringList TMainForm::recentFiles() const {
    QStringList files = QSettings().value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    return files.mid(0, RecentFileCount);
}

void TMainForm::rememberFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    QSettings().setValue(RecentFilesKey, files.mid(0, RecentFileCount));
    fillRecentMenu();
}

void TMainForm::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("ZuletztGeoeffnetDatei%1").arg(i + 1));
        // A path is shown as it is, in every language.
        KeepTextOutOfTranslation(item);
        const QString path = files[i];
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

QString TMainForm::suggestedFileName(const QString& suffix) const {
    QString base;
    if (!fileName_.isEmpty()) {
        base = QFileInfo(fileName_).completeBaseName();
    } else {
        for (const QChar c : doc_.text(TextSetting::Heading))
            base += unfitForFileNames(c) ? QChar(u' ') : c;
        base = base.simplified();
        // At most 100 characters, not cutting a pair of surrogates apart.
        if (base.size() > 100)
            base.truncate(base[99].isHighSurrogate() ? 99 : 100);
        // A name of dots alone names a folder; trailing dots and blanks are
        // dropped by some systems.
        while (base.endsWith(QLatin1Char('.')) || base.endsWith(QLatin1Char(' ')))
            base.chop(1);
    }
    if (base.isEmpty())
        base = QFileInfo(GetMessageText(8)).completeBaseName();
    return base + QLatin1Char('.') + suffix;
}

const TFileDialogSetup& TMainForm::saveDialogFor(const char* dialogName, const QString& suffix) {
    auto* dialog = findChild<TFileDialogSetup*>(QString::fromLatin1(dialogName));
    const QString name = suggestedFileName(suffix);
    // A titled menu's names go beside its file.
    dialog->setSuggestedName(fileName_.isEmpty() ? name
                                                 : QFileInfo(fileName_).dir().filePath(name));
    return *dialog;
}
