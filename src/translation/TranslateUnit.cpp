#include "translation/TranslateUnit.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QFile>
#include <QFileInfo>

#include "files/FileAccess.h"
#include "files/OutputFile.h"
#include "files/TranslationFile.h"

namespace {

std::unique_ptr<TTranslationTable>& programTable() {
    static std::unique_ptr<TTranslationTable> table;
    return table;
}

std::u16string_view viewOf(const TTransIndexRec& e) {
    return {e.text, std::size_t(e.length)};
}

// The text without the characters up to U+0020 (blanks, tabs, line breaks
// and other control characters) at either end.
QStringView trimmedBelowBlank(QStringView text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() <= 0x20)
        ++from;
    while (to > from && text[to - 1].unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

} // namespace

TTranslationTable::TTranslationTable(const QString& file) : file_(file) {
    for (auto& b : transindex_)
        b = std::make_unique<TDynaArray>(sizeof(TTransIndexRec), &aindex_);
}

TTranslationTable::~TTranslationTable() {
    if (TextSource() == this)
        SetTextSource(nullptr);
    ClearIndex();
    for (int r = 0; r < rowCount(); ++r)
        for (char16_t*& t : row(r)->texts)
            FreeText(t);
    transtable_.Clear();
}

bool TTranslationTable::InitTranslation(const QString& path, std::optional<QByteArray>* original) {
    bool whole = true;
    if (!path.isEmpty()) {
        QByteArray bytes;
        const TFileRead read = ReadRegularFile(path, MaxTranslationFileBytes, &bytes);
        // A file too large or unreadable part-way is damaged; one that cannot
        // be opened, or a pipe or a device in its place, counts as missing.
        if (read.status == TFileRead::TooLarge || read.status == TFileRead::CannotRead)
            whole = false;
        else if (read.ok())
            whole = LoadTranslations(bytes);
        if (original && read.ok())
            *original = std::move(bytes);
    }
    BuildIndex();
    return whole;
}

int TTranslationTable::MergeTranslations(const QString& path, const QString& record) {
    QByteArray bytes;
    if (!ReadRegularFile(path, MaxTranslationFileBytes, &bytes).ok())
        return 0;

    // The rows of the shipped table this one was last merged from, by German
    // text (the first of equal texts). A record that is missing or damaged
    // counts as none.
    std::unordered_map<QString, TTranslationRow> base;
    QByteArray recorded;
    if (!record.isEmpty() && ReadRegularFile(record, MaxTranslationFileBytes, &recorded).ok() &&
        !ReadTranslationFile(recorded, [&base](const TTranslationRow& texts) {
            if (!texts[0].isEmpty())
                base.try_emplace(texts[0], texts);
            return true;
        }))
        base.clear();

    int changed = 0;
    const bool whole = ReadTranslationFile(bytes, [&](const TTranslationRow& texts) {
        const QString& german = texts[0];
        if (german.isEmpty())
            return true;
        const auto before = base.find(german);
        const std::u16string_view key(reinterpret_cast<const char16_t*>(german.utf16()),
                                      std::size_t(german.size()));
        if (const auto found = firstRow_.find(key); found != firstRow_.end()) {
            TTransRec* rec = row(found->second);
            for (int k = 1; k < LanguageCount; ++k) {
                const QString& theirs = texts[std::size_t(k)];
                const QStringView ours(rec->texts[k]);
                // A text as it came is replaced by the one that comes now; one
                // the user changed (or emptied) stays. Of a row that came
                // before nothing is known: only its empty texts are filled.
                const bool take = before != base.end()
                                      ? ours == before->second[std::size_t(k)] && ours != theirs
                                      : ours.isEmpty() && !theirs.isEmpty();
                if (take) {
                    SetText(rec->texts[k], theirs);
                    ++changed;
                }
            }
            return true;
        }
        // A row that came before and is gone was deleted by the user.
        if (before != base.end())
            return true;
        // The reader refuses a file of more rows; so many are never added.
        if (rowCount() >= MaxTranslationRows)
            return true;
        auto* rec = static_cast<TTransRec*>(transtable_.Add());
        if (!rec)
            return false;
        for (int k = 0; k < LanguageCount; ++k)
            rec->texts[k] = NewWideCopy(texts[std::size_t(k)]);
        AddIndexEntry(rowCount() - 1, german);
        ++changed;
        return true;
    });
    const bool saved = changed == 0 || SaveTranslations();
    // The record follows the shipped table once the user's table holds what
    // was merged from it, and is written only when it changes.
    if (!record.isEmpty() && whole && saved && recorded != bytes && QFileInfo(file_).isFile())
        WriteDataFile(record, bytes);
    return changed;
}

bool TTranslationTable::LoadTranslations(QByteArrayView bytes) {
    return ReadTranslationFile(bytes, [this](const TTranslationRow& texts) {
        auto* rec = static_cast<TTransRec*>(transtable_.Add());
        if (!rec)
            return false;
        for (int k = 0; k < LanguageCount; ++k)
            rec->texts[k] = NewWideCopy(texts[std::size_t(k)]);
        return true;
    });
}

void TTranslationTable::AddIndexEntry(int32_t r, QStringView text) {
    auto* e = static_cast<TTransIndexRec*>(transindex_[std::size_t(BucketOf(text))]->Add());
    if (!e)
        return;
    e->text = NewWideCopy(text);
    e->row = r;
    e->length = int32_t(text.size());
    firstRow_.emplace(viewOf(*e), r);
}

void TTranslationTable::BuildIndex() {
    for (int r = 0; r < rowCount(); ++r) {
        const QStringView german(row(r)->texts[0]);
        if (!german.isEmpty())
            AddIndexEntry(r, german);
    }
    for (int b = 0; b < int(transindex_.size()); ++b) {
        const auto n = int32_t(transindex_[std::size_t(b)]->count());
        if (n > 0)
            SortIndexBucket(b, 0, n - 1);
    }
    // Of equal texts, the one whose entry comes first in its sorted bucket
    // answers.
    firstRow_.clear();
    for (int b = 0; b < int(transindex_.size()); ++b) {
        for (int32_t i = 0; i < int32_t(transindex_[std::size_t(b)]->count()); ++i) {
            const TTransIndexRec* e = entry(b, i);
            firstRow_.emplace(viewOf(*e), e->row);
        }
    }
}

void TTranslationTable::ClearIndex() {
    firstRow_.clear();
    for (int b = 0; b < int(transindex_.size()); ++b) {
        TDynaArray& bucket = *transindex_[std::size_t(b)];
        for (int32_t i = 0; i < int32_t(bucket.count()); ++i)
            FreeText(entry(b, i)->text);
        bucket.Clear();
    }
}

void TTranslationTable::SortIndexBucket(int b, int32_t low, int32_t high) {
    // Hoare's quicksort around the middle entry. The smaller part is sorted
    // by a call and the larger one by the loop, which keeps the depth of calls
    // logarithmic and gives the order that sorting both parts by calls gives.
    while (low < high) {
        int32_t i = low;
        int32_t j = high;
        const std::u16string pivot(viewOf(*entry(b, int32_t((int64_t(low) + high) / 2))));
        const std::u16string_view p(pivot);
        do {
            while (viewOf(*entry(b, i)) < p)
                ++i;
            while (viewOf(*entry(b, j)) > p)
                --j;
            if (i <= j) {
                std::swap(*entry(b, i), *entry(b, j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (int64_t(j) - low < int64_t(high) - i) {
            if (low < j)
                SortIndexBucket(b, low, j);
            low = i;
        } else {
            if (i < high)
                SortIndexBucket(b, i, high);
            high = j;
        }
    }
}

QString TTranslationTable::TranslateText(const QString& text) {
    const qsizetype n = text.size();
    qsizetype leading = 0;
    while (leading < n && text[leading] == u' ')
        ++leading;
    // Nothing but blanks (or nothing at all) has no key.
    if (leading == n)
        return text;
    qsizetype trailing = 0;
    while (text[n - 1 - trailing] == u' ')
        ++trailing;
    const QStringView key = QStringView(text).mid(leading, n - leading - trailing);
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(key.utf16()),
                                     std::size_t(key.size()));

    // The first entry of the key's bucket whose text is the key answers.
    if (const auto found = firstRow_.find(wanted); found != firstRow_.end()) {
        const int32_t r = found->second;
        const int column = language_ >= 0 && language_ < LanguageCount ? int(language_) : 0;
        const QStringView translation(row(r)->texts[column]);
        if (translation.isEmpty())
            return text;
        QString result(leading, u' ');
        result += trimmedBelowBlank(translation);
        result += QString(trailing, u' ');
        return result;
    }

    auto* rec = static_cast<TTransRec*>(transtable_.Add());
    if (!rec)
        return text;
    rec->texts[0] = NewWideCopy(key);
    for (int k = 1; k < LanguageCount; ++k)
        rec->texts[k] = NewWideCopy(QStringView());
    AddIndexEntry(rowCount() - 1, key);
    SaveTranslations();
    return text;
}

QByteArray TTranslationTable::FileBytes() const {
    return TranslationFileBytes(
        rowCount(), [this](int r, int column) { return QStringView(row(r)->texts[column]); });
}

bool TTranslationTable::SaveTranslations() {
    // A text registered while the file is written (the message of a failed
    // write) is written with the next round.
    if (batchDepth_ > 0 || saving_) {
        savePending_ = true;
        return true;
    }
    if (file_.isEmpty()) {
        savePending_ = false;
        return true;
    }
    bool ok = true;
    do {
        savePending_ = false;
        saving_ = true;
        QString error;
        ok = WriteDataFile(file_, FileBytes(), &error);
        saving_ = false;
        if (!ok) {
            if (!failureReported_) {
                if (reportFailure_)
                    reportFailure_(error);
                else
                    unreportedFailure_ = error;
            }
            failureReported_ = true;
        } else {
            failureReported_ = false;
            unreportedFailure_.reset();
        }
    } while (savePending_);
    return ok;
}

void TTranslationTable::setSaveFailureReporter(FailureReporter reporter) {
    reportFailure_ = std::move(reporter);
    if (reportFailure_ && unreportedFailure_) {
        const QString message = *std::exchange(unreportedFailure_, std::nullopt);
        reportFailure_(message);
    }
}

void TTranslationTable::BeginBatch() {
    ++batchDepth_;
}

void TTranslationTable::EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && savePending_)
        SaveTranslations();
}

QString TTranslationTable::text(int r, int column) const {
    return TextOf(row(r)->texts[column]);
}

void TTranslationTable::setText(int r, int column, QStringView text) {
    SetText(row(r)->texts[column], text);
}

void TTranslationTable::deleteRow(int r) {
    for (char16_t*& t : row(r)->texts)
        FreeText(t);
    transtable_.Delete(r);
    ClearIndex();
    BuildIndex();
}

TTranslationTable* Translations() {
    return programTable().get();
}

TTranslationTable& InitTranslation(const QString& saveTo, const QString& loadFrom,
                                   const QString& shipped, const QString& record) {
    auto& table = programTable();
    SetTextSource(nullptr);
    table.reset();
    auto fresh = std::make_unique<TTranslationTable>(saveTo);
    std::optional<QByteArray> original;
    const bool whole = fresh->InitTranslation(loadFrom, &original);
    if (!whole && !saveTo.isEmpty()) {
        // The next save writes only the rows before the damage: the damaged
        // file is kept beside the table first, byte for byte.
        const QString copy = saveTo + QStringLiteral(".bak");
        if (original) {
            WriteDataFile(copy, *original);
        } else {
            // Too large to be read into memory: copied as it lies.
            QFile::remove(copy);
            QFile::copy(loadFrom, copy);
        }
    }
    // Nothing is ever written beside the shipped table.
    const QString kept =
        !shipped.isEmpty() && QFileInfo(record).absolutePath() != QFileInfo(shipped).absolutePath()
            ? record
            : QString();
    if (!shipped.isEmpty() && shipped != loadFrom) {
        // The record tells only of the user's own table as it was read whole;
        // a table started afresh, one that could not be read, or one cut
        // short by damage is merged as if none had been kept.
        if (!kept.isEmpty() && (!whole || loadFrom != saveTo || !original))
            QFile::remove(kept);
        fresh->MergeTranslations(shipped, kept);
    } else if (!kept.isEmpty() && shipped == loadFrom && whole && original) {
        // The user's table starts as the shipped one: what the user changes
        // in it from now on is told apart from what later versions bring.
        WriteDataFile(kept, *original);
    }
    table = std::move(fresh);
    SetTextSource(table.get());
    return *table;
}

void EndTranslation() {
    SetTextSource(nullptr);
    programTable().reset();
}
