/*
 * Works out where the program's data files lie. IsInstalledProgram recognises a `bin` folder with
 * the share folder beside it, and ProgramDataFolder and ShippedTranslations derive their paths
 * from that test. LocateDataFiles then chooses between the program's own folder and the user's
 * data folder, adding a starting and a shipped translations file when they exist. Every folder it
 * returns ends in '/', so file names are appended to it directly.
 */
#include "app/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Adds '/' only when it is missing, so "a/b" and "a/b/" both give "a/b/".
QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

bool IsInstalledProgram(const QString& programDir) {
    // cleanPath drops a trailing slash and resolves "." and ".." first, so "/usr/bin/" still has
    // the file name "bin".
    const QString dir = QDir::cleanPath(programDir);
    return QFileInfo(dir).fileName() == QLatin1String("bin") &&
           QFileInfo(dir + QStringLiteral("/../share/menolux")).isDir();
}

QString ProgramDataFolder(const QString& programDir) {
    // cleanPath resolves the "..": "/usr/bin/" gives "/usr/share/menolux/".
    if (IsInstalledProgram(programDir))
        return withSlash(QDir::cleanPath(programDir + QStringLiteral("/../share/menolux")));
    return withSlash(programDir);
}

QString ProgramDataFolder() {
    return ProgramDataFolder(QCoreApplication::applicationDirPath());
}

QString ShippedTranslations(const QString& programDir) {
    // A build folder's shipped table lies one share folder deeper than its data folder, which is
    // the program folder itself.
    const QString folder = IsInstalledProgram(programDir)
                               ? ProgramDataFolder(programDir)
                               : withSlash(programDir) + QStringLiteral("share/menolux/");
    return folder + QStringLiteral("translate.dat");
}

QString TDataFiles::translationsToLoad() const {
    // The folder's own table wins once it exists; with no starting file the folder's path is
    // returned even when that file is missing.
    if (QFileInfo::exists(translations()) || startingTranslations.isEmpty())
        return translations();
    return startingTranslations;
}

TDataFiles LocateDataFiles(const QString& programDir) {
    const QFileInfo program(programDir);
    // The folder is named after the program alone, whatever organisation
    // name the application carries.
    return LocateDataFiles(programDir, program.isDir() && program.isWritable(),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/Menolux"));
}

// Keeping the files beside the program needs both a writable folder and a layout that is not
// installed, so an installed program always uses the user's folder.
TDataFiles LocateDataFiles(const QString& programDir, bool programDirWritable,
                           const QString& userDataFolder) {
    const QString shipped = ShippedTranslations(programDir);
    const bool hasShipped = QFileInfo(shipped).isFile();
    if (programDirWritable && !IsInstalledProgram(programDir)) {
        TDataFiles files = DataFilesIn(programDir);
        if (hasShipped)
            files.shippedTranslations = shipped;
        return files;
    }
    TDataFiles files = DataFilesIn(userDataFolder);
    // The user's folder is created here; the result of mkpath is not looked at.
    QDir().mkpath(files.folder);
    const QString starting = ProgramDataFolder(programDir) + QStringLiteral("translate.dat");
    if (QFileInfo(starting).isFile())
        files.startingTranslations = starting;
    if (hasShipped)
        files.shippedTranslations = shipped;
    return files;
}

TDataFiles DataFilesIn(const QString& folder) {
    // Neither a starting nor a shipped translations file: the table is read only from `folder`.
    return {withSlash(folder), QString(), QString()};
}
