// The main window's exports for the web: the menu as a web page and the QR
// code of its address.
#include <QStatusBar>

#include "app/FileDialogSetup.h"
#include "app/MainUnit.h"
#include "app/Prompts.h"
#include "files/OutputFile.h"
#include "foundation/NamedSettings.h"
#include "foundation/Texts.h"
#include "texture/Texture.h"
#include "web/QrCode.h"
#include "web/WebPage.h"

namespace {

// The save dialog `name` with its filter, made when first asked for. It comes
// after the window's texts were translated, so its filter is translated here.
const TFileDialogSetup& webDialog(QObject* window, const char* name, const QString& filter,
                                  const QString& suffix) {
    // When the dialog is first asked for, it is created with the window as its Qt parent, so later
    // calls find the same dialog by name. Its filter is translated once, at creation.
    auto* dialog = window->findChild<TFileDialogSetup*>(QString::fromLatin1(name));
    if (!dialog)
        dialog = new TFileDialogSetup(name, TranslateText(filter), suffix, true, window);
    return *dialog;
}

} // namespace

void TMainForm::exportWebPage() {
    // This must come before saveDialogFor, which looks the dialog up by name and uses it without a
    // null check.
    webDialog(this, "SaveDialog5", QStringLiteral("Webseiten (*.html)|*.html"),
              QStringLiteral("html"));
    const QString name =
        prompts_->SavePdfFileName(this, saveDialogFor("SaveDialog5", QStringLiteral("html")));
    if (name.isEmpty())
        return;
    TWebPageOptions options;
    options.language = WebLanguageCode(language());
    options.texture = texture().image();
    if (!WriteWholeFile(name, WebPageHtml(doc_, options))) {
        prompts_->Error(this, GetMessageText(19) + u' ' + name);
        return;
    }
    statusBar()->showMessage(TranslateText(QStringLiteral("Webseite geschrieben: ")) + name);
}

// The address is checked and encoded before the save dialog, so the user is never asked for a file
// name that could not be written.
void TMainForm::exportQrCode() {
    const QString address = MenuWebAddress(doc_);
    if (address.isEmpty()) {
        prompts_->Error(this, TranslateText(QStringLiteral(
                                  "Die Speisekarte hat keine Adresse der Webseite. Tragen Sie "
                                  "sie auf der Seite „Layout“ unter „Adresse der Webseite“ ein.")));
        return;
    }
    const TQrCode code = TQrCode::Encode(address.toUtf8());
    if (code.isNull()) {
        prompts_->Error(this, TranslateText(QStringLiteral(
                                  "Die Adresse der Webseite ist für einen QR-Code zu lang.")));
        return;
    }
    webDialog(this, "SaveDialog6",
              QStringLiteral("PNG-Bilder (*.png)|*.png|SVG-Grafiken (*.svg)|*.svg"),
              QStringLiteral("png"));
    const QString name =
        prompts_->SavePdfFileName(this, saveDialogFor("SaveDialog6", QStringLiteral("png")));
    if (name.isEmpty())
        return;
    // The format follows the chosen extension, ignoring case: "Code.SVG" gets SVG, and any other
    // name gets PNG.
    const bool svg = name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    if (!WriteWholeFile(name, svg ? code.svg() : code.png())) {
        prompts_->Error(this, GetMessageText(19) + u' ' + name);
        return;
    }
    statusBar()->showMessage(TranslateText(QStringLiteral("QR-Code geschrieben: ")) + name);
}
