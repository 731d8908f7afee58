#pragma once

#include <QDomDocument>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

// The XML documents of the ISP register page: register value files and the
// write log. Both have the root "VISTREL_1" with one element per module
// (its tag the module's name) holding one element per register:
//
//     <?xml version="1.0"?>
//     <VISTREL_1>
//         <Black_Level>
//             <black_control size="[1 1]" type="uint32_t" address="0x00000100">0x00000001</black_control>
//             ...
//
// Modules are found by tag, registers by their place among the module's
// elements. Names from the board become tags through xmlName() only.
class RegisterValueFile {
public:
    // One register row of the page's table, as the board described it.
    struct Row {
        QString name;
        QString address;
        QString valueDefault;
        QString value;
    };

    // `text` as a valid XML element name, the same for saving and finding:
    // every character but ASCII letters, digits, '-', '.' and '_' becomes
    // '_', and a name that does not start with a letter or '_' gets a
    // leading '_' (so it is never empty, "." or ".."; it also serves as a
    // safe base name for a file).
    static QString xmlName(const QString& text);

    // "0x" followed by `text`, unless it carries that prefix already.
    static QString hexPrefixed(const QString& text);

    // A new document: the declaration, the root, and the module `module`
    // with `rows` (their default texts).
    static QDomDocument created(const QString& module, const QVector<Row>& rows);
    // Appends the module `module` with `rows` (their default texts).
    static void moduleInsert(QDomDocument& document, const QString& module, const QVector<Row>& rows);
    // Whether the root has an element with the tag `module`.
    static bool hasModule(const QDomDocument& document, const QString& module);
    // Writes the rows' value texts into every element `module` of the root,
    // by place among its elements; elements beyond the rows stay as they
    // are, rows beyond its elements are appended.
    static void moduleChange(QDomDocument& document, const QString& module, const QVector<Row>& rows);
    // The texts of the module's register elements, by place, for `count`
    // rows; later module elements of that tag overwrite earlier ones, and
    // a row no element reached holds nothing. Nothing at all when the
    // document has no element `module`.
    static std::optional<QVector<std::optional<QString>>> moduleValues(const QDomDocument& document,
                                                                       const QString& module, int count);

    // One write-log entry appended to `document` (made when null): a module
    // element holding the register written.
    static void logAppend(QDomDocument& document, const QString& module, const QString& name, const QString& address,
                          const QString& preValue, const QString& value);

    // Reads `fileName` into `document`; false with the reason in `error`.
    static bool read(const QString& fileName, QDomDocument& document, QString& error);
    // Replaces the whole content of `fileName` with `document` (indented by
    // 4), all or nothing; false with the reason in `error`.
    static bool write(const QString& fileName, const QDomDocument& document, QString& error);

private:
    static QDomElement registerElement(QDomDocument& document, const Row& row, const QString& text);
    static QDomDocument declared();
};
