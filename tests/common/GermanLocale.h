#pragma once

#include <QLocale>

// Numbers and prices read and written as a German user sees them while the
// guard lives; the default locale before it comes back at its end.
class GermanLocale {
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(before_); }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

private:
    QLocale before_;
};
