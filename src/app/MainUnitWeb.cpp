// The main window's exports for the web: the menu as a web page.
#include <QStatusBar>

#include "app/FileDialogSetup.h"
#include "app/MainUnit.h"
#include "app/Prompts.h"
#include "files/OutputFile.h"
#include "foundation/Texts.h"
#include "texture/Texture.h"
#include "web/WebPage.h"

namespace {

// The save dialog `name` with its filter, made when first asked for.
const TFileDialogSetup& webDialog(QObject* window, const char* name, const QString& filter,
                                  const QString& suffix) {
    auto* dialog = window->findChild<TFileDialogSetup*>(QString::fromLatin1(name));
    if (!dialog)
        dialog = new TFileDialogSetup(name, filter, suffix, true, window);
    return *dialog;
}

} // namespace

void TMainForm::exportWebPage() {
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
