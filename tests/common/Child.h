#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The child of `parent` with this object name and type; a missing one fails
// the test with its name and gives null.
template <class T> T* child(const QObject* parent, const char* objectName) {
    T* found = parent->findChild<T*>(QString::fromLatin1(objectName));
    EXPECT_NE(found, nullptr) << objectName;
    return found;
}
