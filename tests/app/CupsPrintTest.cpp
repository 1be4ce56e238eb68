// Printing on a queue of the print system: a CUPS scheduler of the test's
// own, everything of it in a temporary folder, with a queue of the cups-pdf
// printer driver. The queue takes jobs but is stopped, so a job stays in the
// spool folder with its attributes and nothing is printed or written outside
// the folder. The printer set-up and the print dialog are Qt's real dialogs,
// worked through their controls as a user would.
//
// Needs cups, cups-ipp-utils, printer-driver-cups-pdf and poppler-utils
// (tools/install-deps.sh installs them). Skipped only when the scheduler
// cannot start.
#include <csignal>
#include <functional>

#include <sys/prctl.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "common/PdfReader.h"
#include "common/QtPrinters.h"

#include "app/FakePrompts.h"
#include "app/MainUnit.h"
#include "app/Prompts.h"
#include "app/WindowFixture.h"
#include "layout/Printing.h"

namespace {

const QString Queue = QStringLiteral("MenoluxTestPdf");
const QString DriverPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Runs a command of the print system; its standard output, or nothing with
// the reason in `error` when it failed.
QString run(const QString& program, const QStringList& args, QString* error = nullptr) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = program + u' ' + args.join(u' ') + QStringLiteral(": ") +
                     QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
        return QString();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A scheduler listening on a socket in a temporary folder, with its
// configuration, spool, cache, state and logs there. It ends with this
// object, and with the test process should that end first.
class CupsServer {
public:
    ~CupsServer() {
        if (cupsd_.state() == QProcess::NotRunning)
            return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(30000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(30000);
        }
    }

    // Starts the scheduler; false with the reason when it cannot run here.
    bool Start(QString* why) {
        const QString cupsd =
            QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/sbin"});
        if (cupsd.isEmpty()) {
            *why = QStringLiteral("cupsd is not installed (tools/install-deps.sh installs cups)");
            return false;
        }
        if (!dir_.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        for (const char* sub : {"conf", "spool", "cache", "state", "tmp", "log"})
            QDir(dir_.path()).mkdir(QString::fromLatin1(sub));
        socket_ = path("cups.sock");
        const bool configured =
            writeText(path("conf/cupsd.conf"),
                      QStringLiteral("Listen %1\n"
                                     "LogLevel warn\n"
                                     "Browsing No\n"
                                     "WebInterface No\n"
                                     "DefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                     "  </Limit>\n</Policy>\n")
                          .arg(socket_)) &&
            writeText(path("conf/cups-files.conf"),
                      QStringLiteral("ServerRoot %1\nRequestRoot %2\nCacheDir %3\n"
                                     "StateDir %4\nTempDir %5\nAccessLog %6\nErrorLog %7\n"
                                     "PageLog %8\n")
                          .arg(path("conf"), path("spool"), path("cache"), path("state"),
                               path("tmp"), path("log/access_log"), path("log/error_log"),
                               path("log/page_log")));
        if (!configured) {
            *why = QStringLiteral("cannot write the scheduler's configuration");
            return false;
        }
        // The commands of the print system and Qt's printing talk to this
        // scheduler only.
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());

        cupsd_.setProgram(cupsd);
        cupsd_.setArguments(
            {"-f", "-c", path("conf/cupsd.conf"), "-s", path("conf/cups-files.conf")});
        cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Never outlives the test, however that ends.
        cupsd_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        cupsd_.start();
        if (!cupsd_.waitForStarted(30000)) {
            *why = QStringLiteral("cupsd does not start: ") + cupsd_.errorString();
            return false;
        }
        // Ready once it answers.
        for (int i = 0; i < 600; ++i) {
            if (cupsd_.state() == QProcess::NotRunning)
                break;
            if (QFile::exists(socket_) && run(QStringLiteral("lpstat"), {"-r"})
                                              .contains(QStringLiteral("scheduler is running")))
                return true;
            QThread::msleep(50);
        }
        QFile log(path("log/error_log"));
        *why = QStringLiteral("cupsd does not run here: ") +
               (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed()
                                              : QStringLiteral("no log"));
        return false;
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString socket() const { return socket_; }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess cupsd_;
};

// The window's questions are answered by FakePrompts, but the printer set-up
// and the print dialog are the real ones; `operate` works each of them once
// it is open.
class RealPrinterDialogs : public FakePrompts {
public:
    std::function<void(QDialog&)> operate;
    int unanswered = 0; // dialogs that `operate` left open

    bool Print(QWidget* parent, QPrinter& printer, int pages) override {
        operateWhenOpen();
        return dialogs_.Print(parent, printer, pages);
    }
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override {
        operateWhenOpen();
        return dialogs_.SetUpPrinter(parent, printer);
    }

private:
    void operateWhenOpen() {
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ++unanswered;
                return;
            }
            if (operate)
                operate(*dialog);
            if (dialog->isVisible()) {
                ++unanswered;
                dialog->reject();
            }
        });
    }

    TDialogPrompts dialogs_;
};

void pressOk(QDialog& dialog) {
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok); ok && ok->isVisible()) {
            ok->click();
            return;
        }
}

// The paper the page set-up shows.
struct ShownPaper {
    QPageSize size;
    bool landscape = false;
};
ShownPaper shownPaper(QDialog& dialog) {
    ShownPaper shown;
    if (auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        shown.size = sizes->currentData().value<QPageSize>();
    if (auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape")))
        shown.landscape = landscape->isChecked();
    return shown;
}

// The user picks A5 and landscape in the page set-up.
bool chooseA5Landscape(QDialog& dialog) {
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
    if (!sizes || !landscape)
        return false;
    for (int i = 0; i < sizes->count(); ++i)
        if (sizes->itemData(i).value<QPageSize>().id() == QPageSize::A5) {
            sizes->setCurrentIndex(i);
            landscape->click();
            return true;
        }
    return false;
}

class CupsPrintTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        QString why;
        if (!server.Start(&why))
            GTEST_SKIP() << "no CUPS scheduler: " << why;
        ASSERT_TRUE(QFile::exists(DriverPpd))
            << DriverPpd << " is missing (tools/install-deps.sh installs printer-driver-cups-pdf)";
        QString error;
        // A cups-pdf queue that takes jobs and keeps them: it is not enabled.
        run(QStringLiteral("lpadmin"), {"-p", Queue, "-v", "cups-pdf:/", "-P", DriverPpd}, &error);
        ASSERT_TRUE(error.isEmpty()) << error;
        run(QStringLiteral("cupsaccept"), {Queue}, &error);
        ASSERT_TRUE(error.isEmpty()) << error;

        prompts = startWith<RealPrinterDialogs>();
    }
    // The window goes before the scheduler it prints to.
    void TearDown() override { form.reset(); }

    // The attributes `names` of the queue's job `id`, as the scheduler holds
    // them.
    QMap<QString, QString> jobAttributes(int id, const QStringList& names) {
        const QString test = server.path("tmp/job.test");
        QString display;
        for (const QString& name : names)
            display += QStringLiteral("  DISPLAY %1\n").arg(name);
        writeText(test, QStringLiteral("{\n  NAME \"job\"\n  OPERATION Get-Job-Attributes\n"
                                       "  GROUP operation-attributes-tag\n"
                                       "  ATTR charset attributes-charset utf-8\n"
                                       "  ATTR naturalLanguage attributes-natural-language en\n"
                                       "  ATTR uri printer-uri $uri\n"
                                       "  ATTR integer job-id %1\n"
                                       "  ATTR keyword requested-attributes all\n"
                                       "  STATUS successful-ok\n%2}\n")
                            .arg(id)
                            .arg(display));
        const QString uri = QStringLiteral("ipp://") +
                            QString::fromLatin1(QUrl::toPercentEncoding(server.socket())) +
                            QStringLiteral("/printers/") + Queue;
        QString error;
        const QString out = run(QStringLiteral("ipptool"), {"-t", uri, test}, &error);
        EXPECT_TRUE(error.isEmpty()) << error;
        QMap<QString, QString> attributes;
        static const QRegularExpression line(QStringLiteral("^\\s*(\\S+) \\(\\S+\\) = (.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto m = line.globalMatch(out); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            attributes.insert(one.captured(1), one.captured(2).trimmed());
        }
        return attributes;
    }

    CupsServer server;
    RealPrinterDialogs* prompts = nullptr;
};

// "Drucker einrichten..." on a printer of the print system: the paper and
// orientation chosen there stay the printer's when the set-up is opened
// again and when the print dialog is confirmed, the preview lays the menu
// out on that paper, and the job reaches the queue on it.
TEST_F(CupsPrintTest, ChosenPaperStaysWithThePrinterAndReachesTheJob) {
    QPrinter& printer = form->printer();
    printer.setPrinterName(Queue);
    ASSERT_EQ(printer.printerName(), Queue);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);

    bool chosen = false;
    prompts->operate = [&](QDialog& dialog) {
        chosen = chooseA5Landscape(dialog);
        pressOk(dialog);
    };
    form->action(QStringLiteral("Druckereinrichten1"))->trigger();
    ASSERT_TRUE(chosen) << "the printer set-up offers no A5";
    ASSERT_EQ(prompts->unanswered, 0);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The preview lays out on A5 across, less the printer's margins.
    const TPageSetup a5 = form->paper();
    EXPECT_GT(a5.WidthMM(), 180);
    EXPECT_LE(a5.WidthMM(), 210.1);
    EXPECT_GT(a5.HeightMM(), 118);
    EXPECT_LE(a5.HeightMM(), 148.1);

    // Opened again, the set-up shows the chosen paper, and OK keeps it.
    ShownPaper shown;
    prompts->operate = [&](QDialog& dialog) {
        shown = shownPaper(dialog);
        pressOk(dialog);
    };
    form->action(QStringLiteral("Druckereinrichten1"))->trigger();
    EXPECT_EQ(shown.size.id(), QPageSize::A5) << shown.size.name();
    EXPECT_TRUE(shown.landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(form->paper().pw, a5.pw);
    EXPECT_EQ(form->paper().ph, a5.ph);

    // "Drucken", confirmed in the print dialog: the job that reaches the
    // queue is on A5 across.
    prompts->operate = pressOk;
    form->action(QStringLiteral("Drucken1"))->trigger();
    ASSERT_EQ(prompts->unanswered, 0);
    EXPECT_TRUE(prompts->errors.isEmpty()) << prompts->errors.join(u'\n');
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(form->paper().pw, a5.pw);

    static const QRegularExpression jobLine(QStringLiteral("^%1-(\\d+)\\s").arg(Queue),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch job = jobLine.match(run(QStringLiteral("lpstat"), {"-o", Queue}));
    ASSERT_TRUE(job.hasMatch()) << "no job in the queue";
    const int id = job.captured(1).toInt();
    const QMap<QString, QString> attributes = jobAttributes(id, {"media", "PageSize"});
    EXPECT_EQ(attributes.value("media").toUpper(), "A5") << attributes.value("media");
    EXPECT_TRUE(!attributes.contains("PageSize") || attributes.value("PageSize") == "A5")
        << attributes.value("PageSize");
    // The document it holds: A5 across, 210 x 148 mm in whole points.
    const QString document =
        server.path("spool") + QStringLiteral("/d%1-001").arg(id, 5, 10, QLatin1Char('0'));
    ASSERT_TRUE(QFile::exists(document)) << document;
    EXPECT_TRUE(PdfInfo(document).value("Page size").startsWith("595 x 420 pts"))
        << PdfInfo(document).value("Page size");

    // The print dialog's printer properties show the chosen paper too, and
    // confirming them keeps it.
    shown = {};
    prompts->operate = [&](QDialog& dialog) {
        QTimer::singleShot(0, [&] {
            if (auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                properties && properties != &dialog) {
                shown = shownPaper(*properties);
                pressOk(*properties);
            }
        });
        if (auto* button = dialog.findChild<QPushButton*>(QStringLiteral("properties")))
            button->click();
        pressOk(dialog);
    };
    form->action(QStringLiteral("Drucken1"))->trigger();
    ASSERT_EQ(prompts->unanswered, 0);
    EXPECT_EQ(shown.size.id(), QPageSize::A5) << shown.size.name();
    EXPECT_TRUE(shown.landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(jobAttributes(id + 1, {"media"}).value("media").toUpper(), "A5");
}

} // namespace
