#pragma once

// Lets GoogleTest print Qt strings and byte arrays in failure messages
// instead of their bytes. Include it in test files that compare them.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* pStream)
{
    *pStream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* pStream)
{
    *pStream << "QByteArray(\"" << bytes.toStdString() << "\")";
}
