#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "files/TranslationFile.h"
#include "foundation/DynaArray.h"
#include "foundation/ProduktRec.h"
#include "foundation/Texts.h"

// The translation table: every text the program shows, in twenty language
// columns. Column 0 holds the German text and is the key; columns 1 to 4 are
// English, French, Dutch and Swedish; 5 to 19 have no language of their own.
//
// The table fills itself: a German text that it lacks is appended as a new row
// with empty translations, and the whole file translate.dat is written again,
// ready for a translator to fill in the other columns (files/TranslationFile.h
// holds the file's format).

// One row of the table. Each text is owned (NewWideCopy); an empty text is
// an allocated terminator.
struct TTransRec {
    char16_t* texts[LanguageCount];
};

// One entry of the index: an owned copy of a row's German text, the row, and
// the text's length in code units.
struct TTransIndexRec {
    char16_t* text;
    int32_t row;
    int32_t length;
};

// A heap copy of `text` with a zero terminator; freed with FreeText.
inline char16_t* NewWideCopy(QStringView text) {
    return NewText(text);
}

class TTranslationTable : public TTextSource {
public:
    // An empty table with its index; saves go to `file` (none: never saved).
    explicit TTranslationTable(const QString& file = QString());
    ~TTranslationTable() override;
    TTranslationTable(const TTranslationTable&) = delete;
    TTranslationTable& operator=(const TTranslationTable&) = delete;

    // Appends the rows of the translation file `path` and builds the index.
    // A missing file, one that cannot be opened, or anything but a regular
    // file leaves the table empty. Of a damaged file (cut short, negative or
    // impossible counts, too large to read) the rows before the damage are
    // kept; false then. `original`, when given, receives the file's bytes
    // when it was read whole, and nothing for a file too large to read or one
    // that could not be read to its end.
    bool InitTranslation(const QString& path, std::optional<QByteArray>* original = nullptr);

    // Brings what the translation file `path` (the table that came with the
    // program) holds into this table. `record`, when given, is the copy of
    // the shipped table this one was last merged from; with a readable record
    // the merge is three-way, by German text:
    // - a row the file holds and this table lacks is appended, unless the
    //   record holds it (the user deleted it);
    // - a text this table holds as the record has it takes the file's text
    //   (a corrected translation arrives); one that differs from the record
    //   (the user's own, also one emptied on purpose) stays.
    // Without a record, or for a row the record lacks, only empty texts are
    // filled and missing rows appended. No row is appended past
    // MaxTranslationRows. Saves once when anything changed; then, when the
    // file read whole differs from the record and this table's file exists,
    // the file's bytes become the record. The number of rows appended and of
    // texts taken; a file that cannot be read changes nothing, a damaged one
    // gives the rows before the damage.
    int MergeTranslations(const QString& path, const QString& record = QString());

    // The text in the active language. Blanks around `text` are kept around
    // the translation; a text the table lacks is registered and comes back
    // unchanged.
    QString TranslateText(const QString& text) override;

    // Writes the whole table to the file. While a batch is open the write
    // waits for its end. False when the file could not be written; the
    // previous file then stays as it was.
    bool SaveTranslations();

    // Collects the saves of a run of registrations into one write at the end
    // of the outermost batch.
    void BeginBatch();
    void EndBatch();

    // The active language column. A value outside 0..19 behaves as German.
    int32_t language() const { return language_; }
    void setLanguage(int32_t column) { language_ = column; }

    const QString& fileName() const { return file_; }
    int rowCount() const { return int(transtable_.count()); }
    // The text of `row` in `column`; the caller keeps both in range.
    QString text(int row, int column) const;
    // Replaces a text as typed (nothing trimmed). The index keeps the former
    // German text until the next start.
    void setText(int row, int column, QStringView text);
    // Removes a row; the index is built anew, so that no lookup answers from
    // a row that moved.
    void deleteRow(int row);

    // Sorts entries low..high of bucket `bucket` by their text.
    void SortIndexBucket(int bucket, int32_t low, int32_t high);
    // The bucket of a text: the low byte of its first code unit.
    static int BucketOf(QStringView key) {
        return key.isEmpty() ? 0 : key.front().unicode() & 0xFF;
    }
    const TDynaArray& bucket(int b) const { return *transindex_[std::size_t(b)]; }

    // Called with a message when a save fails, once until a save succeeds
    // again. None: failures stay silent.
    using FailureReporter = std::function<void(const QString& message)>;
    // A failure before there was a reporter is told to the reporter as it
    // is set.
    void setSaveFailureReporter(FailureReporter reporter);

private:
    bool LoadTranslations(QByteArrayView bytes);
    void BuildIndex();
    void ClearIndex();
    void AddIndexEntry(int32_t row, QStringView text);
    TTransRec* row(int r) const {
        return static_cast<TTransRec*>(transtable_.GetObject(uint32_t(r)));
    }
    TTransIndexRec* entry(int b, int32_t i) const {
        return static_cast<TTransIndexRec*>(transindex_[std::size_t(b)]->GetObject(uint32_t(i)));
    }
    QByteArray FileBytes() const;

    QString file_;
    int32_t language_ = 0;
    mutable TTransRec* atrans_ = nullptr;
    mutable TDynaArray transtable_{sizeof(TTransRec), &atrans_};
    mutable TTransIndexRec* aindex_ = nullptr;
    std::array<std::unique_ptr<TDynaArray>, 256> transindex_;
    // For each German text of the index, the row of its first entry in its
    // bucket: the answer a scan of the bucket gives, found without the scan.
    // The keys are the entries' own texts.
    std::unordered_map<std::u16string_view, int32_t> firstRow_;
    int batchDepth_ = 0;
    bool savePending_ = false;
    bool saving_ = false;
    bool failureReported_ = false;
    FailureReporter reportFailure_;
    std::optional<QString> unreportedFailure_;
};

// Keeps a batch open on a table for as long as it lives.
class TTranslationBatch {
public:
    explicit TTranslationBatch(TTranslationTable* table) : table_(table) {
        if (table_)
            table_->BeginBatch();
    }
    ~TTranslationBatch() {
        if (table_)
            table_->EndBatch();
    }
    TTranslationBatch(const TTranslationBatch&) = delete;
    TTranslationBatch& operator=(const TTranslationBatch&) = delete;

private:
    TTranslationTable* table_;
};

// The program's one table, installed as the program's text source
// (foundation/Texts.h). Before InitTranslation, and in the headless commands,
// there is none: texts then stay German and nothing is registered.
TTranslationTable* Translations();
// Makes the program's table: loads `loadFrom` (when it exists) and saves to
// `saveTo` from then on. A damaged `loadFrom` is copied, as it was read, to
// `saveTo` + ".bak" before anything can replace it. Then what the table that
// came with the program, `shipped` (none when empty), holds and the loaded one
// lacks is added (MergeTranslations), three-way against `record`, the copy of
// the shipped table kept beside `saveTo` (none when empty). The record counts
// only when `loadFrom` is `saveTo` and was read whole; otherwise it is dropped
// and written anew. It is never kept in the shipped table's folder. A table
// made before is dropped first; while the files are read there is none, so
// that nothing the reader says is registered (and saved) before the copy is
// made.
TTranslationTable& InitTranslation(const QString& saveTo, const QString& loadFrom,
                                   const QString& shipped = QString(),
                                   const QString& record = QString());
// Drops the program's table (tests).
void EndTranslation();
