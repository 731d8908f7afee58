#pragma once

// The shipped chip of the simulated board (chip/simulated.xml of the
// sources), for the tests of the target that defines LUMIDESK_SOURCE_DIR.

#include "chip-folder.h"

#include "chip/chip.h"

#include <QVector>

#include <gtest/gtest.h>

namespace lumidesk::test {

// Its pages, in file order: every page name the program knows.
inline QVector<ChipPage> shippedPages()
{
    Chip chip;
    chip.loadXml(LUMIDESK_SOURCE_DIR "/chip/simulated.xml", false);
    EXPECT_EQ(chip.chipName, "Simulated Board");
    QVector<ChipPage> pages;
    for (const Chip::Page& page : chip.pages) {
        pages.append(ChipPage(page.name, page.type, page.level));
    }
    return pages;
}

}  // namespace lumidesk::test
