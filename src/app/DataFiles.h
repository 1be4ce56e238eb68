#pragma once

#include <QString>

// Where the program keeps options.dat and translate.dat, and where it finds
// the files that come with it.
//
// A program run from its build folder keeps both files beside it when that
// folder can be written. An installed program (`<prefix>/bin/menolux` with
// `<prefix>/share/menolux/` beside `bin`) keeps them in the user's data
// folder, whoever runs it: root could write into `<prefix>/bin`, but that is
// no place for one user's choices. So does a program whose folder cannot be
// written. The translations then start from the program's data folder's
// translate.dat until the user's folder has one of its own.
//
// The translations that come with the program (made by the build from
// translations/menolux.tsv) lie in `share/menolux/translate.dat`: below the
// prefix for an installed program, below the program's own folder for one run
// from its build folder. They are never the file the program writes, so a new
// build or install never replaces a user's table; at start the program brings
// into the user's table what the shipped one adds or corrects, keeping the
// user's own changes (translate-shipped.dat in the folder records the shipped
// table last merged).
struct TDataFiles {
    QString folder; // ending in '/'
    // The translate.dat to read at start when the folder has none yet; empty
    // when there is none to start from.
    QString startingTranslations;
    // The translations that came with the program, added to the user's at
    // start; empty when there are none.
    QString shippedTranslations{};

    QString options() const { return folder + QStringLiteral("options.dat"); }
    QString translations() const { return folder + QStringLiteral("translate.dat"); }
    // The copy of the shipped translations the user's table was last merged
    // from, kept beside it so that the next merge can tell the user's own
    // changes from the program's.
    QString shippedRecord() const { return folder + QStringLiteral("translate-shipped.dat"); }
    // The file the table is read from at start.
    QString translationsToLoad() const;
};

// True for a program in a folder `<prefix>/bin` when `<prefix>/share/menolux`
// is a folder: the layout that `cmake --install` makes.
bool IsInstalledProgram(const QString& programDir);
// The folder, ending in '/', of the files that come with a program in
// `programDir`: the default texture, the sample menu and a translate.dat to
// start from. `<prefix>/share/menolux/` for an installed program, else the
// program's own folder.
QString ProgramDataFolder(const QString& programDir);
// The same for the running program.
QString ProgramDataFolder();
// Where the translations that come with a program in `programDir` lie:
// `<prefix>/share/menolux/translate.dat` for an installed program,
// `<programDir>/share/menolux/translate.dat` for any other.
QString ShippedTranslations(const QString& programDir);

// The data files of a program in `programDir` (ending in '/').
TDataFiles LocateDataFiles(const QString& programDir);
// The same, told whether the program's folder can be written and where the
// user's data folder is; that folder is made when it is used. Whether the
// program is installed is read from the folders around `programDir`.
TDataFiles LocateDataFiles(const QString& programDir, bool programDirWritable,
                           const QString& userDataFolder);
// Data files kept in `folder` (tests, or a folder chosen by hand).
TDataFiles DataFilesIn(const QString& folder);
