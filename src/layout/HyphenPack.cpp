/*
 * Packs the state machines that libhyphen built into bytes and unpacks them into dictionaries that
 * libhyphen can use directly. PackHyphenDict walks every level and writes two streams: a pool of
 * zero-terminated texts, and 4-byte little-endian numbers in which each text is its offset in the
 * pool (-1 for none). The body holds the pool size, the pool and the numbers; it is compressed and
 * headed by a header made from the dictionary file. UnpackHyphenDict rebuilds that header and
 * refuses any pack that does not start with it. It then reads the numbers back in the order they
 * were written, checking each against its range with Reader, and points the rebuilt levels into
 * the THyphenPackDict's own arrays.
 */
#include "layout/HyphenPack.h"

#include <cstring>

#include <QtEndian>

namespace {

constexpr QByteArrayView Magic("MNXHYPH1");

// FNV-1a: tells one version of the patterns from another.
quint64 Checksum(QByteArrayView bytes) {
    quint64 h = 14695981039346656037ULL;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Writes the low `size` bytes of `value`, least significant first; 5 with size 4 gives 05 00 00
// 00.
void Put(QByteArray& out, qint64 value, int size) {
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, size);
}

// The header: the magic, the size and the checksum of the dictionary file.
QByteArray Header(QByteArrayView file) {
    // Eight bytes of magic, eight of size and eight of checksum: 24 bytes before the compressed
    // body.
    QByteArray header = Magic.toByteArray();
    Put(header, file.size(), 8);
    Put(header, qint64(Checksum(file)), 8);
    return header;
}

// Reads what PackHyphenDict wrote; every read fails once the bytes end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool Ok() const { return ok_; }
    // A short read leaves `at_` where it was, returns 0 and marks the reader failed; nothing
    // resets `ok_`.
    qint32 Next() {
        if (at_ + 4 > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        const qint32 value = qFromLittleEndian<qint32>(bytes_.data() + at_);
        at_ += 4;
        return value;
    }
    // A number from `low` to `high`.
    qint32 Next(qint32 low, qint32 high) {
        const qint32 value = Next();
        // An out-of-range value fails the reader and yields `low`, so a caller still gets a usable
        // index; Next(0, 256) reading 300 returns 0.
        ok_ = ok_ && value >= low && value <= high;
        return ok_ ? value : low;
    }
    QByteArrayView Bytes(qint32 count) {
        if (count < 0 || at_ + count > bytes_.size()) {
            ok_ = false;
            return {};
        }
        const QByteArrayView view = bytes_.sliced(at_, count);
        at_ += count;
        return view;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

} // namespace

QByteArray PackHyphenDict(const HyphenDict& dict, QByteArrayView file) {
    QByteArray texts;
    QByteArray numbers;
    // `count` texts one after another, each ending with its zero byte.
    auto text = [&texts](const char* s, int count = 1) -> qint32 {
        if (!s)
            return -1;
        const auto at = qint32(texts.size());
        qsizetype size = 0;
        for (int i = 0; i < count; ++i)
            size += qsizetype(std::strlen(s + size)) + 1;
        texts.append(s, size);
        return at;
    };
    // The level count goes first, because the reader needs it before the first level.
    qint32 levels = 0;
    for (const HyphenDict* level = &dict; level; level = level->nextlevel)
        ++levels;
    Put(numbers, levels, 4);
    for (const HyphenDict* level = &dict; level; level = level->nextlevel) {
        // A braced list is evaluated left to right, so the texts enter the pool in this order;
        // this order must match the reads in UnpackHyphenDict.
        for (const int value : {int(level->lhmin), int(level->rhmin), int(level->clhmin),
                                int(level->crhmin), text(level->nohyphen, level->nohyphenl + 1),
                                level->nohyphenl, level->num_states, level->utf8})
            Put(numbers, value, 4);
        numbers.append(level->cset, MAX_NAME);
        for (int i = 0; i < level->num_states; ++i) {
            const HyphenState& s = level->states[i];
            // libhyphen leaves the replacement's index and cut unset where
            // there is no replacement: written as 0, so the pack is the same
            // on every build.
            const int replindex = s.repl ? int(s.replindex) : 0;
            const int replcut = s.repl ? int(s.replcut) : 0;
            for (const int value :
                 {text(s.match), text(s.repl), replindex, replcut, s.fallback_state, s.num_trans})
                Put(numbers, value, 4);
            for (int t = 0; t < s.num_trans; ++t) {
                // Written as an unsigned byte, so it reads back within 0..255.
                Put(numbers, quint8(s.trans[t].ch), 4);
                Put(numbers, s.trans[t].new_state, 4);
            }
        }
    }
    QByteArray body;
    // The pool size comes first so that the reader can slice the pool off before the numbers.
    Put(body, texts.size(), 4);
    body += texts;
    body += numbers;
    return Header(file) + qCompress(body);
}

std::unique_ptr<THyphenPackDict> UnpackHyphenDict(QByteArrayView pack, QByteArrayView file) {
    const QByteArray header = Header(file);
    // A pack made from other bytes differs in size or checksum and is refused before any
    // decompression.
    if (!pack.startsWith(header))
        return nullptr;
    // Damaged compressed data gives an empty body, so the first read fails.
    const QByteArray body = qUncompress(reinterpret_cast<const uchar*>(pack.data() + header.size()),
                                        pack.size() - header.size());
    Reader in(body);
    auto dict = std::make_unique<THyphenPackDict>();
    dict->texts_ = in.Bytes(in.Next()).toByteArray();
    const auto textsSize = qint32(dict->texts_.size());
    // Texts end with their zero byte inside the pool.
    if (!in.Ok() || (textsSize > 0 && dict->texts_.back() != '\0'))
        return nullptr;
    char* texts = dict->texts_.data();
    auto text = [texts](qint32 at) { return at < 0 ? nullptr : texts + at; };
    const qint32 levels = in.Next(1, 16);
    for (qint32 l = 0; l < levels && in.Ok(); ++l) {
        auto level = std::make_unique<HyphenDict>();
        // Fields that the pack does not carry, such as nextlevel, start zeroed.
        std::memset(level.get(), 0, sizeof(HyphenDict));
        level->lhmin = char(in.Next(-128, 127));
        level->rhmin = char(in.Next(-128, 127));
        level->clhmin = char(in.Next(-128, 127));
        level->crhmin = char(in.Next(-128, 127));
        // An offset must lie inside the pool, and the pool ends with a zero byte, so strlen stops
        // inside it.
        level->nohyphen = text(in.Next(-1, textsSize - 1));
        // The texts that may not be broken: nohyphenl + 1 of them, one
        // after another, all inside the pool.
        level->nohyphenl = in.Next(0, textsSize);
        if (const char* nohyphen = level->nohyphen) {
            const char* const end = texts + textsSize;
            for (int i = 0; i <= level->nohyphenl && nohyphen < end; ++i)
                nohyphen += std::strlen(nohyphen) + 1;
            if (nohyphen > end)
                return nullptr;
        }
        // Each state takes at least six numbers, that is 24 bytes, so this bounds the allocation
        // by the body's size before any state is read.
        const qint32 states = in.Next(0, qint32(body.size() / 24));
        level->num_states = states;
        level->utf8 = in.Next();
        const QByteArrayView cset = in.Bytes(MAX_NAME);
        if (!in.Ok())
            return nullptr;
        std::memcpy(level->cset, cset.data(), MAX_NAME);
        std::vector<HyphenState>& stateArray = dict->states_.emplace_back(size_t(states));
        std::vector<HyphenTrans>& transArray = dict->trans_.emplace_back();
        // Transitions are recorded by index, because transArray reallocates while it grows.
        std::vector<qsizetype> firstTrans(static_cast<size_t>(states));
        for (qint32 i = 0; i < states && in.Ok(); ++i) {
            HyphenState& s = stateArray[size_t(i)];
            s.match = text(in.Next(-1, textsSize - 1));
            s.repl = text(in.Next(-1, textsSize - 1));
            s.replindex = static_cast<signed char>(in.Next(-128, 127));
            s.replcut = static_cast<signed char>(in.Next(-128, 127));
            // -1 means the state has no fallback; otherwise the value must index a state of this
            // level, as new_state below must too.
            s.fallback_state = in.Next(-1, states - 1);
            // At most 256 transitions, one for each byte value.
            s.num_trans = in.Next(0, 256);
            firstTrans[size_t(i)] = qsizetype(transArray.size());
            for (int t = 0; t < s.num_trans && in.Ok(); ++t) {
                HyphenTrans trans{};
                trans.ch = char(in.Next(0, 255));
                trans.new_state = in.Next(0, states - 1);
                transArray.push_back(trans);
            }
        }
        if (!in.Ok())
            return nullptr;
        // The transitions no longer move: each state points to its own.
        for (qint32 i = 0; i < states; ++i)
            stateArray[size_t(i)].trans = stateArray[size_t(i)].num_trans > 0
                                              ? &transArray[size_t(firstTrans[size_t(i)])]
                                              : nullptr;
        level->states = stateArray.data();
        // Chains the levels through nextlevel, as libhyphen links them.
        if (!dict->levels_.empty())
            dict->levels_.back()->nextlevel = level.get();
        dict->levels_.push_back(std::move(level));
    }
    // Reading at least one level is enforced by Next(1, 16), so an empty list here means a read
    // failed.
    if (!in.Ok() || dict->levels_.empty())
        return nullptr;
    return dict;
}
