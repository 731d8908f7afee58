#pragma once

#include <QDir>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QXmlStreamReader;

// The description of one ISP chip, read from its chip file: a "Table"
// element (the first element of the document) with the attributes
// "ChipName", "InputMax", "IspMax" and "Version", and below it "Page"
// elements (at any depth) with "Name", "Type" and "Level", in the order of
// the tuning pages the chip offers.
class Chip : public QObject {
    Q_OBJECT

public:
    // One "Page" element.
    struct Page {
        int level = 0;
        QString name;
        QString type;
    };

    Chip();

    // Reads the header of `fileName` and, unless `isPreload`, its pages.
    // A full load starts from an empty description, so a file that cannot
    // be read leaves no page of the chip loaded before. Failures are Qt
    // warnings; valueChanged() is emitted at the end in every case.
    void loadXml(QString fileName, bool isPreload);
    // Reads the pages from the reader's current token to the end of the
    // document.
    void parseTable(QXmlStreamReader& reader);

    QString chipName;
    // The number of sensor inputs and of ISP cores.
    int inputMax = 0;
    int ispMax = 0;
    // In document order.
    QVector<Chip::Page> pages;
    QString version;

signals:
    void valueChanged();

private:
    void clear();
};

// The chip catalogue: the chip files "*.xml" of the folder "chip" below the
// working directory, by chip name, and the chip that is selected.
class Chips : public QObject {
    Q_OBJECT

public:
    // Searches the folder; no chip is selected yet.
    Chips();

    // Lists the chip files anew (only their headers are read). A later file
    // with the same chip name wins; a file that is no chip file is listed
    // under the empty name.
    void searchChips();
    // Loads the chip `name` fully (nothing when it is not in the catalogue)
    // and remembers it as the chip of the next start.
    void chipSet(QString name);

    // The folder "chip", relative to the working directory.
    QDir directory;
    // The chip file names found, in name order ignoring letter case.
    QStringList xmls;
    // Chip name to file path, in ascending order of the names.
    QMap<QString, QString> chips;
    // The selected chip.
    Chip chip;

signals:
    // The selected chip has been (re)loaded.
    void chipChanged();
};

// The one chip catalogue of the program, built before main() after the
// settings object `config` and destroyed before it.
extern Chips chips;
