#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>

#include <hyphen.h>

// libhyphen spends seconds building the state machine of Debian's German
// patterns from their text (hundreds of thousands of lookups in its small
// hash table). The build lets libhyphen build it once and packs the result;
// a program then unpacks the very same states in milliseconds and hands them
// to libhyphen's own hyphenation.

// The states that libhyphen built from `file` (the dictionary's bytes), every
// level, packed; headed by the size and a checksum of `file`.
QByteArray PackHyphenDict(const HyphenDict& dict, QByteArrayView file);

// A dictionary unpacked: the states and the texts they point to, owned here.
class THyphenPackDict {
public:
    THyphenPackDict() = default;
    THyphenPackDict(const THyphenPackDict&) = delete;
    THyphenPackDict& operator=(const THyphenPackDict&) = delete;
    // The first level, as hnj_hyphen_load returns it.
    HyphenDict* Dict() const { return levels_.empty() ? nullptr : levels_.front().get(); }

private:
    friend std::unique_ptr<THyphenPackDict> UnpackHyphenDict(QByteArrayView pack,
                                                             QByteArrayView file);
    QByteArray texts_;
    std::vector<std::unique_ptr<HyphenDict>> levels_;
    std::vector<std::vector<HyphenState>> states_; // each level's states
    std::vector<std::vector<HyphenTrans>> trans_;  // each level's transitions, state by state
};

// The dictionary packed from exactly the bytes of `file`; none when `pack` is
// empty, damaged or was made from other bytes (another version of the
// patterns).
std::unique_ptr<THyphenPackDict> UnpackHyphenDict(QByteArrayView pack, QByteArrayView file);
