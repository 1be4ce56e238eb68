/*
 * Builds the background tab and keeps its texture view in step with the document. The tab has a
 * file field with a browse action and a problem note, a size group and a colour group bound to
 * settings through the binder, and a scroll box that shows the prepared texture. The document's
 * change signals start the preparation: a new file name or a grey or lighten flag prepares at
 * once, while brightness and saturation wait on a 300 ms single-shot timer. Each preparation
 * updates the note once showTextureProblems has been called, sizes and repaints the view, and
 * emits textureChanged.
 */
#include "app/tabs/BackgroundTab.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/DataFiles.h"
#include "app/FileDialogSetup.h"
#include "app/PaintBox.h"
#include "app/Prompts.h"
#include "app/SettingBinder.h"
#include "app/WindowTranslation.h"
#include "app/tabs/Controls.h"
#include "editing/MenuEditor.h"
#include "foundation/MenuDocument.h"
#include "foundation/Texts.h"
#include "texture/Dib.h"

// The checks run in order. No file named, or a texture that loaded, gives an empty text. Otherwise
// the existence of the texture's own file path picks the message. For example, a named file that
// is missing gives the translated "Datei nicht gefunden", and a file that is present but
// unreadable gives "Bild nicht lesbar".
QString TextureProblem(const TTexture& texture, const QString& fileName) {
    if (fileName.isEmpty() || !texture.isEmpty())
        return QString();
    if (!QFileInfo(texture.filePath()).isFile())
        return TranslateText(QStringLiteral("Datei nicht gefunden"));
    return TranslateText(QStringLiteral("Bild nicht lesbar"));
}

// The binder is a child of this tab, so Qt deletes it with the tab.
TBackgroundTab::TBackgroundTab(TMenuEditor& editor, TPrompts& prompts, QWidget* parent)
    : QWidget(parent), doc_(editor.document()), prompts_(prompts), texture_(ProgramDataFolder()),
      binder_(new TSettingBinder(editor, this)) {
    auto* column = new QVBoxLayout(this);
    // The file field above the two groups, so that the tab fits the window's
    // design width.
    auto* file = new QGridLayout;
    fileField_ = MakeNamed<QLineEdit>("FilenameEdit2");
    fileField_->setMinimumWidth(220);
    QAction* browse =
        fileField_->addAction(QIcon::fromTheme(QStringLiteral("document-open"),
                                               style()->standardIcon(QStyle::SP_DirOpenIcon)),
                              QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("FilenameEdit2Browse"));
    // The file name and the note are the program's own; the browse dialog's
    // filter is translated.
    KeepTextOutOfTranslation(fileField_);
    browseDialog_ =
        new TFileDialogSetup("FilenameEdit2", GetDIBOpenFilter(), QString(), false, this);
    connect(browse, &QAction::triggered, this, &TBackgroundTab::browseTextureFile);
    problemNote_ = MakeNamed<QLabel>("TextureProblem");
    KeepTextOutOfTranslation(problemNote_);
    // The note keeps its line, so the controls stay put when it comes and goes.
    problemNote_->setMinimumHeight(problemNote_->fontMetrics().height());
    QPalette warning = problemNote_->palette();
    warning.setColor(QPalette::WindowText, QColor(170, 0, 0));
    problemNote_->setPalette(warning);
    file->addWidget(MakeLabel("Dateiname:", fileField_), 0, 0);
    file->addWidget(fileField_, 0, 1);
    file->addWidget(problemNote_, 1, 1);
    file->setColumnStretch(1, 1);
    column->addLayout(file);

    auto* groups = new QHBoxLayout;

    auto* size = new QGroupBox(QStringLiteral("Größe der Grafik"), this);
    auto* sizeGrid = new QGridLayout(size);
    auto* tileWidth = MakeNamed<QDoubleSpinBox>("BreitEd2");
    auto* tileHeight = MakeNamed<QDoubleSpinBox>("HochEd2");
    QCheckBox* keepAspect = MakeCheckBox("SVerh2Check", "Seitenverhältnis beibehalten");
    sizeGrid->addWidget(MakeLabel("Breite:", tileWidth), 0, 0);
    sizeGrid->addWidget(tileWidth, 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("cm")), 0, 2);
    sizeGrid->addWidget(MakeLabel("Höhe:", tileHeight), 1, 0);
    sizeGrid->addWidget(tileHeight, 1, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("cm")), 1, 2);
    sizeGrid->addWidget(keepAspect, 2, 0, 1, 3);
    groups->addWidget(size);

    auto* look = new QGroupBox(QStringLiteral("Sichtbarkeits Einstellungen"), this);
    auto* lookGrid = new QGridLayout(look);
    QCheckBox* grey = MakeCheckBox("GrayScaleCheck", "Textur in Graustufen umwandeln");
    QCheckBox* lighten =
        MakeCheckBox("LightenCheck", "Textur aufhellen und Sättigung neu berechnen");
    auto* brightness = MakeNamed<QSpinBox>("HellEd");
    auto* saturation = MakeNamed<QSpinBox>("SatEd");
    lookGrid->addWidget(grey, 0, 0, 1, 3);
    lookGrid->addWidget(lighten, 1, 0, 1, 3);
    lookGrid->addWidget(MakeLabel("Helligkeit %:", brightness), 2, 0);
    lookGrid->addWidget(brightness, 2, 1);
    lookGrid->addWidget(MakeLabel("Sättigung:", saturation), 3, 0);
    lookGrid->addWidget(saturation, 3, 1);
    lookGrid->addWidget(new QLabel(QStringLiteral("(größer 0=Farben intensiver)")), 3, 2);
    groups->addWidget(look);
    groups->addStretch(1);
    column->addLayout(groups);

    textureBox_ = MakeScrollBox(this, "ScrollBox2");
    // The view sits inside the scroll box's inner widget at zero size. sizeTextureView later gives
    // both of them the image's size, so the scroll range matches the texture.
    textureView_ = MakeNamed<TPaintBox>("PaintBox2", textureBox_->widget());
    textureView_->move(0, 0);
    textureView_->resize(0, 0);
    textureView_->onPaint = [this](QPainter& p, const QRect&) { paintTextureView(p); };
    column->addWidget(textureBox_, 1);

    // Each control is tied to the setting of the kind that the document's change signals below
    // report.
    binder_->Bind(fileField_, TextSetting::TextureFile);
    binder_->Bind(tileWidth, NumberSetting::TileWidth);
    binder_->Bind(tileHeight, NumberSetting::TileHeight);
    binder_->Bind(keepAspect, FlagSetting::TextureKeepsAspect);
    binder_->Bind(grey, FlagSetting::TextureGrey);
    binder_->Bind(lighten, FlagSetting::TextureLightened);
    binder_->Bind(brightness, NumberSetting::TextureBrightness);
    binder_->Bind(saturation, NumberSetting::TextureSaturation);

    // This delay is restarted by prepareTextureSoon and cut short by prepareTexture.
    preparationDelay_ = new QTimer(this);
    preparationDelay_->setObjectName(QStringLiteral("Timer1"));
    preparationDelay_->setSingleShot(true);
    preparationDelay_->setInterval(300);
    connect(preparationDelay_, &QTimer::timeout, this, &TBackgroundTab::prepareTexture);

    // Only these settings start a preparation. Tile width, tile height and keeping the aspect
    // ratio leave the prepared texture as it is.
    connect(&doc_, &MenuDocument::textChanged, this, [this](TextSetting s) {
        if (s == TextSetting::TextureFile)
            prepareTexture();
    });
    connect(&doc_, &MenuDocument::flagChanged, this, [this](FlagSetting s) {
        if (s == FlagSetting::TextureGrey || s == FlagSetting::TextureLightened)
            prepareTexture();
    });
    connect(&doc_, &MenuDocument::numberChanged, this, [this](NumberSetting s) {
        if (s == NumberSetting::TextureBrightness || s == NumberSetting::TextureSaturation)
            prepareTextureSoon();
    });
}

void TBackgroundTab::prepareTexture() {
    // Stopping the timer keeps a pending delayed preparation from running a second time right
    // after this one.
    preparationDelay_->stop();
    texture_.Prepare(doc_);
    // Until showTextureProblems has been called, the note keeps its text, which stays empty from
    // construction.
    if (showProblems_)
        problemNote_->setText(TextureProblem(texture_, doc_.text(TextSetting::TextureFile)));
    repaintTextureView();
    emit textureChanged();
}

void TBackgroundTab::showTextureProblems() {
    showProblems_ = true;
    problemNote_->setText(TextureProblem(texture_, doc_.text(TextSetting::TextureFile)));
}

void TBackgroundTab::prepareTextureSoon() {
    // Stop and start begins the countdown again. For example, edits at 0, 100 and 200 ms give a
    // single preparation at about 500 ms.
    preparationDelay_->stop();
    preparationDelay_->start();
}

bool TBackgroundTab::sizeTextureView() {
    // An empty texture gives 0×0, so nothing is scrollable and nothing is painted.
    const QSize size =
        texture_.isEmpty() ? QSize(0, 0) : QSize(texture_.width(), texture_.height());
    if (textureView_->size() == size)
        return false;
    textureView_->resize(size);
    // The scroll box's inner widget is resized too; without this the scroll bars would not follow
    // the image size.
    textureBox_->widget()->resize(size);
    return true;
}

void TBackgroundTab::repaintTextureView() {
    // An empty view gets no paint events: its size is settled here.
    sizeTextureView();
    textureView_->update();
}

void TBackgroundTab::paintTextureView(QPainter& painter) {
    // Sizing in the paint handler as well keeps the view matched to the image even when the
    // texture changed without a call to repaintTextureView.
    sizeTextureView();
    if (texture_.isEmpty())
        return;
    // The image is drawn unscaled at the origin, and the view has exactly its size.
    painter.drawImage(0, 0, texture_.image());
}

void TBackgroundTab::browseTextureFile() {
    // The dialog starts from the current field text. An empty result, as on cancel, leaves the
    // field unchanged.
    const QString path = prompts_.BrowseFileName(this, *browseDialog_, fileField_->text());
    if (!path.isEmpty())
        fileField_->setText(path);
}
