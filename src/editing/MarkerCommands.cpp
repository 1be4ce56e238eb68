/*
 * At construction, collects every product name in the categories and the database whose markers
 * the legend map changes, keeping both the old and the new text. Redo and undo write one text or
 * the other back and announce each touched place once.
 */
#include "editing/MarkerCommands.h"

#include "foundation/MenuDocument.h"

namespace {

TProduktRec& RecordAt(TDynaArray& array, int index) {
    return *static_cast<TProduktRec*>(array.GetObject(uint32_t(index)));
}

} // namespace

TRemapProductMarkers::TRemapProductMarkers(MenuDocument& doc, Legend legend, const TMarkerMap& map)
    : doc_(doc) {
    QList<TProductPlace> places;
    for (int k = 0; k < doc.categoryCount(); ++k)
        places.append(TProductPlace{k});
    places.append(TProductPlace{TProductPlace::Database});
    for (const TProductPlace& place : places) {
        TDynaArray* array = place.array(doc);
        for (int i = 0; array && i < int(array->count()); ++i) {
            const QString name = TextOf(RecordAt(*array, i).name);
            // RemapMarkers adds the codes that leave this name to dropped_; a name it leaves
            // unchanged records no rename.
            const QString remapped = RemapMarkers(name, legend, map, &dropped_);
            if (remapped != name)
                renames_.append({place, i, name, remapped});
        }
    }
}

void TRemapProductMarkers::apply(bool forward) {
    QList<int> changed; // categories whose names changed, Database for the database
    for (const Rename& r : renames_) {
        SetText(RecordAt(*r.place.array(doc_), r.index).name, forward ? r.after : r.before);
        if (!changed.contains(r.place.category))
            changed.append(r.place.category);
    }
    for (const int category : changed)
        TProductPlace{category}.announce(doc_);
}
