#pragma once

#include <QList>
#include <QString>
#include <QUndoCommand>

#include "editing/ProductCommands.h"
#include "foundation/Markers.h"

class MenuDocument;

// Gives product names the markers that a change of a legend calls for, so
// that every code keeps naming the entry it named before (see RemapMarkers):
// the names of every category and of the product database. Undo gives each
// name back exactly as it was.
class TRemapProductMarkers : public QUndoCommand {
public:
    TRemapProductMarkers(MenuDocument& doc, Legend legend, const TMarkerMap& map);

    // How many names the command changes, and how many codes leave them.
    TMarkerChanges changes() const { return {int(renames_.size()), dropped_}; }

    void redo() override { apply(true); }
    void undo() override { apply(false); }

private:
    struct Rename {
        TProductPlace place;
        int index = 0;
        QString before;
        QString after;
    };
    void apply(bool forward);

    MenuDocument& doc_;
    QList<Rename> renames_;
    int dropped_ = 0;
};
