#include "files/TranslationFile.h"

#include "files/BinaryStream.h"

bool ReadTranslationFile(QByteArrayView bytes,
                         const std::function<bool(const TTranslationRow& row)>& addRow) {
    ByteReader in(bytes);
    const int32_t columns = in.i32();
    const int32_t rows = in.i32();
    if (!in.ok())
        return false;
    if (rows <= 0)
        return true;
    // A row holds at least one text: without columns the row count could
    // make any number of rows out of no bytes.
    if (columns <= 0)
        return false;
    TTranslationRow texts;
    QString dropped;
    for (int32_t r = 0; r < rows; ++r) {
        if (r >= MaxTranslationRows)
            return false;
        // Each text takes its count at least; a row that cannot fit into what
        // remains ends the file early.
        if (qint64(columns) * MinFileStrBytes > in.remaining())
            return false;
        for (int32_t k = 0; k < columns; ++k) {
            if (!ReadFileStr(in, k < LanguageCount ? texts[std::size_t(k)] : dropped))
                return false;
        }
        for (int32_t k = columns; k < LanguageCount; ++k)
            texts[std::size_t(k)].clear();
        if (!addRow(texts))
            return false;
    }
    return true;
}

QByteArray TranslationFileBytes(int rows,
                                const std::function<QStringView(int row, int column)>& text) {
    ByteWriter out;
    out.i32(LanguageCount);
    out.i32(rows);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < LanguageCount; ++k)
            WriteFileStr(out, text(r, k));
    return out.take();
}
